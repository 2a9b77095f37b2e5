/*
 * Checks that ReconcileQBoundaryNodes brings the flux kind of nodes in line with the boundary
 * sides they belong to. A flagged side counts as q(H=el) when its function is of that type, and as
 * plain q when it has no function or a q function. The call reads the edges, the function table
 * and the analysis view, and writes the kind and value of the nodes. Each test sets up nodes and
 * sides on the same small mesh, runs the call and reads the nodes back.
 */
#include "seepage/define/problem/q_boundary_reconcile.h"

#include <gtest/gtest.h>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/boundary_kinds.h"

namespace {

using namespace vh::seepage;

using namespace vh::definecore;

// One 8-node square: corners 1-4, mid-side nodes 5 (side 1-2), 6, 7, 8 (side 4-1). Boundary function 1 is
// a q(H=el) function, function 2 a q function.
class QBoundaryReconcileTest : public ::testing::Test {
  protected:
    // The case table below calls this again for each row, so it has to start from empty tables.
    // Otherwise a second pass would append nodes 9 to 16 and keep the kinds and side flags of the
    // row before.
    void SetUp() override {
        g_problem.tables = ProblemTables{};
        ResetSeepageSettings(1);
        const float at[8][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 0}, {4, 2}, {2, 4}, {0, 2}};
        for (const auto& p : at) {
            NodeRecord node;
            node.x = p[0];
            node.y = p[1];
            g_nodes.Append(node);
        }
        ElementRecord e;
        for (int k = 0; k < 8; ++k) e.nodes[k] = k + 1;
        g_elements.Append(e);
        ASSERT_GE(BuildEdgeList(true, false, nullptr, 0), 0);
        // The order of this list fixes the function numbers: the q(H=el) function is appended
        // first and becomes 1, the q function becomes 2. The sideFunction values in the cases rely
        // on it.
        for (int type : {kBoundaryUnitFluxElevation, kBoundaryUnitFlux}) {
            FunctionRecord f;
            f.boundaryType = static_cast<std::uint8_t>(type);
            // Table kinds count from 1 and the array from 0, hence the - 1.
            g_functionTables[kBoundaryFunction - 1].Append(f);
        }
    }

    // Returns the edge itself, so a test can set its fields in place. Pass the two corner nodes of
    // a side. The reference must not be kept across SetUp, which builds the edges anew.
    EdgeRecord& Side(int a, int b) {
        int position = 0;
        EXPECT_TRUE(FindEdgeByNodes(a, b, g_edges.data(), static_cast<int>(g_edges.size()), position));
        return g_edges[static_cast<std::size_t>(position)];
    }

    static NodeRecord& Node(int n) { return g_nodes.Slot(n); }
};

