// Moving and scaling selected nodes and elements: shared nodes move once, mid-side nodes follow their
// sides, and a mid-side node dragged away leaves its element.
#include "definecore/meshedit/mesh_transform.h"

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/node_page_positions.h"
#include "framework/page/page_state.h"
#include "tests/definecore/mesh/mesh_test_support.h"

using namespace vh::definecore;

namespace {

class MeshTransformTest : public mesh_test::MeshTest {
  protected:
    float X(int node) { return g_nodes.Slot(node).x; }
    float Y(int node) { return g_nodes.Slot(node).y; }
};

TEST_F(MeshTransformTest, NodesSharedBySelectedElementsOrSelectedThemselvesMoveOnce) {
    // Two squares side by side sharing the side b-c; a third square above stays unselected.
    const int a = Node(0, 0), b = Node(1, 0), c = Node(1, 1), d = Node(0, 1);
    const int e = Node(2, 0), f = Node(2, 1), g = Node(1, 2), h = Node(0, 2), lone = Node(5, 5);
    const int left = Element({c, d, a, b}), right = Element({f, c, b, e});
    Element({g, h, d, c});
    g_elements.Slot(left).selected = 1;
    g_elements.Slot(right).selected = 1;
    g_nodes.Slot(b).selected = 1;  // selected and in both elements
    g_nodes.Slot(lone).selected = 1;

    MoveSelectedMesh(0.5f, -0.25f);

    for (int n : {a, b, c, d, e, f, lone}) EXPECT_EQ(g_nodes.Slot(n).mark, 1) << n;
    EXPECT_FLOAT_EQ(X(a), 0.5f);
    EXPECT_FLOAT_EQ(X(e), 2.5f);
    EXPECT_FLOAT_EQ(X(b), 1.5f);
    EXPECT_FLOAT_EQ(Y(b), -0.25f);
    EXPECT_FLOAT_EQ(X(c), 1.5f);
    EXPECT_FLOAT_EQ(Y(c), 0.75f);
    EXPECT_FLOAT_EQ(X(lone), 5.5f);
    // The unselected element's own nodes stay.
    EXPECT_FLOAT_EQ(X(g), 1.0f);
    EXPECT_FLOAT_EQ(Y(h), 2.0f);
    EXPECT_EQ(g_nodes.Slot(g).mark, 0);
}

// Picking works on the nodes' cached view positions: after a move they must be those of the new places.
TEST_F(MeshTransformTest, AMovedNodeIsPickedAtItsNewPlace) {
    const int a = Node(0, 0), b = Node(5, 5);
    RefreshNodePagePositions();
    ASSERT_EQ(PickNearestNode(0, 0), a - 1);
    g_nodes.Slot(a).selected = 1;
    MoveSelectedMesh(2, 0);
    EXPECT_EQ(PickNearestNode(2, 0), a - 1);
    EXPECT_EQ(PickNearestNode(0, 0), -1);
    EXPECT_EQ(PickNearestNode(5, 5), b - 1);
}

TEST_F(MeshTransformTest, ScalingMapsEveryMovedNodeOnceAboutTheFixedPoint) {
    const int a = Node(1, 1), b = Node(3, 1), c = Node(3, 2), d = Node(1, 2);
    const int quad = Element({c, d, a, b});
    g_elements.Slot(quad).selected = 1;
    g_nodes.Slot(a).selected = 1;

    // Twice as wide about x = 1, mirrored in y about y = 2, and shifted up by 0.5.
    ScaleSelectedMesh(2, -1, 1, 2, 0, 0.5);

    EXPECT_FLOAT_EQ(X(a), 1);
    EXPECT_FLOAT_EQ(Y(a), 3.5f);
    EXPECT_FLOAT_EQ(X(b), 5);
    EXPECT_FLOAT_EQ(Y(b), 3.5f);
    EXPECT_FLOAT_EQ(X(c), 5);
    EXPECT_FLOAT_EQ(Y(c), 2.5f);
}

// An eight-node square and a six-node triangle beside it, sharing the side b-c and its mid-side node.
class MidSideTest : public MeshTransformTest {
  protected:
    void SetUp() override {
        MeshTransformTest::SetUp();
        a = Node(0, 0), b = Node(2, 0), c = Node(2, 2), d = Node(0, 2), e = Node(4, 1);
        // square: corners c d a b, mid-sides c-d, d-a, a-b, b-c
        cd = Node(1, 2), da = Node(0, 1), ab = Node(1, 0), bc = Node(2, 1);
        // triangle: corners b e c, mid-sides b-e, e-c, c-b (slot 7)
        be = Node(3, 0.5f), ec = Node(3, 1.5f);
        square = Element({c, d, a, b}, {cd, da, ab, bc});
        triangle = Element({b, e, c, 0}, {be, ec, bc});
    }

