#include "contourcore/modify/result_modify_dialog.h"

#include "contourcore/modify/result_undo_snapshot.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_flag_table.h"
#include "framework/app/view_mouse.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/document/drawing_document.h"
#include "framework/modify/drawing_object_delete.h"
#include "framework/modify/modify_tool.h"
#include "framework/modify/move_scale.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_set.h"
#include "framework/modify/selection_state.h"
#include "framework/page/view_surface.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kMsgNotReal = 1066;  // "Data value must be a valid floating point number."

// The offsets the Move button applies, kept while the dialog is open.
float g_moveBy[2] = {0, 0};

vh::Dialog* OpenDialog() {
    vh::Window* w = g_modelessDialog;
    if (!w || w->IsDestroyed() || w->Kind() != vh::WindowKind::Dialog) return nullptr;
    auto* dialog = static_cast<vh::Dialog*>(w);
    return dialog->TemplateId() == kResultModifyDialog ? dialog : nullptr;
}

void RefreshSelectAllButton(vh::Window* dialog) {
    vh::EnableDlgItem(dialog, kResultModifySelectAll, AnyObjectsShown());
}

void Repaint() {
    if (PageView* view = CurrentPageView()) view->Invalidate(true);
}

void Initialise(vh::Dialog& dialog) {
    PlaceDialogAtViewRight(&dialog);
    g_moveBy[0] = g_moveBy[1] = 0;
    SetDlgItemFloat(&dialog, kResultModifyMoveX, "%1.5g", g_moveBy[0]);
    SetDlgItemFloat(&dialog, kResultModifyMoveY, "%1.5g", g_moveBy[1]);
    g_modifySelection.selectionExists = 0;
    // A CONTOUR drawing keeps its page when objects move: the page is the results'.
    g_modifySelection.autoFitPage = 0;
    InitResultUndoSnapshot();
    vh::EnableDlgItem(&dialog, kResultModifyUndo, false);
    RefreshSelectAllButton(&dialog);
}

bool ReadMoveField(vh::Dialog& dialog, int field, float* value) {
    if (!ValidateDialogField(&dialog, field, IsValidReal, kAnyValue, kMsgNotReal)) return false;
    *value = static_cast<float>(GetDlgItemFloat(&dialog, field));
    return true;
}

void MoveByTypedOffsets(vh::Dialog& dialog) {
    if (!g_modifySelection.selectionExists) return;
    float x = 0, y = 0;
    if (!ReadMoveField(dialog, kResultModifyMoveX, &x) || !ReadMoveField(dialog, kResultModifyMoveY, &y))
        return;
    g_moveBy[0] = x;
    g_moveBy[1] = y;
    MoveSelectedObjects(x, y);
    FinishSelectionChange(true);
}

void DeleteSelection(vh::Dialog& dialog) {
    if (!g_modifySelection.selectionExists) return;
    DeleteSelectedResultObjects();
    ComputeSelectionBounds(true);
    Repaint();
    ActiveDocument().modified = 1;
    RefreshSelectAllButton(&dialog);
}

void UndoChange(vh::Dialog& dialog) {
    if (g_resultUndoState != kResultUndoHeld) return;
    UndoLastResultChange();
    RefreshSelectAllButton(&dialog);
}

// A view toggle: the objects of a kind the view no longer shows are deselected.
void OnViewToggled(vh::Dialog& dialog) {
    // One flag shows every sketch kind: its first kind stands for all.
    struct Shown {
        int kind;
        int kinds;
    };
    for (const Shown s : {Shown{kKindSketchLine, kKindSketch}, Shown{kKindAxes, kKindAxes},
                          Shown{kKindPicture, kKindPicture}}) {
        if (!KindShown(s.kind)) SelectAllOfKinds(s.kinds, 0, true);
    }
    RefreshSelectAllButton(&dialog);
}

// The copy goes with the dialog, and so does the mode.
void Close(vh::Dialog& dialog) {
    FreeResultUndoSnapshot();
    if (g_modelessDialog == &dialog) g_modelessDialog = nullptr;
    vh::EndDialog(&dialog, 0);
    if (g_currentMode != kModeNone) EndModeAndReleaseCapture();
}

vh::LRESULT OnCommand(vh::Dialog& dialog, int id) {
    switch (id) {
        case kResultModifyMove:
            MoveByTypedOffsets(dialog);
            return 1;
        case kResultModifySelectAll:
            SelectAllObjects(true);
            return 1;
        case kResultModifyDelete:
            DeleteSelection(dialog);
            return 1;
        case kResultModifyUndo:
            UndoChange(dialog);
            return 1;
        case IDCANCEL:
            vh::PostMessage(&dialog, WM_CLOSE);
            return 1;
        case kViewToggleNotification:
            OnViewToggled(dialog);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

void DeleteSelectedResultObjects() {
    const int cursor = g_viewCursor;
    SetViewCursor(IDC_WAIT);
    TakeResultUndoSnapshot();
    DeleteSelectedPictures();
    DeleteSelectedDrawingObjects();
    SetViewCursor(cursor);
}

bool OpenResultModifyDialog() {
    vh::Dialog* dialog = vh::CreateDialogParam(kResultModifyDialog, g_viewWindow, ResultModifyDialogProc);
    if (!dialog) return false;
    g_modelessDialog = dialog;
    return true;
}

vh::LRESULT ResultModifyDialogProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            Initialise(dialog);
            return 1;
        case WM_COMMAND:
            return OnCommand(dialog, static_cast<int>(vh::LOWORD(wParam)));
        case WM_CLOSE:
            Close(dialog);
            return 1;
        default:
            return 0;
    }
}

void RefreshResultUndoButton() {
    if (vh::Dialog* dialog = OpenDialog())
        vh::EnableDlgItem(dialog, kResultModifyUndo, g_resultUndoState == kResultUndoHeld);
}

}  // namespace vh::contourcore
