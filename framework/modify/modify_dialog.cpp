/*
 * Runs the dialog entirely from a ModifyDialogSpec, so the control ids and the program's own work
 * come from the caller. OpenModifyDialog routes the messages to ModifyDialogProc, which hands them
 * to Initialise, OnCommand or Close. The handlers share g_modifySelection with the view's mouse
 * tool and find the open dialog through g_modelessDialog. Closing the dialog also ends the mode.
 */
#include "framework/modify/modify_dialog.h"

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_flag_table.h"
#include "framework/app/view_mouse.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/document/drawing_document.h"
#include "framework/modify/modify_tool.h"
#include "framework/modify/move_scale.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_set.h"
#include "framework/modify/selection_state.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"

namespace vh::framework {

namespace {

// The offsets the Move button applies, kept while the dialog is open.
float g_moveBy[2] = {0, 0};

// g_modelessDialog may hold another tool's window, so the kind is checked before the cast and the
// template id after it; anything else gives null.
vh::Dialog* OpenDialog(const ModifyDialogSpec& spec) {
    vh::Window* w = g_modelessDialog;
    if (!w || w->IsDestroyed() || w->Kind() != vh::WindowKind::Dialog) return nullptr;
    auto* dialog = static_cast<vh::Dialog*>(w);
    return dialog->TemplateId() == spec.templateId ? dialog : nullptr;
}

void RefreshSelectAllButton(const ModifyDialogSpec& spec, vh::Window* dialog) {
    vh::EnableDlgItem(dialog, spec.selectAllButton, spec.anyShown());
}

void Initialise(const ModifyDialogSpec& spec, vh::Dialog& dialog) {
    PlaceDialogAtViewRight(&dialog);
    g_moveBy[0] = g_moveBy[1] = 0;
    SetDlgItemFloat(&dialog, spec.moveXField, "%1.5g", g_moveBy[0]);
    SetDlgItemFloat(&dialog, spec.moveYField, "%1.5g", g_moveBy[1]);
    g_modifySelection.selectionExists = 0;
    if (spec.autoFitBox != 0) {
        vh::CheckDlgButton(&dialog, spec.autoFitBox, g_modifySelection.autoFitPage ? 1 : 0);
    } else {
        // The flag is shared with FinishSelectionChange, so a dialog without the check box must
        // clear it, or a value left set would go on refitting the page.
        g_modifySelection.autoFitPage = 0;
    }
    spec.initUndo();
    // Nothing has been changed yet; RefreshModifyUndoButton enables the button later.
    vh::EnableDlgItem(&dialog, spec.undoButton, false);
    RefreshSelectAllButton(spec, &dialog);
}

// Writes the value only when the field holds a valid real, so on false the caller's number is
// untouched.
bool ReadMoveField(const ModifyDialogSpec& spec, vh::Dialog& dialog, int field, float* value) {
    if (!ValidateDialogField(&dialog, field, IsValidReal, kAnyValue, spec.notRealMessage)) return false;
    *value = static_cast<float>(GetDlgItemFloat(&dialog, field));
    return true;
}

void MoveByTypedOffsets(const ModifyDialogSpec& spec, vh::Dialog& dialog) {
    if (!g_modifySelection.selectionExists) return;
    float x = 0, y = 0;
    if (!ReadMoveField(spec, dialog, spec.moveXField, &x) ||
        !ReadMoveField(spec, dialog, spec.moveYField, &y))
        return;
    // Both fields have passed by now, so a bad y offset leaves the stored x as it was and moves
    // nothing.
    g_moveBy[0] = x;
    g_moveBy[1] = y;
    MoveSelectedObjects(x, y);
    FinishSelectionChange(true);
}

void DeleteSelection(const ModifyDialogSpec& spec, vh::Dialog& dialog) {
    // The Delete key in the view posts this command without looking at the selection, so the test
    // belongs here.
    if (!g_modifySelection.selectionExists) return;
    spec.deleteSelected();
    ComputeSelectionBounds(true);
    spec.repaint();
    ActiveDocument().modified = 1;
    RefreshSelectAllButton(spec, &dialog);
}

void UndoChange(const ModifyDialogSpec& spec, vh::Dialog& dialog) {
    // Ctrl+Z in the view posts the command even while the button is disabled, so the undo copy is
    // checked again.
    if (!spec.undoHeld()) return;
    spec.undo();
    RefreshSelectAllButton(spec, &dialog);
}

// The undo copy goes with the dialog, and so does the mode.
void Close(const ModifyDialogSpec& spec, vh::Dialog& dialog) {
    spec.freeUndo();
    // Cleared before the mode ends, because the mode's end handler sends WM_CLOSE to whatever
    // g_modelessDialog holds and would otherwise come back into Close.
    if (g_modelessDialog == &dialog) g_modelessDialog = nullptr;
    vh::EndDialog(&dialog, 0);
    if (g_currentMode != kModeNone) EndModeAndReleaseCapture();
}

// The ids are known only at run time, hence the chain of tests instead of a switch. An autoFitBox
// of 0 means no such control and must not match a command whose id is 0. Returns 1 for a command
// it handled, else 0.
vh::LRESULT OnCommand(const ModifyDialogSpec& spec, vh::Dialog& dialog, int id, vh::LPARAM lParam) {
    if (id == spec.moveButton) {
        MoveByTypedOffsets(spec, dialog);
    } else if (spec.autoFitBox != 0 && id == spec.autoFitBox) {
        g_modifySelection.autoFitPage = vh::IsDlgButtonChecked(&dialog, spec.autoFitBox) ? 1 : 0;
    } else if (id == spec.selectAllButton) {
        SelectAllObjects(true);
    } else if (id == spec.deleteButton) {
        DeleteSelection(spec, dialog);
    } else if (id == spec.undoButton) {
        UndoChange(spec, dialog);
    } else if (id == IDCANCEL) {
        // Posted, so that Close destroys the dialog in a message of its own and not in the middle
        // of this command.
        vh::PostMessage(&dialog, WM_CLOSE);
    } else if (id == kViewToggleNotification) {
        spec.viewToggled(static_cast<int>(lParam));
        // The switched view setting may change whether there is anything left to select.
        RefreshSelectAllButton(spec, &dialog);
    } else {
        return 0;
    }
    return 1;
}

}  // namespace

bool OpenModifyDialog(const ModifyDialogSpec& spec, vh::Window* owner) {
    // The handler keeps a reference to the spec, so the spec must live as long as the dialog.
    vh::Dialog* dialog = vh::CreateDialogParam(
        spec.templateId, owner, [&spec](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) {
            return ModifyDialogProc(spec, d, m, w, l);
        });
    if (!dialog) return false;
    g_modelessDialog = dialog;
    return true;
}

vh::LRESULT ModifyDialogProc(const ModifyDialogSpec& spec, vh::Dialog& dialog, unsigned message,
                             vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Initialise(spec, dialog);
            return 1;
        case WM_COMMAND:
            return OnCommand(spec, dialog, static_cast<int>(vh::LOWORD(wParam)), lParam);
        case WM_CLOSE:
            Close(spec, dialog);
            return 1;
        default:
            return 0;
    }
}

void RefreshModifyUndoButton(const ModifyDialogSpec& spec) {
    if (vh::Dialog* dialog = OpenDialog(spec)) vh::EnableDlgItem(dialog, spec.undoButton, spec.undoHeld());
}

}  // namespace vh::framework
