/*
 * Checks how a pointer position is matched to nodes, elements, sketch figures and grid lines, and
 * how a new node gets its slot. The tables are small hand-made records in which number 0 marks a
 * free slot that must be skipped. Screen picking works within a radius of 20 logical units, 0.4 m
 * on the built-in page, and a hit moves the cursor, which FakeView records. StartPage sets the
 * global page state those distances depend on, so it runs before the picking calls that need it.
 * Results differ in kind: most are zero-based slots with -1 for a miss, but a sketch line is
 * reported by its number.
 */
#include "framework/page/picking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fake_view.h"
#include "test_node.h"

using namespace vh::framework;

namespace {

// The corners are one-based node numbers with zeros in the unused places: {1, 2, 3, 0} is a
// triangle and {1, 3, 0, 0} has just two corners.
struct TestElement {
    std::int32_t number = 0;
    std::int32_t nodes[8] = {};
};

// A segment between two world points; its number, not its slot, is what FindNearestSketchLine is
// expected to return.
struct TestLine {
    std::int32_t number;
    float x1, y1, x2, y2;
};

// The radius is not stored but follows from the distance between the centre and the second point:
// centre (0, 0) with point (5, 0) means radius 5.
struct TestCircle {
    std::int32_t number;
    float centreX, centreY, pointX, pointY;
};

// The arc runs counter-clockwise from the first point to the second, so swapping the ends selects
// the other part of the circle. Equal ends mean the whole circle.
struct TestArc {
    std::int32_t number;
    float centreX, centreY, x1, y1, x2, y2;
};

// On the built-in page (metres 1:200, zoom 1) world (0, 0) is the view point (191, -1841) and one metre is
// 50 logical units.
constexpr vh::Point kOrigin{191, -1841};

// The world position stays (0, 0) and only the cached page position is shifted, because
// FindNearestNode measures against the cached one.
TestNode NodeAt(int number, int dx, int dy) {
    return TestNode{number, 0, 0, kOrigin.x + dx, kOrigin.y + dy};
}

// Squared distances show the limits: 12² + 16² = 400 is exactly 20² and misses, while 14² + 14² =
// 392 hits.
TEST(NearestNode, PickRadiusIsStrictAndTiesGoToTheLowerSlot) {
    struct Case {
        const char* name;
        std::vector<TestNode> nodes;
        int expected;
    } cases[] = {
        {"no nodes", {}, -1},
        {"exactly 20 units away is outside", {NodeAt(1, 12, 16)}, -1},
        {"19.8 units away is inside", {NodeAt(1, 14, 14)}, 0},
        {"equally near: the lower slot", {NodeAt(1, 14, 14), NodeAt(2, -14, -14)}, 0},
        {"the nearer wins", {NodeAt(1, 15, 0), NodeAt(2, 3, 4)}, 1},
        {"free slots are skipped", {NodeAt(0, 0, 0), NodeAt(2, 10, 0)}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new view so that the cursor list starts empty, and it must exist
        // before StartPage takes the client size from it.
        FakeView view(400, 300);
        StartPage();
        int found = FindNearestNode(c.nodes, 0.0, 0.0);
        EXPECT_EQ(found, c.expected);
        EXPECT_EQ(view.cursor.size(), found >= 0 ? 1u : 0u);
    }
}

TEST(NearestNode, CursorMovesOntoThePickedNode) {
    FakeView view(400, 300);
    StartPage();
    std::vector<TestNode> nodes = {NodeAt(1, 0, 0)};
    ASSERT_EQ(FindNearestNode(nodes, 0.1, 0.1), 0);
    ASSERT_EQ(view.cursor.size(), 1u);
    // 191 units right, 191 above the bottom edge: 72 pixels each way (72.2)
    EXPECT_EQ(view.cursor[0], (vh::Point{72, 300 - 72}));
}

// The comparison uses world coordinates axis by axis, not a radius: offsets of 0.012 and 0.01 are
// accepted although their straight distance is 0.0156. The arguments after the table are the first
// slot and a limit that is itself excluded.
TEST(NodeNear, ToleranceIsInclusiveAndTheRangeIsClamped) {
    StartPage();  // tolerance 3 pixels x 200 x 0.00002 = 0.012 m
    std::vector<TestNode> nodes = {{1, 1, 1}, {0, 2, 2}, {3, 2, 2}};
    EXPECT_EQ(FindNodeNear(nodes, 0, 3, 1.012, 0.99), 0);
    EXPECT_EQ(FindNodeNear(nodes, 0, 3, 1.013, 1), -1);
    EXPECT_EQ(FindNodeNear(nodes, 1, 3, 1, 1), -1);   // starts after the node
    EXPECT_EQ(FindNodeNear(nodes, 0, 100, 2, 2), 2);  // free slot 1 skipped; limit beyond the table
    EXPECT_EQ(FindNodeNear(nodes, -5, 2, 2, 2), -1);  // limit excludes slot 2
}

// Slots 0 to 3 hold the elements numbered 1 to 4. Googletest builds a new fixture for each test,
// so a test may change the tables without affecting another.
class ElementPicking : public ::testing::Test {
  protected:
    // A square (counter-clockwise), a square beside it (clockwise), a triangle over the first square's
    // lower half, and an element naming a node that does not exist.
    std::vector<TestNode> nodes = {{1, 0, 0}, {2, 4, 0}, {3, 4, 4}, {4, 0, 4}, {5, 8, 0}, {6, 8, 4}};
    std::vector<TestElement> elements = {
        {1, {1, 2, 3, 4}},
        {2, {3, 6, 5, 2}},
        {3, {1, 2, 3, 0}},
        {4, {1, 99, 3, 4}},
    };
};

// The point (1, 3) also shows that slot 3 never matches: it names the missing node 99, and as the
// highest slot it would otherwise win over the square.
TEST_F(ElementPicking, HighestContainingSlotWins) {
    struct Case {
        double x, y;
        int slot;
    } cases[] = {
        {1, 3, 0},   // only the square
        {3, 1, 2},   // square and triangle: the later slot
        {6, 2, 1},   // clockwise winding counts as well
        {4, 2, 2},   // on the shared side of all three
        {9, 2, -1},  // outside everything
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(FindElementAt(elements, nodes, c.x, c.y), c.slot);
    }
}

TEST_F(ElementPicking, BoundaryAndMissingCorners) {
    EXPECT_EQ(PointInElement(2.0f, 0.0f, elements[0], nodes), 1);
    EXPECT_EQ(PointInElement(0.0f, 0.0f, elements[0], nodes), 1);
    EXPECT_EQ(PointInElement(1.0f, 1.0f, elements[3], nodes), 0);
    // The point (1, 3) lies in the first square alone, so freeing that slot leaves nothing to
    // find.
    elements[0].number = 0;  // a free slot is never picked
    EXPECT_EQ(FindElementAt(elements, nodes, 1, 3), -1);
}

// The corners in use are averaged: the triangle gives x = (0 + 4 + 4) / 3 and y = (0 + 0 + 4) / 3.
// A corner whose node does not exist makes the call return false.
TEST_F(ElementPicking, CentroidOfTwoThreeOrFourCorners) {
    struct Case {
        TestElement element;
        float x, y;
    } cases[] = {
        {{1, {1, 2, 3, 4}}, 2, 2},
        {{1, {1, 2, 3, 0}}, 8.0f / 3, 4.0f / 3},
        {{1, {1, 3, 0, 0}}, 2, 2},
    };
    for (const auto& c : cases) {
        float x = 0, y = 0;
        ASSERT_TRUE(ElementCentroid(c.element, nodes, &x, &y));
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
    float x = 0, y = 0;
    EXPECT_FALSE(ElementCentroid(elements[3], nodes, &x, &y));
}

// Provides the two operations of a node table with one-based numbers, where a node's number is its
// index plus one. Slot expects a number from 1 to the table size, and its reference does not
// survive an insertion that makes the vector grow. Setting full imitates a table without room.
struct FakeNodeTable {
    std::vector<TestNode> slots;
    bool full = false;
    TestNode& Slot(int number) { return slots[number - 1]; }
    // Reuses the lowest free slot before appending and replaces the number passed in with the
    // slot's own. It returns 0 when full, which AddNode must report as -1.
    int AddInFirstFreeSlot(TestNode node) {
        if (full) return 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].number == 0) {
                node.number = static_cast<int>(i) + 1;
                slots[i] = node;
                return node.number;
            }
        }
        node.number = static_cast<int>(slots.size()) + 1;
        slots.push_back(node);
        return node.number;
    }
};

