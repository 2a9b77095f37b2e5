/*
 * Tests how a boundary condition gets onto the mesh in two steps: nodes are marked along a segment
 * or in a rectangle, then the last used settings are applied to the sides whose nodes are marked.
 * The marks lie in the node records, the settings in g_lastBoundarySettings and the sides in
 * g_edges. A test therefore writes its mesh, builds the edge list, marks and applies, in that
 * order. The first fixture serves marking alone, the second adds elements and edges.
 */
#include "definecore/attributetools/boundary_selection.h"

#include <gtest/gtest.h>

#include "attributes_test_mesh.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "framework/page/page_state.h"

using namespace vh::definecore;

namespace {

// Skips free slots, whose number is 0, and returns the numbers in table order, so the expected
// lists are ascending.
std::vector<int> MarkedNodes() {
    std::vector<int> marked;
    for (const NodeRecord& n : g_nodes.Slots())
        if (n.number != 0 && n.mark) marked.push_back(n.number);
    return marked;
}

class BoundarySelectionTest : public AttributesTest {
  protected:
    void SetUp() override {
        AttributesTest::SetUp();
        g_lastBoundarySettings = BoundaryToolSettings{};
        tolerance = vh::framework::g_pickTolerance[0];
        ASSERT_GT(tolerance, 0);
        // The tests use one distance for x and y, which holds only if the tolerance is the same in
        // both directions.
        ASSERT_EQ(tolerance, vh::framework::g_pickTolerance[1]);
    }
    float tolerance = 0;
};

// A run from (0, 0) to (1, 10): a node a quarter tolerance beside it lies 2.5 tolerances above or below
// it, so measuring upright would miss it.
TEST_F(BoundarySelectionTest, NodesAlongASegmentAreMeasuredAcrossIt) {
    const float t = tolerance;
    Node(1, 0, 0);
    Node(2, 1, 10);
    Node(3, 0.5f + 0.25f * t, 5);          // beside the steep run
    Node(4, 0.5f + 2 * t, 5);              // too far beside it
    Node(5, 1 + 0.5f * t, 10 + 0.5f * t);  // just past the end
    Node(6, 1, 10 + 2 * t);                // beyond the end
    Node(7, -0.9f * t, 0);                 // before the start, within the tolerance
    EXPECT_EQ(SelectNodesAlongSegment(0, 0, 1, 10), 5);
    EXPECT_EQ(MarkedNodes(), (std::vector<int>{1, 2, 3, 5, 7}));

    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        std::vector<int> marked;
    };
    // Drops the nodes of the steep run, since the new mesh has fewer and would leave nodes 6 and 7
    // behind.
    g_nodes.Slots().clear();
    Node(1, 0, 0);
    Node(2, 10, 0.5f * tolerance);
    Node(3, 5, -1.5f * tolerance);
    Node(4, 0.5f * tolerance, 6);
    Node(5, 3, 3);
    const Case cases[] = {
        {"flat", 0, 0, 10, 0, {1, 2}},
        {"upright", 0, 0, 0, 10, {1, 4}},
        {"diagonal", 0, 0, 6, 6, {1, 5}},
        {"a single point", 3, 3, 3, 3, {5}},
    };
    // The cases run on without clearing marks: node 2 is marked by the flat run and must be gone
    // after the upright one, so a new selection replaces the old. The last case has a segment of
    // no length, which picks around its point.
    for (const Case& c : cases) {
        SelectNodesAlongSegment(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(MarkedNodes(), c.marked) << c.what;
    }
    SelectNodesInRectangle(10, 6, 0, -1.5f * tolerance);
    EXPECT_EQ(MarkedNodes(), (std::vector<int>{1, 2, 3, 4, 5})) << "bounds are inside, either corner first";
    // At a tolerance of 0.4 this spans x 0.1 to 10 and y 0.4 to 6. Node 2 at y 0.2 is left out
    // although it is within the tolerance, and node 4 at y 6 lies on the bound.
    SelectNodesInRectangle(0.25f * tolerance, tolerance, 10, 6);
    EXPECT_EQ(MarkedNodes(), (std::vector<int>{4, 5})) << "no tolerance for a rectangle";
}

// Three squares in a row; the third's material has no conductivity function. Node 9 stands alone.
class EdgeBoundaryTest : public BoundarySelectionTest {
  protected:
    void SetUp() override {
        BoundarySelectionTest::SetUp();
        TwoMaterials();
        // Nodes 1 to 4 form the bottom row and 5 to 8 the top row, 4 apart, so node i + 4 is above
        // node i.
        for (int i = 0; i < 4; ++i) {
            Node(1 + i, 4.0f * i, 0);
            Node(5 + i, 4.0f * i, 4);
        }
        Node(9, 20, 20);
        Element(1, {1, 2, 6, 5});
        Element(2, {2, 3, 7, 6});
        Element(3, {3, 4, 8, 7}, 2);
        ASSERT_GE(BuildEdgeList(true, false, nullptr, 0), 0);
        g_lastBoundarySettings.type = 3;
        g_lastBoundarySettings.value = 0.25f;
        g_lastBoundarySettings.function = 2;
        g_lastBoundarySettings.modifier = 1;
        g_lastBoundarySettings.review = 1;
    }

