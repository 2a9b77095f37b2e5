// Modify Objects on a thermal problem: a move and its Undo give back every record, with the boundary and
// initial conditions the shared records carry for the thermal program.
#include <algorithm>
#include <array>

#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshedit/mesh_transform.h"
#include "definecore/meshedit/undo_snapshot.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/field_view_flags.h"
#include "definecore/verify/problem_fingerprint.h"
#include "tests/programs/kaldor1/thermal_mesh_fixture.h"
#include "thermal/define/shell/thermal_condition_tools.h"
#include "thermal/define/shell/thermal_drawing.h"
#include "thermal/define/shell/thermal_view_flags.h"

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

// With only the infinite elements' symbols shown, Zoom Objects takes in the infinite element's corners,
// not the pole alone: the hatched element is what the user sees.
TEST_F(ThermalModifyUndo, OnlyInfiniteElementsShownTheirCornersAreTheExtents) {
    g_elements.Slot(2).xInfinity = 1;
    SetPoleValues({1, 1000.0f, 1.0f});
    const auto savedFlags = std::to_array(g_thermalViewFlags);
    std::fill(std::begin(g_thermalViewFlags), std::end(g_thermalViewFlags), 0);
    g_thermalViewFlags[kViewInfiniteElements] = 1;
    float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    CollectThermalObjectsExtents(box);
    std::copy(savedFlags.begin(), savedFlags.end(), std::begin(g_thermalViewFlags));
    SetPoleValues({});
    EXPECT_LE(box[0], 2.0f);
    EXPECT_LE(box[1], 0.0f);
    EXPECT_GE(box[3], 2.0f);
}

}  // namespace