TEST(AddNode, TakesTheFirstFreeSlotAndCachesItsPosition) {
    StartPage();
    FakeNodeTable table{{{1, 0, 0}, {0, 0, 0}, {3, 0, 0}}};
    std::int32_t modified = 0;
    // AddNode returns the zero-based slot, one less than the number the table assigned. The cached
    // position must be filled at once: one metre right of the origin is 50 units.
    EXPECT_EQ(AddNode(table, 1.0, 0.0, modified), 1);
    EXPECT_EQ(table.slots[1].number, 2);
    EXPECT_EQ(table.slots[1].pageX, kOrigin.x + 50);
    EXPECT_EQ(table.slots[1].pageY, kOrigin.y);
    EXPECT_EQ(modified, 1);
    // No free slot is left now, so the node is appended as number 4 in slot 3.
    EXPECT_EQ(AddNode(table, 2.0, 2.0, modified), 3);

    table.full = true;
    modified = 0;
    // A failed insertion must leave the modified flag as it was.
    EXPECT_EQ(AddNode(table, 2.0, 2.0, modified), -1);
    EXPECT_EQ(modified, 0);
}

// 0.3 m is 15 units and within reach, 0.5 m is 25 and not. A foot beyond the segment's end does
// not count even when the end is only 10 units away. The point moves to the foot after rounding to
// whole units: world 5 is 440.5, stored as 441, which reads back as 5.01.
TEST(SketchLines, PerpendicularFootWithinTheRadius) {
    std::vector<TestLine> lines = {
        {1, 0, 0, 10, 0},                                // horizontal
        {2, 0, 0.2f, 10, 0.2f}, {0, 0, 0.1f, 10, 0.1f},  // free slot
        {4, 20, 0, 20, 10},                              // vertical
        {5, 30, 0, 40, 10},                              // diagonal
    };
    struct Case {
        const char* name;
        double x, y;
        int line;
        double px, py;  // where the point moves
    } cases[] = {
        {"under the lower line", 5, -0.3, 1, 5.01, 0.01},
        {"nearest of two", 5, 0.15, 2, 5.01, 0.21},
        {"beyond the end, in line with it", 10.2, 0, -1, 0, 0},
        {"farther than the radius", 5, -0.5, -1, 0, 0},
        {"vertical line", 20.1, 5, 4, 19.99, 4.99},
        {"diagonal line", 35, 5.2, 5, 35.09, 5.09},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeView view(400, 300);
        StartPage();
        double x = c.x, y = c.y;
        EXPECT_EQ(FindNearestSketchLine(lines, &x, &y), c.line);
        // A miss must leave the caller's point and the cursor untouched.
        if (c.line < 0) {
            EXPECT_EQ(x, c.x);
            EXPECT_TRUE(view.cursor.empty());
        } else {
            EXPECT_NEAR(x, c.px, 0.03);  // within a pixel or two of the foot
            EXPECT_NEAR(y, c.py, 0.03);
            EXPECT_EQ(view.cursor.size(), 1u);
        }
    }
}

