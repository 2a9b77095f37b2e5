/*
 * Marks nodes of a one-element mesh and checks what ApplyNodeBoundaryCondition writes to them and
 * to the flux side between nodes 1 and 2. The function gets no arguments: its input is the node
 * marks, the analysis view and g_lastBoundarySettings, which the fixture sets to a head of 3. The
 * mesh has to be built first, because the flag that makes a side a flux side sits on an edge
 * record that is looked up by its two end nodes.
 */
#include "seepage/define/problem/node_boundary.h"

#include <gtest/gtest.h>

#include "definecore/attributetools/boundary_selection.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

// One 8-node square: corners 1-4, mid-side nodes 5-8. Corners 1 and 2 carry a unit flux on their side.
class NodeBoundaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The mesh lives in global tables, so they are emptied first; the nodes appended below
        // then get the numbers 1 to 8 that the tests use.
        g_problem.tables = ProblemTables{};
        ResetSeepageSettings(1);
        const float at[8][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 0}, {4, 2}, {2, 4}, {0, 2}};
        for (int n = 1; n <= 8; ++n) {
            NodeRecord node;
            node.x = at[n - 1][0];
            node.y = at[n - 1][1];
            g_nodes.Append(node);
        }
        ElementRecord e;
        // Node numbers count from 1 and the array from 0. Corners fill places 0 to 3 and mid-side
        // nodes 4 to 7, so node 5 at (2, 0) lies between corners 1 and 2.
        for (int k = 0; k < 8; ++k) e.nodes[k] = k + 1;
        e.material = 1;
        g_elements.Append(e);
        ASSERT_GE(BuildEdgeList(true, false, nullptr, 0), 0);
        // A flux side is recorded twice: as a kind on its two ends and its mid-side node, and as a
        // flag on the edge itself, set below.
        for (int n : {1, 2, 5}) ScalarFields(g_nodes.Slot(n)).boundaryType = vh::seepage::kBoundaryUnitFlux;
        int position = 0;
        ASSERT_TRUE(FindEdgeByNodes(1, 2, g_edges.data(), static_cast<int>(g_edges.size()), position));
        ScalarFields(g_edges[static_cast<std::size_t>(position)]).hasBoundary = 1;
        vh::definecore::g_lastBoundarySettings = vh::definecore::BoundaryToolSettings{};
        vh::definecore::g_lastBoundarySettings.type = vh::seepage::kBoundaryHead;
        vh::definecore::g_lastBoundarySettings.value = 3;
    }
};

// The mid-side node of a flux side whose corners are not marked belongs to that side outside plan view;
// in plan view fluxes lie on nodes and it takes the condition like any node.
TEST_F(NodeBoundaryTest, AMarkedMidsideNodeOfAFluxSideTakesTheConditionOnlyInPlanView) {
    struct Case {
        int view;
        int kindAfter;
    };
    const Case cases[] = {{kViewTwoDimensional, vh::seepage::kBoundaryUnitFlux},
                          {kViewPlan, vh::seepage::kBoundaryHead}};
    for (const Case& c : cases) {
        g_analysisView = c.view;
        // Node 5 is given its flux again for each view, so the second case does not depend on what
        // the first one left.
        ScalarFields(g_nodes.Slot(5)).boundaryType = vh::seepage::kBoundaryUnitFlux;
        vh::definecore::ClearNodeMarks();
        g_nodes.Slot(5).mark = 1;
        vh::seepage::ApplyNodeBoundaryCondition();
        EXPECT_EQ(ScalarFields(g_nodes.Slot(5)).boundaryType, c.kindAfter) << c.view;
    }
}

TEST_F(NodeBoundaryTest, ACornerTakingAHeadEndsTheFluxSideAndItsUnmarkedNodes) {
    g_analysisView = kViewTwoDimensional;
    g_nodes.Slot(1).mark = 1;
    EXPECT_NE(vh::seepage::ApplyNodeBoundaryCondition(), 0);
    // The flag on the edge is gone too, not just the kinds of the nodes: side 1-2 was the only
    // flux side at node 2.
    EXPECT_EQ(NodeHasEdgeBoundary(2), 0);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(1)).boundaryType, vh::seepage::kBoundaryHead);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(1)).boundaryValue, 3.0f);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(2)).boundaryType, 0) << "the other corner ends no flux side any more";
    EXPECT_EQ(ScalarFields(g_nodes.Slot(5)).boundaryType, 0) << "the side's mid-side node goes with it";
    EXPECT_EQ(g_nodes.Slot(1).mark, 1) << "the marks stay";

    // Node 1 is still marked from the first call and would be worked on again, so the marks are
    // cleared before the ninth node gets its own.
    vh::definecore::ClearNodeMarks();
    NodeRecord lonely;
    lonely.x = 9;
    g_nodes.Append(lonely);
    g_nodes.Slot(9).mark = 1;
    EXPECT_EQ(vh::seepage::ApplyNodeBoundaryCondition(), 0) << "a node of no element is not changed";
    EXPECT_EQ(ScalarFields(g_nodes.Slot(9)).boundaryType, 0);
}

}  // namespace
