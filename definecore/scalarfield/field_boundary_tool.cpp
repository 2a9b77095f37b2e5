/*
 * Runs the dialogs of the condition tools and turns a press in the view into a pick of nodes or
 * sides. ChooseFieldBoundaryTool starts the mode and its modeless dialog, whose messages go
 * through FieldBoundaryDialogMessage to the shared ConditionToolDialogMessage. A press then
 * reaches BeginFieldBoundaryPick, which reads the open dialog into g_lastBoundarySettings and
 * starts the pick. The current mode, the open dialog and those last settings are globals shared by
 * the steps, and the settings also decide how the tool opens next time.
 */
#include "definecore/scalarfield/field_boundary_tool.h"

#include <cstdint>
#include <utility>

#include "definecore/attributetools/boundary_selection.h"
#include "definecore/attributetools/tool_dialog.h"
#include "definecore/functions/function_choice_combo.h"
#include "definecore/scalarfield/initial_condition_tool.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kMsgValueNotReal = 1051;
constexpr const char* kBoundaryValueFormat = "%11.4e";

// Node mode and side mode are one tool to the user, so code that asks whether it is running must
// test both.
bool BoundaryModeCurrent() {
    return g_currentMode == kModeBoundaryNodes || g_currentMode == kModeBoundaryEdges;
}

}  // namespace

vh::LRESULT ConditionToolDialogMessage(const ConditionToolDialog& tool, vh::Dialog& dialog, unsigned message,
                                       vh::WPARAM wParam) {
    if (message == WM_INITDIALOG) {
        PlaceDialogAtViewRight(&dialog);
        if (tool.picksNodes) ResetBoundaryPick();
        if (tool.init) tool.init(dialog);
        // By the Win32 convention, 0 from WM_INITDIALOG keeps the focus that `init` has set, such
        // as the one on the type combo.
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    if (id == IDCANCEL) {
        if (tool.cancelled) tool.cancelled(dialog);
        // Closing the dialog ends the tool, which closes the dialog.
        EndModeAndReleaseCapture();
        return 1;
    }
    // The high word is the notification and the low word the control. Any other command is
    // reported as handled without further action.
    if (vh::HIWORD(wParam) == CBN_SELCHANGE && tool.selectionChanged) tool.selectionChanged(dialog, id);
    return 1;
}

bool StartConditionTool(int mode, const int* shownFlags, int flagCount, int dialogTemplate,
                        vh::DialogProc procedure, bool picksNodes) {
    // While the tool runs its command only ends it.
    if (!ChooseToolMode(mode, shownFlags, flagCount)) return false;
    if (picksNodes) ResetBoundaryPick();
    // The dialog is kept in the global because a later press in the view reads its fields from
    // there.
    g_modelessDialog = vh::CreateDialogParam(dialogTemplate, g_frameWindow, std::move(procedure));
    return true;
}

void ForceFirstRow(vh::Window* dialog, int comboId) {
    if (vh::Control* combo = vh::GetDlgItem(dialog, comboId)) combo->SetCurSel(0);
}

void ShowZeroValue(vh::Window* dialog) {
    SetDlgItemFloat(dialog, kBoundaryValueField, kBoundaryValueFormat, 0.0f);
}

// With `largest` 3, rows 0 to 3 are returned as they are, while row 4, no selection (-1) or a
// missing combo gives 0.
int ChosenComboRow(vh::Window* dialog, int comboId, int largest) {
    vh::Control* combo = vh::GetDlgItem(dialog, comboId);
    const int row = combo ? combo->CurSel() : 0;
    return row >= 0 && row <= largest ? row : 0;
}

void EnableFieldAndLabel(vh::Window* dialog, int field, int label, bool on) {
    vh::EnableDlgItem(dialog, field, on);
    vh::EnableDlgItem(dialog, label, on);
}

void FollowBoundaryTypeMode(const FieldBoundaryTool& tool, int type) {
    if (!BoundaryModeCurrent()) return;
    const int mode = tool.isEdgeType(type) ? kModeBoundaryEdges : kModeBoundaryNodes;
    // The mode is assigned directly, so the dialog stays open while it changes. A half-made pick
    // of nodes means nothing for sides and the reverse, so it is dropped, but only when the mode
    // really changes.
    if (mode != g_currentMode) {
        g_currentMode = mode;
        ResetBoundaryPick();
    }
}

vh::LRESULT FieldBoundaryDialogMessage(const FieldBoundaryTool& tool, vh::Dialog& dialog, unsigned message,
                                       vh::WPARAM wParam) {
    ConditionToolDialog messages;
    // The product fills the combos first so that there are rows to select from, and its controls
    // are updated last so that they follow the settings just shown.
    messages.init = [&tool](vh::Dialog& d) {
        tool.fillControls(d);
        SetDlgItemFloat(&d, kBoundaryValueField, kBoundaryValueFormat, g_lastBoundarySettings.value);
        SelectFunctionRow(&d, kBoundaryFunctionCombo, g_lastBoundarySettings.function);
        tool.updateControls(&d);
        if (vh::Control* combo = vh::GetDlgItem(&d, kBoundaryTypeCombo)) vh::SetFocus(combo);
    };
    // The order matters: function 0 may force the type back to its first row, and updateControls
    // has to see that final choice.
    messages.selectionChanged = [&tool](vh::Dialog& d, int id) {
        if (id == kBoundaryTypeCombo) ShowZeroValue(&d);
        // Function 0 leaves no boundary until a type is chosen.
        if (id == kBoundaryFunctionCombo && ChosenFunctionNumber(&d, kBoundaryFunctionCombo) == 0)
            ForceFirstRow(&d, kBoundaryTypeCombo);
        tool.updateControls(&d);
    };
    return ConditionToolDialogMessage(messages, dialog, message, wParam);
}

int BeginFieldBoundaryPick(const FieldBoundaryTool& tool, double x, double y) {
    vh::Window* dialog = g_modelessDialog;
    if (!dialog) return 0;
    // Checked before the capture is taken and before any setting is written, so a refused press
    // holds no capture and leaves the last settings as they were.
    if (!ValidateDialogField(dialog, kBoundaryValueField, IsValidReal, kAnyValue, kMsgValueNotReal)) {
        RefuseBoundaryPick();
        return 0;
    }
    if (g_viewWindow) vh::SetCapture(g_viewWindow);
    BoundaryToolSettings& s = g_lastBoundarySettings;
    s.value = static_cast<float>(GetDlgItemFloat(dialog, kBoundaryValueField));
    s.function = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kBoundaryFunctionCombo));
    // Must come before the isEdgeType test, because it supplies the type. It also runs after the
    // value and function are stored, so the product can still adjust them.
    tool.readChoice(dialog, s);
    s.valid = 1;
    if (tool.isEdgeType(s.type)) {
        g_currentMode = kModeBoundaryEdges;
        return PickBoundaryEdgeOrStartRectangle(x, y);
    }
    g_currentMode = kModeBoundaryNodes;
    return PickBoundaryNodeOrStartRectangle(x, y);
}