// At (5.2, 0) the first circle's line is 10 units away and the second circle's centre 15, yet the
// centre wins. The result is a slot, so the circle numbered 2 is reported as 1.
TEST(SketchCircles, CentreBeforeLine) {
    std::vector<TestCircle> circles = {
        {1, 0, 0, 5, 0},        // radius 5
        {2, 5.5f, 0, 8.5f, 0},  // radius 3, centre 0.3 m right of the first circle's line
    };
    struct Case {
        const char* name;
        double x, y;
        int slot;
        double px, py;
    } cases[] = {
        {"a centre within the radius wins over a nearer line", 5.2, 0, 1, 5.51, 0.01},
        {"on the line", 0, 5.3, 0, 0.01, 5.01},
        {"too far from every line", 0, 5.5, -1, 0, 5.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeView view(400, 300);
        StartPage();
        double x = c.x, y = c.y;
        EXPECT_EQ(FindNearestSketchCircle(circles, &x, &y), c.slot);
        EXPECT_NEAR(x, c.px, 0.05);
        EXPECT_NEAR(y, c.py, 0.05);
    }
}

// Both arcs have radius 5 and the pointer is 0.1 m, or 5 units, off that circle, so only its
// direction from the centre decides: 0 degrees belongs to the second arc, 180 to the first.
TEST(SketchArcs, OnlyArcsCoveringThePointersDirection) {
    auto at = [](double degrees, float r) {
        double a = degrees / 57.29577951307855;
        return std::pair<float, float>{static_cast<float>(r * std::cos(a)),
                                       static_cast<float>(r * std::sin(a))};
    };
    auto [x350, y350] = at(350, 5);
    auto [x10, y10] = at(10, 5);
    std::vector<TestArc> arcs = {
        {1, 0, 0, x10, y10, x350, y350},  // the long way round, not through 0 degrees
        {2, 0, 0, x350, y350, x10, y10},  // 350 to 10 through 0
    };
    FakeView view(400, 300);
    StartPage();
    double x = 5.1, y = 0;
    EXPECT_EQ(FindNearestSketchArc(arcs, &x, &y), 1);
    x = -5.1, y = 0;
    EXPECT_EQ(FindNearestSketchArc(arcs, &x, &y), 0);

    std::vector<TestArc> full = {{1, 0, 0, 5, 0, 5, 0}};
    x = 0, y = -5.1;
    EXPECT_EQ(FindNearestSketchArc(full, &x, &y), 0);
}

// Angles are counted counter-clockwise from +x. A segment of no length is treated like a vertical
// one pointing up and gives 90.
TEST(SegmentAngle, AllQuadrantsAndVertical) {
    struct Case {
        int x2, y2;
        double degrees;
    } cases[] = {{0, 5, 90}, {0, -5, 270}, {0, 0, 90}, {5, 5, 45}, {-5, -5, 225}, {5, -5, 315}, {-5, 0, 180}};
    for (const auto& c : cases) {
        double d = 0;
        SegmentAngleDegrees(0, 0, c.x2, c.y2, &d);
        EXPECT_NEAR(d, c.degrees, 1e-9) << c.x2 << "," << c.y2;
    }
    EXPECT_EQ(OrientationSign(0, 0, 1, 0, 0, 1), -1);
    EXPECT_EQ(OrientationSign(0, 0, 1, 0, 0, -1), 1);
    EXPECT_EQ(OrientationSign(0, 0, 1, 0, 2, 0), 0);
}

// The nearest line is moved inward if it falls off the page: 49.6 rounds to 50, beyond 49.53, so
// 49 is taken, and -3.9 ends at -3 because -4 is outside. A tie goes to the lower line also below
// zero, so -2.5 becomes -3.
TEST(GridSnap, NearestLineStrictlyInsideThePage) {
    struct Case {
        const char* name;
        double x, y;
        double sx, sy;
    } cases[] = {
        {"near the right edge: the line inside", 49.6, 0, 49, 0},
        {"left of the page: the first line inside", -3.9, 0, -3, 0},
        {"half way: the lower line", 2.5, -2.5, 2, -3},
        {"past half way", 2.51, 1.49, 3, 1},
        {"top edge", 0, 36.9, 0, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeView view(400, 300);
        StartPage();  // grid 1 m, page x -3.81 .. 49.53, y -3.81 .. 36.83
        double x = c.x, y = c.y;
        SnapToGrid(&x, &y, 0);
        EXPECT_DOUBLE_EQ(x, c.sx);
        EXPECT_DOUBLE_EQ(y, c.sy);
        EXPECT_TRUE(view.cursor.empty());
    }
}

// Twelve steps of 0.1f are slightly more than 1.2 in double, and cutting the result to six
// significant digits removes that error. The axis without spacing is still rounded this way, and
// the last argument 1 asks for the cursor to follow.
TEST(GridSnap, SixDigitsWarpAndNoSpacing) {
    FakeView view(400, 300);
    StartPage();
    g_gridSpacing[0] = 0.1f;
    g_gridSpacing[1] = 0;  // a grid of no spacing leaves the axis alone instead of dividing by zero
    double x = 1.23, y = 2.3456789;
    SnapToGrid(&x, &y, 1);
    EXPECT_DOUBLE_EQ(x, 1.2);
    EXPECT_DOUBLE_EQ(y, 2.34568);
    EXPECT_EQ(view.cursor.size(), 1u);
}

}  // namespace