    // Gives null if no side joins the two nodes. The pointer leads into g_edges, so use it before
    // the list is built again.
    static const EdgeRecord* Edge(int a, int b) {
        int position = 0;
        if (!FindEdgeByNodes(a, b, g_edges.data(), static_cast<int>(g_edges.size()), position))
            return nullptr;
        return &g_edges[static_cast<std::size_t>(position)];
    }

    static std::vector<std::pair<int, int>> EdgesWithBoundary() {
        std::vector<std::pair<int, int>> sides;
        for (const EdgeRecord& e : g_edges)
            if (ScalarFields(e).hasBoundary) sides.emplace_back(e.node1, e.node2);
        return sides;
    }
};

TEST_F(EdgeBoundaryTest, MarkedRunGivesEverySideOnItButNotSidesOfElementsWithoutConductivity) {
    // A value left from before, to show that applying to the sides clears it on the nodes.
    ScalarFields(g_nodes.Slot(2)).boundaryValue = 7;
    SelectNodesAlongSegment(0, 0, 12, 0);
    // The result is 1 although two sides are set, so it is not a count of sides.
    ASSERT_EQ(ApplyEdgeBoundaryCondition(), 1);
    EXPECT_EQ(EdgesWithBoundary(), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
    const EdgeRecord* side = Edge(1, 2);
    EXPECT_EQ(ScalarFields(*side).value, 0.25f);
    EXPECT_EQ(ScalarFields(*side).boundaryFunction, 2);
    EXPECT_EQ(ScalarFields(*side).modifierFunction, 1);
    for (int n : {1, 2, 3}) {
        EXPECT_EQ(ScalarFields(N(n)).boundaryType, 3) << n;
        EXPECT_EQ(ScalarFields(N(n)).review, 1) << n;
        EXPECT_EQ(ScalarFields(N(n)).boundaryValue, 0) << "the value lies on the side, node " << n;
    }
    EXPECT_EQ(ScalarFields(N(4)).boundaryType, 0)
        << "its only side belongs to an element without conductivity";
    EXPECT_TRUE(MarkedNodes().empty()) << "the marks are used up";
    EXPECT_EQ(g_modified, 1);
}

TEST_F(EdgeBoundaryTest, TriangleClosesItsLastSideAndMidsideNodesFollow) {
    Node(10, 6, 2);  // mid-side node of the triangle's closing side
    // Mid-side nodes start at index 4, so index 6 belongs to the third side, from node 3 back to
    // node 2.
    Element(4, {2, 7, 3, 0, 0, 0, 10, 0});
    // The list from SetUp does not know the new triangle or its mid-side node.
    BuildEdgeList(true, false, nullptr, 0);
    SelectNodesInRectangle(4, 0, 8, 0);  // nodes 2 and 3 only
    // Node 10 lies at y 2, outside the flat rectangle, so it is marked by hand.
    g_nodes.Slot(10).mark = 1;
    ApplyEdgeBoundaryCondition();
    EXPECT_TRUE(ScalarFields(*Edge(2, 3)).hasBoundary);
    EXPECT_EQ(ScalarFields(N(10)).boundaryType, 3) << "the side's mid-side node takes the kind";

    g_modified = 0;
    SelectNodesInRectangle(19, 19, 21, 21);
    ApplyEdgeBoundaryCondition();
    EXPECT_EQ(g_modified, 0) << "a marked node on no side sets nothing";
    // The argument is a position counted from 0, not a node number: 8 is node 9, which stands
    // alone, 9 is node 10, and 0 is node 1, a corner of element 1. Positions outside the table, -1
    // and 99, give 0.
    EXPECT_EQ(IsCornerNodeOfAnyElement(8), 0);
    EXPECT_EQ(IsCornerNodeOfAnyElement(9), 0) << "a mid-side node is no corner";
    EXPECT_EQ(IsCornerNodeOfAnyElement(0), 1);
    EXPECT_EQ(IsCornerNodeOfAnyElement(-1), 0);
    EXPECT_EQ(IsCornerNodeOfAnyElement(99), 0);
}

}  // namespace