void ChooseFieldBoundaryTool(const FieldBoundaryTool& tool) {
    // While the tool runs its command only ends it, whichever of its two modes the type has it in.
    if (BoundaryModeCurrent()) {
        // StartConditionTool is given a single mode, so the other one has to be caught here;
        // otherwise the command would start the tool again instead of ending it.
        EndModeAndReleaseCapture();
        return;
    }
    const int shown[] = {tool.nodesFlag, tool.conditionsFlag};
    // The mode follows the type last used, so the dialog opens with a matching mode.
    const int mode = tool.isEdgeType(g_lastBoundarySettings.type) ? kModeBoundaryEdges : kModeBoundaryNodes;
    StartConditionTool(mode, shown, 2, tool.dialog,
                       [&tool](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
                           return FieldBoundaryDialogMessage(tool, dialog, message, wParam);
                       });
}

// Boundary and initial conditions share one set of hooks, which look at the current mode at the
// time of each call. The function pointers are copied into the hooks and called without a null
// test, so all three must be given.
BoundaryPickHooks FieldConditionPickHooks(int (*beginBoundaryPick)(double x, double y),
                                          int (*applyNodeCondition)(), int (*applySideCondition)()) {
    BoundaryPickHooks hooks;
    hooks.beginPick = [beginBoundaryPick](double x, double y) {
        if (g_currentMode == kModeInitialConditions) return BeginInitialConditionPick(g_modelessDialog, x, y);
        return beginBoundaryPick(x, y);
    };
    hooks.applyNodeCondition = [applyNodeCondition] {
        if (g_currentMode == kModeInitialConditions)
            ApplyInitialCondition();
        else
            applyNodeCondition();
    };
    // Sides are passed on without a mode test, since the initial-condition branch exists for nodes
    // alone.
    hooks.applySideCondition = [applySideCondition] { applySideCondition(); };
    hooks.closeDialog = CloseToolDialog;
    return hooks;
}

}  // namespace vh::definecore
