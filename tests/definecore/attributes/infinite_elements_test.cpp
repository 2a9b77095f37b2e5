#include "definecore/meshattributes/infinite_elements.h"

#include <gtest/gtest.h>

#include "attributes_test_mesh.h"
#include "definecore/meshattributes/element_gestures.h"
#include "definecore/meshattributes/element_properties.h"
#include "definecore/meshattributes/infinite_element_orientation.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"

using namespace vh::definecore;

namespace {

struct Corner {
    float x;
    float y;
    friend bool operator==(const Corner&, const Corner&) = default;
};

std::ostream& operator<<(std::ostream& out, const Corner& c) {
    return out << "(" << c.x << ", " << c.y << ")";
}

class InfiniteElementsTest : public AttributesTest {
  protected:
    void SetUp() override {
        AttributesTest::SetUp();
        BindPoleStorage(PoleStorage{});
        g_infiniteElementSettings = InfiniteElementSettings{};
        Node(1, 0, 0);
        Node(2, 4, 0);
        Node(3, 4, 4);
        Node(4, 0, 4);
    }

    // A square element whose corner list starts `start` corners further round.
    static void Square(int start) {
        const int corners[4] = {1, 2, 3, 4};
        Element(1, {corners[start % 4], corners[(start + 1) % 4], corners[(start + 2) % 4],
                    corners[(start + 3) % 4]});
    }

