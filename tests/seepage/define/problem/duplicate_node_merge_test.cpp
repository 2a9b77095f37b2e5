// Merging coincident nodes of a seepage mesh: the kept node, the renumbered references and the flux kinds
// brought back in line with the sides.
#include <gtest/gtest.h>

#include "definecore/edgelist/edge_list.h"
#include "definecore/mesh/duplicate_nodes.h"
#include "definecore/mesh/mesh_renumbering.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "seepage/define/problem/seepage_define_traits.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/files/boundary_kinds.h"

namespace {

using namespace vh::seepage;

using namespace vh::definecore;

// Two triangles 1-2-3 and 4-5-6 whose sides 2-3 and 4-6 lie on each other (nodes 4 and 2, 6 and 3
// coincide); slots are already in sorted order after SortNodes.
class DuplicateNodeMergeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tables are global, so nodes and elements of an earlier test would otherwise shift
        // the numbers used here.
        g_problem.tables = ProblemTables{};
        ResetSeepageSettings(1);
        vh::framework::SetProductTraits(&traits_);
        // Nodes 2 and 4 differ by 0.0005 in y, within this tolerance of 0.001, so they count as
        // coincident although they are not equal.
        vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 0.001f;
        const float at[6][2] = {{0, 0}, {4, 0}, {0, 4}, {4, 0.0005f}, {4, 4}, {0, 4}};
        for (const auto& p : at) {
            NodeRecord node;
            node.x = p[0];
            node.y = p[1];
            g_nodes.Append(node);
        }
        ElementRecord a, b;
        // Node references count from 1 in the order appended above, not from 0.
        a.nodes[0] = 1, a.nodes[1] = 2, a.nodes[2] = 3;
        b.nodes[0] = 4, b.nodes[1] = 5, b.nodes[2] = 6;
        g_elements.Append(a);
        g_elements.Append(b);
        ASSERT_GE(BuildEdgeList(true, false, nullptr, 0), 0);
    }
    // The global points at this fixture's member, which is destroyed after the test.
    void TearDown() override { vh::framework::SetProductTraits(nullptr); }

    SeepageDefineTraits traits_;
};

TEST_F(DuplicateNodeMergeTest, TheLowerNodeKeepsItsNumberAndTakesTheHigherOnesBoundary) {
    ASSERT_TRUE(vh::definecore::SortNodes(nullptr, true));
    // Sorted vertically: (0,0) (0,4) (0,4) (4,0) (4,0.0005) (4,4).
    ScalarFields(g_nodes.Slot(5)).boundaryType = kBoundaryHead;
    // The boundary sits on the node that will go, while node 4, which stays, has been given none.
    ScalarFields(g_nodes.Slot(5)).boundaryValue = 12;
    ASSERT_EQ(vh::definecore::DeleteDuplicateNodes(nullptr), 1);
    // A merged node keeps its slot and is marked by number 0, so the remaining nodes need no new
    // numbers: 3 goes into 2 and 5 into 4.
    EXPECT_EQ(g_nodes.Slot(3).number, 0);
    EXPECT_EQ(g_nodes.Slot(5).number, 0);
    EXPECT_EQ(g_nodes.Slot(4).number, 4);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(4)).boundaryType, kBoundaryHead);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(4)).boundaryValue, 12.0f);
    for (const ElementRecord& e : g_elements.Slots())
        for (int k = 0; k < 3; ++k) {
            EXPECT_NE(e.nodes[k], 3);
            EXPECT_NE(e.nodes[k], 5);
        }
    for (const EdgeRecord& edge : g_edges) {
        // Renumbering an end must leave the lower number first, and neither end may still name a
        // removed node.
        EXPECT_LT(edge.node1, edge.node2);
        for (int n : {edge.node1, edge.node2}) EXPECT_TRUE(g_nodes.Find(n)) << n;
    }
}

TEST_F(DuplicateNodeMergeTest, AKeptFluxNodeDropsItsDuplicateAndAPlainKeptNodeIsReconciled) {
    ASSERT_TRUE(vh::definecore::SortNodes(nullptr, true));
    // Done after SortNodes, which renumbers the nodes, and before the side is looked up by its two
    // numbers.
    ASSERT_EQ(SortEdgeList(), 0);
    // Node 4 (4,0) keeps q and drops node 5's H; node 2 (0,4) absorbs node 3 and then meets a flux side.
    ScalarFields(g_nodes.Slot(4)).boundaryType = kBoundaryUnitFlux;
    ScalarFields(g_nodes.Slot(5)).boundaryType = kBoundaryHead;
    int position = 0;
    ASSERT_TRUE(FindEdgeByNodes(1, 4, g_edges.data(), static_cast<int>(g_edges.size()), position));
    // Marks the side from (0,0) to (4,0), whose end at node 4 already has the unit flux while its
    // end at node 1 has been given nothing.
    ScalarFields(g_edges[static_cast<std::size_t>(position)]).hasBoundary = 1;
    ASSERT_EQ(vh::definecore::DeleteDuplicateNodes(nullptr), 1);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(4)).boundaryType, kBoundaryUnitFlux);
    // Node 1 has no duplicate; it becomes a flux node because it ends the marked side 1-4.
    EXPECT_EQ(ScalarFields(g_nodes.Slot(1)).boundaryType, kBoundaryUnitFlux);
}

}  // namespace
