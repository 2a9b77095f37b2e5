// The thermal boundary and initial conditions as the tools write them: q on the sides outside a plan view,
// nodes that only show it, a node's initial temperature kept through its boundary changes.
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/initial_condition_tool.h"
#include "tests/programs/kaldor1/thermal_mesh_fixture.h"
#include "thermal/define/shell/thermal_analysis_dialogs.h"
#include "thermal/define/shell/thermal_condition_tools.h"
#include "thermal/define/shell/thermal_node_boundary_list.h"
#include "thermal/define/shell/thermal_q_reconcile.h"

using namespace vh::definecore;
using namespace vh::thermal;

namespace {

class ThermalConditions : public ThermalMeshTest {
  protected:
    static void PendingBoundary(int type, float value) {
        g_lastBoundarySettings.type = static_cast<std::uint8_t>(type);
        g_lastBoundarySettings.value = value;
    }
    static void InitialTemperatureAt(int node, float value) {
        InitialConditionType(g_nodes.Slot(node)) = kThermalInitialTemperature;
        InitialTemperature(g_nodes.Slot(node)) = value;
    }
};

// Three consecutive corners of the bottom give q to the two sides between them; the corners and the two
// mid-side nodes show q with no value. A T given to the middle corner then takes q off both sides, and
// the outer corners and mid-side nodes, ending no q side any more, lose it. The middle node's initial
// temperature stays through both.
TEST_F(ThermalConditions, AQRunOnSidesAndATInItsMiddleTakeTurnsKeepingTheInitialTemperature) {
    InitialTemperatureAt(2, 5.0f);
    PendingBoundary(kThermalUnitFluxBoundary, -4.0f);
    Mark({1, 2, 3});
    ApplyThermalEdgeBoundaryCondition();
    for (auto side : {std::pair{1, 2}, std::pair{2, 3}}) {
        ASSERT_NE(Side(side.first, side.second), nullptr);
        EXPECT_NE(Side(side.first, side.second)->hasBoundary, 0);
        EXPECT_EQ(Side(side.first, side.second)->value, -4.0f);
    }
    for (int n : {1, 7, 2, 11, 3}) {
        EXPECT_EQ(Node(n).boundaryType, kThermalUnitFluxBoundary) << n;
        EXPECT_EQ(Node(n).boundaryValue, 0.0f) << n;
    }
    EXPECT_EQ(InitialConditionType(g_nodes.Slot(2)), kThermalInitialTemperature);

    PendingBoundary(kThermalTemperatureBoundary, 10.0f);
    Mark({2});
    EXPECT_EQ(ApplyThermalNodeBoundaryCondition(), 2) << "node 2 is a corner of both elements";
    EXPECT_EQ(Side(1, 2)->hasBoundary, 0);
    EXPECT_EQ(Side(2, 3)->hasBoundary, 0);
    EXPECT_EQ(Node(2).boundaryType, kThermalTemperatureBoundary);
    EXPECT_EQ(Node(2).boundaryValue, 10.0f);
    for (int n : {1, 7, 11, 3}) EXPECT_EQ(Node(n).boundaryType, kThermalNoBoundary) << n;
    EXPECT_EQ(InitialConditionType(g_nodes.Slot(2)), kThermalInitialTemperature);
    EXPECT_EQ(InitialTemperature(g_nodes.Slot(2)), 5.0f);
}

// In a plan view q lies on nodes: the node tool gives it like T and Q, and no side takes it.
TEST_F(ThermalConditions, InAPlanViewQIsANodeCondition) {
    Settings().analysisView = kThermalViewPlan;
    PendingBoundary(kThermalUnitFluxBoundary, -4.0f);
    Mark({1, 7});
    ApplyThermalNodeBoundaryCondition();
    EXPECT_EQ(Node(1).boundaryType, kThermalUnitFluxBoundary);
    EXPECT_EQ(Node(1).boundaryValue, -4.0f);
    EXPECT_EQ(Node(7).boundaryValue, -4.0f);
    EXPECT_EQ(Side(1, 2)->hasBoundary, 0);
}

// A node of no element takes neither a boundary nor an initial condition from the tools.
TEST_F(ThermalConditions, ANodeOfNoElementIsLeftAlone) {
    NodeRecord loose;
    loose.x = 9;
    loose.y = 9;
    const int number = g_nodes.Append(loose);
    PendingBoundary(kThermalTemperatureBoundary, 3.0f);
    Mark({number});
    EXPECT_EQ(ApplyThermalNodeBoundaryCondition(), 0);
    g_lastInitialCondition = {7.0f, 1};
    EXPECT_EQ(ApplyInitialCondition(), 0);
    EXPECT_EQ(Node(number).boundaryType, 0);
    EXPECT_EQ(InitialConditionType(g_nodes.Slot(number)), 0);
}

// Marked nodes take the pending initial temperature and keep their boundary conditions.
TEST_F(ThermalConditions, InitialConditionsLeaveBoundariesAsTheyAre) {
    PendingBoundary(kThermalTemperatureBoundary, 10.0f);
    Mark({4});
    ApplyThermalNodeBoundaryCondition();
    g_lastInitialCondition = {-3.5f, 1};
    Mark({4, 9, 5});
    EXPECT_EQ(ApplyInitialCondition(), 4) << "node 5 is in both elements";
    for (int n : {4, 9, 5}) {
        EXPECT_EQ(InitialConditionType(g_nodes.Slot(n)), kThermalInitialTemperature) << n;
        EXPECT_EQ(InitialTemperature(g_nodes.Slot(n)), -3.5f) << n;
    }
    EXPECT_EQ(Node(4).boundaryType, kThermalTemperatureBoundary);
    EXPECT_EQ(Node(4).boundaryValue, 10.0f);
}

// Outside a plan view every end and mid-side node of a q side shows q afterwards, and a q node whose
// first side carries none loses it; in a plan view nothing changes.
TEST_F(ThermalConditions, ReconcilingGivesTheNodesOfQSidesTheirQAndTakesItFromTheOthers) {
    for (int view : {kThermalViewTwoDimensional, kThermalViewPlan}) {
        SCOPED_TRACE(view);
        SetUp();
        Settings().analysisView = view;
        int position = 0;
        ASSERT_TRUE(FindEdgeByNodes(4, 5, g_edges.data(), static_cast<int>(g_edges.size()), position));
        ScalarFields(g_edges[static_cast<std::size_t>(position)]).hasBoundary = 1;
        ScalarFields(g_nodes.Slot(6)).boundaryType = kThermalUnitFluxBoundary;
        ScalarFields(g_nodes.Slot(6)).boundaryValue = 2.0f;
        EXPECT_EQ(ReconcileThermalQBoundaryNodes(), 1);
        const bool plan = view == kThermalViewPlan;
        for (int n : {4, 9, 5})
            EXPECT_EQ(Node(n).boundaryType, plan ? kThermalNoBoundary : kThermalUnitFluxBoundary) << n;
        EXPECT_EQ(Node(6).boundaryType, plan ? kThermalUnitFluxBoundary : kThermalNoBoundary);
    }
}

// Switching to or from a plan view takes every q away: sides lose theirs, q nodes their type and value,
// while T nodes and initial temperatures stay.
TEST_F(ThermalConditions, RemovingQBoundariesKeepsEverythingElse) {
    PendingBoundary(kThermalUnitFluxBoundary, -4.0f);
    Mark({1, 2});
    ApplyThermalEdgeBoundaryCondition();
    ScalarFields(g_nodes.Slot(6)).boundaryType = kThermalTemperatureBoundary;
    InitialTemperatureAt(1, 2.0f);
    ASSERT_TRUE(HasThermalQNodes());
    RemoveThermalQBoundaries();
    EXPECT_FALSE(HasThermalQNodes());
    EXPECT_EQ(Side(1, 2)->hasBoundary, 0);
    EXPECT_EQ(Node(6).boundaryType, kThermalTemperatureBoundary);
    EXPECT_EQ(InitialTemperature(g_nodes.Slot(1)), 2.0f);
}

// The rows of View Node Boundary Conditions: a value ruled by a function, and q that lives on the sides,
// show "---"; in a plan view q is the node's own.
TEST_F(ThermalConditions, TheNodeListShowsWhatTheNodeItselfCarries) {
    NodeRecord node;
    node.number = 12;
    auto& b = ScalarFields(node);
    InitialConditionType(node) = kThermalInitialTemperature;
    InitialTemperature(node) = -2.5f;
    const struct {
        int type;
        int function;
        bool plan;
        std::vector<std::string> cells;
    } cases[] = {
        {kThermalTemperatureBoundary, 0, false, {"   12", "T", "4.0000e+000", "0", "1", "T", "-2.5000e+000"}},
        {kThermalNodalFluxBoundary, 2, false, {"   12", "Q", "---", "2", "1", "T", "-2.5000e+000"}},
        {kThermalUnitFluxBoundary, 0, false, {"   12", "q", "---", "---", "---", "T", "-2.5000e+000"}},
        {kThermalUnitFluxBoundary, 0, true, {"   12", "q", "4.0000e+000", "0", "1", "T", "-2.5000e+000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        b.boundaryType = static_cast<std::uint8_t>(c.type);
        b.boundaryFunction = static_cast<std::uint8_t>(c.function);
        b.modifierFunction = 1;
        b.boundaryValue = 4.0f;
        EXPECT_EQ(ThermalNodeBoundaryCells(node, c.plan), c.cells);
    }
}

}  // namespace