  public:
    int a = 0, b = 0, c = 0, d = 0, e = 0, cd = 0, da = 0, ab = 0, bc = 0, be = 0, ec = 0;
    int square = 0, triangle = 0;
};

TEST_F(MidSideTest, AMovedCornerPutsTheMidSideNodesOfItsTwoSidesOnTheirMiddles) {
    struct Case {
        const char* name;
        int MidSideTest::*corner;
        float dx, dy;
        // mid-side nodes expected at the middle of their sides afterwards, with that middle
        int MidSideTest::*mid[3];
        float middle[3][2];
    };
    const Case cases[] = {
        // Corner 2 of the square: sides c-d (slot 5) and d-a (slot 6).
        {"square corner",
         &MidSideTest::d,
         -1,
         1,
         {&MidSideTest::cd, &MidSideTest::da, nullptr},
         {{0.5f, 2.5f}, {-0.5f, 1.5f}}},
        // Corner 3 of the triangle (c): sides e-c (slot 6) and c-b (slot 7, the side back to corner 1),
        // and in the square corner 1: sides c-d (slot 5) and b-c (slot 8, the wrap to corner 4).
        {"triangle last corner",
         &MidSideTest::c,
         1,
         1,
         {&MidSideTest::ec, &MidSideTest::bc, &MidSideTest::cd},
         {{3.5f, 2}, {2.5f, 1.5f}, {1.5f, 2.5f}}},
        // Corner 1 of the triangle (b): sides b-e (slot 5) and c-b (slot 7).
        {"triangle first corner",
         &MidSideTest::b,
         0,
         -2,
         {&MidSideTest::be, &MidSideTest::bc, &MidSideTest::ab},
         {{3, -0.5f}, {2, 0}, {1, -1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        g_nodes.Slot(this->*k.corner).selected = 1;
        MoveSelectedMesh(k.dx, k.dy);
        for (int i = 0; i < 3 && k.mid[i]; ++i) {
            EXPECT_FLOAT_EQ(X(this->*k.mid[i]), k.middle[i][0]) << i;
            EXPECT_FLOAT_EQ(Y(this->*k.mid[i]), k.middle[i][1]) << i;
        }
        // Every mid-side node stays in its elements.
        for (int slot = 4; slot < 8; ++slot) EXPECT_NE(g_elements.Slot(square).nodes[slot], 0) << slot;
        for (int slot = 4; slot < 7; ++slot) EXPECT_NE(g_elements.Slot(triangle).nodes[slot], 0) << slot;
    }
}

TEST_F(MidSideTest, AMidSideNodeMovedOffItsSideLeavesItsElementsButStaysANode) {
    g_nodes.Slot(bc).selected = 1;
    MoveSelectedMesh(0.5f, 0);
    EXPECT_EQ(g_elements.Slot(square).nodes[7], 0);
    EXPECT_EQ(g_elements.Slot(triangle).nodes[6], 0);
    EXPECT_EQ(g_nodes.Slot(bc).number, bc);
    EXPECT_FLOAT_EQ(X(bc), 2.5f);
    // The element's other mid-side nodes are not touched.
    EXPECT_EQ(g_elements.Slot(square).nodes[4], cd);
    EXPECT_EQ(g_elements.Slot(triangle).nodes[4], be);
}

TEST_F(MidSideTest, AMidSideNodeMovedWithinThePickingToleranceStays) {
    vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 0.1f;
    g_nodes.Slot(ab).selected = 1;
    MoveSelectedMesh(0.05f, -0.1f);  // |dy| equal to the tolerance is still on the side
    EXPECT_EQ(g_elements.Slot(square).nodes[6], ab);
    MoveSelectedMesh(0, -0.01f);
    EXPECT_EQ(g_elements.Slot(square).nodes[6], 0);
}

TEST_F(MidSideTest, MovingWholeElementsKeepsTheirMidSideNodes) {
    g_elements.Slot(square).selected = 1;
    g_elements.Slot(triangle).selected = 1;
    MoveSelectedMesh(10, 20);
    EXPECT_FLOAT_EQ(X(bc), 12);
    EXPECT_FLOAT_EQ(Y(bc), 21);
    for (int slot = 4; slot < 8; ++slot) EXPECT_NE(g_elements.Slot(square).nodes[slot], 0) << slot;
    for (int slot = 4; slot < 7; ++slot) EXPECT_NE(g_elements.Slot(triangle).nodes[slot], 0) << slot;
}

TEST_F(MeshTransformTest, ElementsNamingMissingNodesAreLeftAloneWithoutFault) {
    const int a = Node(0, 0), b = Node(1, 0), c = Node(1, 1);
    const int tri = Element({a, b, c, 0});
    g_elements.Slot(tri).nodes[4] = 999;  // a number outside the node table
    g_elements.Slot(tri).selected = 1;
    g_nodes.Slot(c).number = 0;  // a free slot named as a corner
    MoveSelectedMesh(1, 1);
    EXPECT_FLOAT_EQ(X(a), 1);
    EXPECT_FLOAT_EQ(X(c), 1);  // a free slot is not moved
    EXPECT_EQ(g_elements.Slot(tri).nodes[4], 999);
}

}  // namespace
