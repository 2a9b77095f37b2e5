/*
 * Keeps one copy of the drawing and a state that says whether it can be put back.
 * InitResultUndoSnapshot must succeed before a copy can be taken; each later copy overwrites the
 * last, and an undo uses it up.
 */
#include "contourcore/modify/result_undo_snapshot.h"

#include "contourcore/modify/result_modify_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/document/drawing_generation.h"
#include "framework/document/problem_table.h"
#include "framework/modify/drawing_snapshot.h"
#include "framework/modify/selection_bounds.h"
#include "framework/page/view_surface.h"

using namespace vh::framework;

namespace vh::contourcore {

std::int32_t g_resultUndoState = kResultUndoUnavailable;

namespace {

DrawingSnapshot g_resultSnapshot;

// State changes go through here so that the Undo button follows them.
void SetUndoState(std::int32_t state) {
    g_resultUndoState = state;
    RefreshResultUndoButton();
}

int Fail() {
    SetUndoState(kResultUndoUnavailable);
    ReportNotEnoughMemory();
    return 0;
}

}  // namespace

int InitResultUndoSnapshot() {
    g_resultSnapshot = DrawingSnapshot{};
    if (!ReserveDrawingSnapshot(g_resultSnapshot)) {
        ReportNotEnoughMemory();
        FreeResultUndoSnapshot();
        return 0;
    }
    SetUndoState(kResultUndoEmpty);
    return 1;
}

int TakeOrRestoreResultUndoSnapshot(int take) {
    if (take) {
        if (!CopyDrawingTablesInto(g_resultSnapshot)) return Fail();
        TakeDrawingSettings(g_resultSnapshot);
        return 1;
    }
    // The tables go back before the settings, and a failure here leaves the settings untouched.
    if (!CopyDrawingTablesBack(g_resultSnapshot)) return Fail();
    NoteDrawingChanged();
    RestoreDrawingSettings(g_resultSnapshot);
    return 1;
}

int TakeResultUndoSnapshot() {
    if (g_resultUndoState == kResultUndoUnavailable) return 0;
    if (!TakeOrRestoreResultUndoSnapshot(1)) return 0;
    SetUndoState(kResultUndoHeld);
    return 1;
}

void UndoLastResultChange() {
    if (g_resultUndoState != kResultUndoHeld) return;
    // On failure the state is already unavailable and must not be reset to empty; the bounds and
    // the view are refreshed either way.
    if (TakeOrRestoreResultUndoSnapshot(0)) SetUndoState(kResultUndoEmpty);
    ComputeSelectionBounds(true);
    if (PageView* view = CurrentPageView()) view->Invalidate(true);
}

void FreeResultUndoSnapshot() {
    g_resultSnapshot = DrawingSnapshot{};
    SetUndoState(kResultUndoUnavailable);
}

}  // namespace vh::contourcore