TEST_F(QBoundaryReconcileTest, FluxNodesFollowTheKindOfTheirBoundarySides) {
    struct Case {
        const char* what;
        int nodeKind;  // of nodes 1, 2 and 5 before
        bool sideHasBoundary;
        int sideFunction;  // of side 1-2
        int kindAfter;     // of nodes 1, 2 and 5
    };
    const Case cases[] = {
        {"q(H=el) on a plain flux side becomes q", kBoundaryUnitFluxElevation, true, 0, kBoundaryUnitFlux},
        {"q on a q(H=el) side becomes q(H=el)", kBoundaryUnitFlux, true, 1, kBoundaryUnitFluxElevation},
        {"q on a q-function side stays", kBoundaryUnitFlux, true, 2, kBoundaryUnitFlux},
        {"plain nodes take the side's q", kBoundaryNone, true, 0, kBoundaryUnitFlux},
        {"plain nodes take the side's function type", kBoundaryNone, true, 1, kBoundaryUnitFluxElevation},
        {"a q node with no boundary side loses it", kBoundaryUnitFlux, false, 0, kBoundaryNone},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int n : {1, 2, 5}) {
            ScalarFields(Node(n)).boundaryType = static_cast<std::uint8_t>(c.nodeKind);
            // A value that can be seen to vanish: a node that gains or loses its flux kind here
            // must end with 0 instead of 2.5.
            ScalarFields(Node(n)).boundaryValue = 2.5f;
        }
        ScalarFields(Side(1, 2)).hasBoundary = c.sideHasBoundary ? 1 : 0;
        ScalarFields(Side(1, 2)).boundaryFunction = static_cast<std::uint8_t>(c.sideFunction);
        // The result is 1 even when no node changes, as in the row where q nodes lie on a
        // q-function side, so it is no count of changes.
        EXPECT_EQ(ReconcileQBoundaryNodes(), 1);
        // Corners are the ends of the side; the mid-side node is no end of any side and keeps a flux kind.
        for (int n : {1, 2}) {
            EXPECT_EQ(ScalarFields(Node(n)).boundaryType, c.kindAfter) << c.what << " node " << n;
        }
        // Node 5 is checked only where it starts without a kind; it then takes the kind of the
        // side, just as the ends do.
        if (c.nodeKind == kBoundaryNone) {
            EXPECT_EQ(ScalarFields(Node(5)).boundaryType, c.kindAfter) << c.what;
            EXPECT_EQ(ScalarFields(Node(1)).boundaryValue, 0.0f) << c.what;
        }
        if (c.kindAfter == kBoundaryNone) {
            EXPECT_EQ(ScalarFields(Node(1)).boundaryValue, 0.0f) << c.what;
        }
        // These nodes do not lie on side 1-2, the one side that is ever flagged here, so they must
        // stay without a condition.
        for (int n : {3, 4, 6, 7, 8}) {
            EXPECT_EQ(ScalarFields(Node(n)).boundaryType, kBoundaryNone) << c.what << " node " << n;
        }
    }
}

TEST_F(QBoundaryReconcileTest, AHeadNodeAtTheEndOfAFluxSideIsReplacedButOtherFluxKindsAreNot) {
    ScalarFields(Node(1)).boundaryType = kBoundaryHead;
    ScalarFields(Node(1)).boundaryValue = 7;
    ScalarFields(Node(2)).boundaryType = kBoundaryUnitFluxElevation;
    ScalarFields(Side(1, 2)).hasBoundary = 1;
    // Node 2 now ends two flux sides of different kinds: 1-2 is plain q, while 2-3 uses function 1
    // and is q(H=el).
    ScalarFields(Side(2, 3)).hasBoundary = 1;
    ScalarFields(Side(2, 3)).boundaryFunction = 1;
    ReconcileQBoundaryNodes();
    EXPECT_EQ(ScalarFields(Node(1)).boundaryType, kBoundaryUnitFlux);
    EXPECT_EQ(ScalarFields(Node(1)).boundaryValue, 0.0f);
    // Node 2 matches its q(H=el) side and keeps its kind against the plain side.
    EXPECT_EQ(ScalarFields(Node(2)).boundaryType, kBoundaryUnitFluxElevation);
    // Nodes 3 and 6 had no kind and belong to side 2-3 alone among the flagged sides, one as its
    // end and one as its mid-side node, so both take q(H=el).
    EXPECT_EQ(ScalarFields(Node(3)).boundaryType, kBoundaryUnitFluxElevation);
    EXPECT_EQ(ScalarFields(Node(6)).boundaryType, kBoundaryUnitFluxElevation);
}

TEST_F(QBoundaryReconcileTest, PlanViewLeavesTheNodesAlone) {
    g_analysisView = kViewPlan;
    // In another view both nodes would change: node 1 would lose its flux for want of a flagged
    // side, and node 2 would take one from side 2-3.
    ScalarFields(Node(1)).boundaryType = kBoundaryUnitFlux;
    ScalarFields(Side(2, 3)).hasBoundary = 1;
    EXPECT_EQ(ReconcileQBoundaryNodes(), 1);
    EXPECT_EQ(ScalarFields(Node(1)).boundaryType, kBoundaryUnitFlux);
    EXPECT_EQ(ScalarFields(Node(2)).boundaryType, kBoundaryNone);
}

}  // namespace
