#include "definecore/scalarfield/initial_condition_tool.h"

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/attributetools/boundary_pick_tool.h"
#include "definecore/attributetools/boundary_selection.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/string_table.h"
#include "platform/ui/window.h"

namespace vh::definecore {

InitialConditionSettings g_lastInitialCondition;

namespace {

constexpr int kActionField = 300;
constexpr int kTypeCombo = 302;
constexpr int kActionLabel = 308;
constexpr int kMsgNotReal = 1051;
constexpr const char* kValueFormat = "%11.4e";

InitialConditionNames g_names;

bool IsMarkedInitialNode(std::int32_t number) {
    const NodeRecord* n = g_nodes.Find(number);
    return n && n->mark != 0;
}

int ChosenType(vh::Window* dialog) {
    vh::Control* combo = vh::GetDlgItem(dialog, kTypeCombo);
    const int row = combo ? combo->CurSel() : 0;
    return row == 1 ? 1 : 0;
}

void EnableAction(vh::Window* dialog, bool on) {
    vh::EnableDlgItem(dialog, kActionField, on);
    vh::EnableDlgItem(dialog, kActionLabel, on);
}

void InitDialog(vh::Dialog& dialog) {
    vh::framework::PlaceDialogAtViewRight(&dialog);
    ResetBoundaryPick();
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kTypeCombo)) {
        combo->ResetContent();
        combo->AddString(vh::LoadResString(g_names.none));
        combo->AddString(vh::LoadResString(g_names.kind));
        combo->SetCurSel(g_lastInitialCondition.type == 1 ? 1 : 0);
    }
    vh::framework::SetDlgItemFloat(&dialog, kActionField, kValueFormat, g_lastInitialCondition.action);
    const bool on = g_lastInitialCondition.type != 0;
    EnableAction(&dialog, on);
    if (vh::Control* field = vh::GetDlgItem(&dialog, kActionField); field && on) vh::SetFocus(field);
}

}  // namespace

void ResetInitialConditionSettings() {
    g_lastInitialCondition = InitialConditionSettings{};
}

int ApplyInitialCondition() {
    int set = 0;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        for (std::int32_t number : e.nodes) {
            if (!IsMarkedInitialNode(number)) continue;
            ScalarNodeFields& fields = ScalarFields(g_nodes.Slot(number));
            fields.concentration = g_lastInitialCondition.action;
            fields.initialType = g_lastInitialCondition.type;
            ++set;
        }
    }
    if (set > 0) {
        RepaintDrawing();
        g_modified = 1;
    }
    return set;
}

int BeginInitialConditionPick(vh::Window* dialog, double x, double y) {
    if (!dialog) return 0;
    if (!vh::framework::ValidateDialogField(dialog, kActionField, vh::framework::IsValidReal,
                                            vh::framework::kAnyValue, kMsgNotReal)) {
        RefuseBoundaryPick();
        return 0;
    }
    if (g_viewWindow) vh::SetCapture(g_viewWindow);
    g_lastInitialCondition.action = static_cast<float>(vh::framework::GetDlgItemFloat(dialog, kActionField));
    g_lastInitialCondition.type = static_cast<std::uint8_t>(ChosenType(dialog));
    g_currentMode = kModeInitialConditions;
    return PickBoundaryNodeOrStartRectangle(x, y);
}

vh::LRESULT InitialConditionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitDialog(dialog);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    if (id == IDCANCEL) {
        // Closing the dialog ends the tool, which closes the dialog.
        EndModeAndReleaseCapture();
        return 1;
    }
    if (id == kTypeCombo && vh::HIWORD(wParam) == CBN_SELCHANGE) {
        // A new type starts from no value.
        g_lastInitialCondition.action = 0;
        vh::framework::SetDlgItemFloat(&dialog, kActionField, kValueFormat, 0.0f);
        EnableAction(&dialog, ChosenType(&dialog) != 0);
    }
    return 1;
}

void ChooseInitialConditionsTool(const InitialConditionNames& names, int nodesFlag, int symbolsFlag) {
    g_names = names;
    const int shown[] = {nodesFlag, symbolsFlag};
    if (!ChooseToolMode(kModeInitialConditions, shown, 2)) return;
    ResetBoundaryPick();
    g_modelessDialog =
        vh::CreateDialogParam(kInitialConditionsDialog, g_frameWindow, InitialConditionsDlgProc);
}

}  // namespace vh::definecore
