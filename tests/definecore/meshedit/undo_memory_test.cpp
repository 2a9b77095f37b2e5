// A copy for undo that runs out of memory is reported once, leaves undo unavailable until the dialog
// closes, and never stops the change it came before.
#include "definecore/app/modify_kinds.h"
#include "definecore/meshedit/mesh_modify_hooks.h"
#include "definecore/meshedit/undo_snapshot.h"
#include "definecore/meshtables/mesh_tables.h"
#include "framework/modify/move_scale.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_state.h"
#include "tests/definecore/mesh/mesh_test_support.h"
#include "testsupport/failing_allocation.h"

using namespace vh::definecore;

namespace {

using UndoMemoryTest = mesh_test::MeshTest;

TEST_F(UndoMemoryTest, AFailedCopyIsReportedOnceAndTheMoveStillHappens) {
    InstallMeshModifyHooks();
    ResetModifySelectionState();
    for (int i = 0; i < 50; ++i) Node(static_cast<float>(i), 0);
    g_nodes.Slot(1).selected = 1;
    ComputeSelectionBounds(false);
    ASSERT_EQ(InitUndoSnapshot(), 1);
    // More nodes than the copy was given room for when the dialog opened, so taking it must allocate.
    for (int i = 0; i < 50; ++i) Node(static_cast<float>(i), 1);

    FailAllocationAfter(0);
    MoveSelectedObjects(2, 0);
    FailAllocationAfter(-1);
    EXPECT_EQ(messages, std::vector<std::string>({"Not enough memory available."}));
    EXPECT_EQ(g_undoState, kUndoUnavailable);
    EXPECT_FLOAT_EQ(g_nodes.Slot(1).x, 2);

    MoveSelectedObjects(2, 0);  // no copy is tried again until the dialog opens anew
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FLOAT_EQ(g_nodes.Slot(1).x, 4);
    UndoLastChange();
    EXPECT_FLOAT_EQ(g_nodes.Slot(1).x, 4);

    FreeUndoSnapshot();
    ASSERT_EQ(InitUndoSnapshot(), 1);
    MoveSelectedObjects(2, 0);
    UndoLastChange();
    EXPECT_FLOAT_EQ(g_nodes.Slot(1).x, 4);
    FreeUndoSnapshot();
}

}  // namespace