    static Corner CornerAt(int k) {
        const NodeRecord& n = N(E(1).nodes[k]);
        return Corner{n.x, n.y};
    }
};

// For each start of the corner list (so that each side in turn is the first steepest), the corners
// come out in one order whatever the start: the infinite sides meet at corner 1, the x-infinite side is
// side 4 when the signs agree and side 1 when they differ.
TEST_F(InfiniteElementsTest, OrientationPutsTheInfiniteSidesAtCornerOne) {
    struct Case {
        int x;
        int y;
        Corner first;
        Corner second;
    };
    const Case cases[] = {
        {+1, 0, {4, 4}, {0, 4}},   // right side becomes side 4
        {-1, 0, {0, 0}, {4, 0}},   // left side
        {0, +1, {0, 4}, {0, 0}},   // top
        {0, -1, {4, 0}, {4, 4}},   // bottom
        {+1, +1, {4, 4}, {0, 4}},  // right side 4, top side 1
        {+1, -1, {4, 0}, {4, 4}},  // right side 1, bottom side 4
        {-1, +1, {0, 4}, {0, 0}},  // left side 1, top side 4
        {-1, -1, {0, 0}, {4, 0}},  // left side 4, bottom side 1
    };
    for (const Case& c : cases) {
        for (int start = 0; start < 4; ++start) {
            Square(start);
            g_elements.Slot(1).xInfinity = static_cast<std::int8_t>(c.x);
            g_elements.Slot(1).yInfinity = static_cast<std::int8_t>(c.y);
            ASSERT_EQ(OrientInfiniteElement(0), 1);
            EXPECT_EQ(CornerAt(0), c.first) << "x " << c.x << " y " << c.y << " start " << start;
            EXPECT_EQ(CornerAt(1), c.second) << "x " << c.x << " y " << c.y << " start " << start;
        }
    }
}

TEST_F(InfiniteElementsTest, MidsideNodesTurnWithTheCornersAndTrianglesAreRefused) {
    Node(5, 2, 0);
    Node(6, 4, 2);
    Element(1, {1, 2, 3, 4, 5, 6, 0, 0});
    g_elements.Slot(1).xInfinity = 1;
    ASSERT_EQ(OrientInfiniteElement(0), 1);
    const ElementRecord& e = E(1);
    EXPECT_EQ((std::vector<int>(e.nodes, e.nodes + 8)), (std::vector<int>{3, 4, 1, 2, 0, 0, 5, 6}));

    Element(2, {1, 2, 3, 0});
    g_infiniteElementSettings.xChoice = 1;
    EXPECT_EQ(SetElementInfinity(1), 0);
    EXPECT_EQ(E(2).xInfinity, 0) << "a triangle stays as it was";
    EXPECT_EQ(OrientInfiniteElement(1), 0);
}

TEST_F(InfiniteElementsTest, CompletionReusesNodesAndInheritsASharedBoundary) {
    Node(1, 0, 0, 1, 10, 2);
    Node(2, 4, 0, 1, 20, 3);
    Node(3, 4, 4, 3);
    Node(4, 0, 4, 1, 6);
    Node(5, 2, 4);  // already at the top midpoint
    Square(0);
    g_infiniteElementSettings.xChoice = 2;  // negative: the corner order stays
    ASSERT_EQ(SetElementInfinity(0), 1);

    struct Expected {
        int slot;
        Corner at;
        int type;
        float value;
        int function;
    };
    const Expected expected[] = {
        {4, {2, 0}, 1, 15, 2},  // between two H corners: their kind, the first's function, the mean value
        {5, {4, 2}, 0, 0, 0},   // H and q: no kind
        {6, {2, 4}, 0, 0, 0},   // the existing node
        {7, {0, 2}, 1, 8, 0},
    };
    for (const Expected& x : expected) {
        const NodeRecord& mid = N(E(1).nodes[x.slot]);
        EXPECT_EQ((Corner{mid.x, mid.y}), x.at) << "slot " << x.slot + 1;
        EXPECT_EQ(ScalarFields(mid).boundaryType, x.type) << "slot " << x.slot + 1;
        EXPECT_FLOAT_EQ(ScalarFields(mid).boundaryValue, x.value) << "slot " << x.slot + 1;
        EXPECT_EQ(ScalarFields(mid).boundaryFunction, x.function) << "slot " << x.slot + 1;
    }
    EXPECT_EQ(E(1).nodes[6], 5);
    EXPECT_EQ(g_nodes.Count(), 8) << "three nodes added, one reused";
}

TEST_F(InfiniteElementsTest, PoleComesWithTheFirstInfiniteElementAndGoesWithTheLast) {
    Node(5, 8, 0);
    Node(6, 8, 4);
    Element(1, {1, 2, 3, 4});
    Element(2, {2, 5, 6, 3});
    ElementGesture click{1, 1, 1.1, 1.1, false};
    g_infiniteElementSettings.xChoice = 2;
    ASSERT_EQ(SelectInfiniteElementsGesture(click), 1);
    ASSERT_TRUE(PoleExists());
    EXPECT_FLOAT_EQ(PoleX(), 4.0f) << "the centre of the nodes' extents";
    EXPECT_FLOAT_EQ(PoleY(), 2.0f);

    MovePole(-3, 7);
    ElementGesture second{6, 1, 6, 1, false};
    g_infiniteElementSettings.xChoice = 1;
    ASSERT_EQ(SelectInfiniteElementsGesture(second), 1);
    EXPECT_FLOAT_EQ(PoleX(), -3.0f) << "a pole that exists stays where it was put";

    g_infiniteElementSettings = InfiniteElementSettings{};
    SelectInfiniteElementsGesture(click);
    EXPECT_TRUE(PoleExists()) << "one infinite element is left";
    SelectInfiniteElementsGesture(second);
    EXPECT_FALSE(PoleExists());
    float r[4] = {};
    EXPECT_FALSE(GetPoleWorldRect(&r[0], &r[1], &r[2], &r[3]));
    double x = -3, y = 7;
    EXPECT_EQ(SnapToPole(&x, &y), 0);
}

TEST_F(InfiniteElementsTest, SnapTakesPointsInsideThePoleSymbol) {
    std::int32_t count = 1;
    float px = 10, py = 20;
    BindPoleStorage(PoleStorage{&count, &px, &py});
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    ASSERT_TRUE(GetPoleWorldRect(&xMin, &yMin, &xMax, &yMax));
    EXPECT_LT(xMin, 10.0f);
    EXPECT_GT(yMax, 20.0f);

    double x = xMax, y = yMin;  // a corner: bounds count as inside
    EXPECT_EQ(SnapToPole(&x, &y), 1);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 20.0);
    x = xMax + (xMax - xMin);
    y = 20;
    EXPECT_EQ(SnapToPole(&x, &y), 0);
    EXPECT_EQ(x, xMax + (xMax - xMin)) << "a point outside is left alone";
}

}  // namespace
