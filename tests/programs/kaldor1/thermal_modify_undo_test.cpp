// Modify Objects on a thermal problem: a move and its Undo give back every record, with the boundary and
// initial conditions the shared records carry for the thermal program.
#include "definecore/meshedit/mesh_transform.h"
#include "definecore/meshedit/undo_snapshot.h"
#include "definecore/verify/problem_fingerprint.h"
#include "tests/programs/kaldor1/thermal_mesh_fixture.h"
#include "thermal/define/shell/thermal_condition_tools.h"

using namespace vh::definecore;
using namespace vh::thermal;

namespace {

class ThermalModifyUndo : public ThermalMeshTest {
  protected:
    void TearDown() override {
        FreeUndoSnapshot();
        ThermalMeshTest::TearDown();
    }
};

TEST_F(ThermalModifyUndo, UndoAfterAMoveRestoresTheProblemExactly) {
    g_lastBoundarySettings.type = kThermalUnitFluxBoundary;
    g_lastBoundarySettings.value = -4.0f;
    Mark({1, 2});
    ApplyThermalEdgeBoundaryCondition();
    InitialConditionType(g_nodes.Slot(5)) = kThermalInitialTemperature;
    InitialTemperature(g_nodes.Slot(5)) = 3.0f;
    const std::vector<NodeRecord> nodesBefore = g_nodes.Slots();
    const std::uint64_t before = ProblemFingerprint();

    ASSERT_EQ(InitUndoSnapshot(), 1);
    g_elements.Slot(1).selected = 1;
    ASSERT_NE(TakeUndoSnapshot(), 0);
    MoveSelectedMesh(1.5f, -0.5f);
    ASSERT_NE(ProblemFingerprint(), before) << "the move changed the problem";
    UndoLastChange();
    EXPECT_EQ(ProblemFingerprint(), before);
    for (std::size_t i = 0; i < nodesBefore.size(); ++i) {
        EXPECT_EQ(g_nodes.Slots()[i].x, nodesBefore[i].x) << i;
        EXPECT_EQ(g_nodes.Slots()[i].y, nodesBefore[i].y) << i;
        EXPECT_TRUE(g_nodes.Slots()[i].fields == nodesBefore[i].fields) << i;
    }
    EXPECT_NE(Side(1, 2)->hasBoundary, 0);
}

}  // namespace
