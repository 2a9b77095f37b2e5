#include "definecore/meshedit/modify_objects_dialog.h"

#include "definecore/app/define_view_flags.h"
#include "definecore/app/visible_objects.h"
#include "definecore/attributes/drawing_repaint.h"
#include "definecore/meshedit/object_delete.h"
#include "definecore/meshedit/undo_snapshot.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/further_object_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/modify/modify_tool.h"
#include "framework/modify/move_scale.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_set.h"
#include "framework/modify/selection_state.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"

namespace vh::definecore {

namespace {

constexpr int kMsgNotReal = 1051;  // "Data value must be a valid floating point number."

// The offsets the Move button applies, kept while the dialog is open.
float g_moveBy[2] = {0, 0};

// The view toggles the dialog hears of, and the kinds that hiding them deselects.
struct ToggleKind {
    int command;
    int kinds;
};
constexpr ToggleKind kToggleKinds[] = {
    {269, kKindNode},        {271, kKindElement}, {273, kKindPole},
    {275, kKindFluxSection}, {276, kKindSketch},  {277, kKindAxes},
};

// The product's flag that shows the kinds of a toggle.
int FlagOfKinds(int kinds) {
    const DefineViewFlagNumbers f = ViewFlagNumbers();
    const vh::framework::SharedObjectFlags shared = ActiveDefineTraits().ViewFlags().SharedObjects();
    switch (kinds) {
        case kKindNode:
            return f.nodes;
        case kKindElement:
            return f.elements;
        case kKindPole:
            return f.infiniteElements;
        case kKindFluxSection:
            return f.fluxSections;
        case kKindSketch:
            return shared.sketchObjects;
        case kKindAxes:
            return shared.axes;
        default:
            return FurtherKindFlag(kinds);
    }
}

vh::Dialog* OpenDialog() {
    vh::Window* w = g_modelessDialog;
    if (!w || w->IsDestroyed() || w->Kind() != vh::WindowKind::Dialog) return nullptr;
    auto* dialog = static_cast<vh::Dialog*>(w);
    return dialog->TemplateId() == kModifyObjectsDialog ? dialog : nullptr;
}

void RefreshSelectAllButton(vh::Window* dialog) {
    vh::EnableDlgItem(dialog, kSelectAllButton, AnyVisibleObjects());
}

void Initialise(vh::Dialog& dialog) {
    vh::framework::PlaceDialogAtViewRight(&dialog);
    g_moveBy[0] = g_moveBy[1] = 0;
    vh::framework::SetDlgItemFloat(&dialog, kModifyMoveXField, "%1.5g", g_moveBy[0]);
    vh::framework::SetDlgItemFloat(&dialog, kModifyMoveYField, "%1.5g", g_moveBy[1]);
    g_modifySelection.selectionExists = 0;
    vh::CheckDlgButton(&dialog, kModifyAutoFitBox, g_modifySelection.autoFitPage ? 1 : 0);
    InitUndoSnapshot();
    vh::EnableDlgItem(&dialog, kModifyUndoButton, false);
    RefreshSelectAllButton(&dialog);
}

bool ReadMoveField(vh::Dialog& dialog, int field, float* value) {
    if (!vh::framework::ValidateDialogField(&dialog, field, vh::framework::IsValidReal,
                                            vh::framework::kAnyValue, kMsgNotReal))
        return false;
    *value = static_cast<float>(vh::framework::GetDlgItemFloat(&dialog, field));
    return true;
}

void MoveByTypedOffsets(vh::Dialog& dialog) {
    if (!g_modifySelection.selectionExists) return;
    float x = 0, y = 0;
    if (!ReadMoveField(dialog, kModifyMoveXField, &x) || !ReadMoveField(dialog, kModifyMoveYField, &y))
        return;
    g_moveBy[0] = x;
    g_moveBy[1] = y;
    MoveSelectedObjects(x, y);
    FinishSelectionChange(true);
}

void DeleteSelection(vh::Dialog& dialog) {
    if (!g_modifySelection.selectionExists) return;
    DeleteSelectedObjects();
    ComputeSelectionBounds(true);
    RepaintDrawing();
    g_modified = 1;
    RefreshSelectAllButton(&dialog);
}

void UndoChange(vh::Dialog& dialog) {
    const int cursor = g_viewCursor;
    SetViewCursor(IDC_WAIT);
    if (g_undoState == kUndoHeld) {
        UndoLastChange();
        RefreshSelectAllButton(&dialog);
    }
    SetViewCursor(cursor);
}

// A view setting was switched: objects the view no longer shows are deselected.
void OnViewToggled(vh::Dialog& dialog, int command) {
    for (const ToggleKind& t : kToggleKinds) {
        if (t.command == command && !ViewFlagShown(FlagOfKinds(t.kinds))) SelectObjectsOfKind(t.kinds, 0);
    }
    for (const FurtherObjectKind& k : ActiveFurtherTables().kinds) {
        if (k.toggleCommand == command && !ViewFlagShown(k.viewFlag)) SelectObjectsOfKind(k.kind, 0);
    }
    RefreshSelectAllButton(&dialog);
}

// The snapshot goes with the dialog, and so does the mode.
void Close(vh::Dialog& dialog) {
    FreeUndoSnapshot();
    if (g_modelessDialog == &dialog) g_modelessDialog = nullptr;
    vh::EndDialog(&dialog, 0);
    if (g_currentMode != kModeNone) EndModeAndReleaseCapture();
}

vh::LRESULT OnCommand(vh::Dialog& dialog, int id, vh::LPARAM lParam) {
    switch (id) {
        case kModifyMoveButton:
            MoveByTypedOffsets(dialog);
            return 1;
        case kModifyAutoFitBox:
            g_modifySelection.autoFitPage = vh::IsDlgButtonChecked(&dialog, kModifyAutoFitBox) ? 1 : 0;
            return 1;
        case kSelectAllButton:
            SelectAllObjects(true);
            return 1;
        case kModifyDeleteButton:
            DeleteSelection(dialog);
            return 1;
        case kModifyUndoButton:
            UndoChange(dialog);
            return 1;
        case IDCANCEL:
            vh::PostMessage(&dialog, WM_CLOSE);
            return 1;
        case kViewToggleNotification:
            OnViewToggled(dialog, static_cast<int>(lParam));
            return 1;
        default:
            return 0;
    }
}

}  // namespace

bool OpenModifyObjectsDialog() {
    vh::Dialog* dialog = vh::CreateDialogParam(kModifyObjectsDialog, g_frameWindow, ModifyObjectsDialogProc);
    if (!dialog) return false;
    g_modelessDialog = dialog;
    return true;
}

vh::LRESULT ModifyObjectsDialogProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                    vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Initialise(dialog);
            return 1;
        case WM_COMMAND:
            return OnCommand(dialog, static_cast<int>(vh::LOWORD(wParam)), lParam);
        case WM_CLOSE:
            Close(dialog);
            return 1;
        default:
            return 0;
    }
}

void RefreshUndoButton() {
    if (vh::Dialog* dialog = OpenDialog())
        vh::EnableDlgItem(dialog, kModifyUndoButton, g_undoState == kUndoHeld);
}

}  // namespace vh::definecore
