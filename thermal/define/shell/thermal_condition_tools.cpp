#include "thermal/define/shell/thermal_condition_tools.h"

#include "definecore/attributetools/boundary_selection.h"
#include "definecore/attributetools/tool_dialog.h"
#include "definecore/functions/function_choice_combo.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/initial_condition_tool.h"
#include "definecore/scalarfield/node_condition_tool.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/window.h"
#include "thermal/define/problem/thermal_current_problem.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/shell/thermal_view_flags.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kActionField = 300;
constexpr int kTypeCombo = 302;
constexpr int kFunctionCombo = 303;
constexpr int kModifierCombo = 305;
constexpr int kFunctionLabel = 306;
constexpr int kModifierLabel = 307;
constexpr int kActionLabel = 308;
constexpr int kTypeNameFirst = 320;  // "(none)", "T", "Q", "q"
constexpr int kInitialNone = 370;
constexpr int kInitialTemperature = 371;
constexpr int kMsgNotReal = 1051;
constexpr const char* kValueFormat = "%11.4e";

bool IsSteadyState() {
    return CurrentThermalSettings().analysisKind != kThermalTransient;
}

bool IsEdgeType(int type) {
    return type == kThermalUnitFluxBoundary && !ThermalUnitFluxesOnNodes();
}

void SelectFunction(vh::Window* dialog, int comboId, int number) {
    vh::Control* combo = vh::GetDlgItem(dialog, comboId);
    if (!combo) return;
    const int row = combo->FindStringExact(number == 0 ? "  0" : vh::Format("%3d", number));
    combo->SetCurSel(row >= 0 ? row : 0);
}

void ForceFirstRow(vh::Window* dialog, int comboId) {
    if (vh::Control* combo = vh::GetDlgItem(dialog, comboId)) combo->SetCurSel(0);
}

void ShowZero(vh::Window* dialog) {
    vh::framework::SetDlgItemFloat(dialog, kActionField, kValueFormat, 0.0f);
}

int ChosenType(vh::Window* dialog) {
    vh::Control* combo = vh::GetDlgItem(dialog, kTypeCombo);
    const int row = combo ? combo->CurSel() : 0;
    return row >= 0 && row <= kThermalLargestBoundaryType ? row : 0;
}

void EnablePair(vh::Window* dialog, int field, int label, bool on) {
    vh::EnableDlgItem(dialog, field, on);
    vh::EnableDlgItem(dialog, label, on);
}

void InitBoundaryDialog(vh::Dialog& dialog) {
    vh::framework::PlaceDialogAtViewRight(&dialog);
    ResetBoundaryPick();
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kTypeCombo)) {
        combo->ResetContent();
        for (int i = 0; i <= kThermalLargestBoundaryType; ++i)
            combo->AddString(vh::LoadResString(kTypeNameFirst + i));
    }
    FillFunctionChoiceCombo(&dialog, kFunctionCombo, kThermalBoundaryFunction);
    FillFunctionChoiceCombo(&dialog, kModifierCombo, kThermalModifierFunction);
    vh::framework::SetDlgItemFloat(&dialog, kActionField, kValueFormat, g_lastBoundarySettings.value);
    SelectFunction(&dialog, kModifierCombo, g_lastBoundarySettings.modifier);
    SelectFunction(&dialog, kFunctionCombo, g_lastBoundarySettings.function);
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kTypeCombo))
        combo->SetCurSel(
            g_lastBoundarySettings.type <= kThermalLargestBoundaryType ? g_lastBoundarySettings.type : 0);
    UpdateThermalBoundaryFields(&dialog);
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kTypeCombo)) vh::SetFocus(combo);
}

int BeginThermalBoundaryPick(double x, double y) {
    vh::Window* dialog = g_modelessDialog;
    if (!dialog) return 0;
    if (!vh::framework::ValidateDialogField(dialog, kActionField, vh::framework::IsValidReal,
                                            vh::framework::kAnyValue, kMsgNotReal)) {
        RefuseBoundaryPick();
        return 0;
    }
    if (g_viewWindow) vh::SetCapture(g_viewWindow);
    BoundaryToolSettings& s = g_lastBoundarySettings;
    s.value = static_cast<float>(vh::framework::GetDlgItemFloat(dialog, kActionField));
    s.function = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kFunctionCombo));
    s.modifier = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kModifierCombo));
    s.type = static_cast<std::uint8_t>(ChosenType(dialog));
    s.review = 0;
    s.valid = 1;
    if (IsEdgeType(s.type)) {
        g_currentMode = kModeBoundaryEdges;
        return PickBoundaryEdgeOrStartRectangle(x, y);
    }
    g_currentMode = kModeBoundaryNodes;
    return PickBoundaryNodeOrStartRectangle(x, y);
}

}  // namespace

int ApplyThermalNodeBoundaryCondition() {
    NodeConditionRules rules;
    rules.isUnitFluxKind = [](int kind) { return kind == kThermalUnitFluxBoundary; };
    rules.unitFluxesOnNodes = ThermalUnitFluxesOnNodes();
    rules.takesReview = false;
    rules.takesSecondValue = false;
    return ApplyNodeBoundaryCondition(rules);
}

int ApplyThermalEdgeBoundaryCondition() {
    return ApplyEdgeBoundaryCondition(false);
}

void UpdateThermalBoundaryFields(vh::Window* dialog) {
    const bool steady = IsSteadyState();
    if (steady) ForceFirstRow(dialog, kFunctionCombo);
    EnablePair(dialog, kFunctionCombo, kFunctionLabel, !steady);
    const int function = ChosenFunctionNumber(dialog, kFunctionCombo);
    vh::Control* typeCombo = vh::GetDlgItem(dialog, kTypeCombo);
    int type = ChosenType(dialog);
    if (function != 0) {
        // A boundary function tells its own type.
        const FunctionRecord* f = g_functionTables[kThermalBoundaryFunction - 1].Find(function);
        type = f && f->boundaryType <= kThermalLargestBoundaryType ? f->boundaryType : 0;
        if (typeCombo) typeCombo->SetCurSel(type);
    }
    vh::EnableDlgItem(dialog, kTypeCombo, function == 0);
    const bool modifier = !steady && type != kThermalNoBoundary;
    if (!modifier) ForceFirstRow(dialog, kModifierCombo);
    EnablePair(dialog, kModifierCombo, kModifierLabel, modifier);
    const bool action = function == 0 && type != kThermalNoBoundary;
    if (!action) ShowZero(dialog);
    EnablePair(dialog, kActionField, kActionLabel, action);
    if (g_currentMode == kModeBoundaryNodes || g_currentMode == kModeBoundaryEdges) {
        const int mode = IsEdgeType(type) ? kModeBoundaryEdges : kModeBoundaryNodes;
        if (mode != g_currentMode) {
            g_currentMode = mode;
            ResetBoundaryPick();
        }
    }
}

vh::LRESULT ThermalBoundaryDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitBoundaryDialog(dialog);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    if (id == IDCANCEL) {
        // Closing the dialog ends the tool, which closes the dialog.
        EndModeAndReleaseCapture();
        return 1;
    }
    if (vh::HIWORD(wParam) != CBN_SELCHANGE) return 1;
    if (id == kTypeCombo) ShowZero(&dialog);
    // Function 0 leaves no boundary until a type is chosen.
    if (id == kFunctionCombo && ChosenFunctionNumber(&dialog, kFunctionCombo) == 0)
        ForceFirstRow(&dialog, kTypeCombo);
    UpdateThermalBoundaryFields(&dialog);
    return 1;
}

void ChooseThermalBoundaryTool() {
    // While the tool runs its command only ends it.
    if (g_currentMode == kModeBoundaryNodes || g_currentMode == kModeBoundaryEdges) {
        EndModeAndReleaseCapture();
        return;
    }
    const int shown[] = {kViewNodes, kViewBoundaryConditions};
    const int mode = IsEdgeType(g_lastBoundarySettings.type) ? kModeBoundaryEdges : kModeBoundaryNodes;
    if (!ChooseToolMode(mode, shown, 2)) return;
    ResetBoundaryPick();
    g_modelessDialog = vh::CreateDialogParam(kDrawBoundaryDialog, g_frameWindow, ThermalBoundaryDlgProc);
}

void ChooseThermalInitialConditionTool() {
    ChooseInitialConditionsTool({kInitialNone, kInitialTemperature}, kViewNodes, kViewInitialConditions);
}

BoundaryPickHooks ThermalConditionPickHooks() {
    BoundaryPickHooks hooks;
    hooks.beginPick = [](double x, double y) {
        if (g_currentMode == kModeInitialConditions) return BeginInitialConditionPick(g_modelessDialog, x, y);
        return BeginThermalBoundaryPick(x, y);
    };
    hooks.applyNodeCondition = [] {
        if (g_currentMode == kModeInitialConditions)
            ApplyInitialCondition();
        else
            ApplyThermalNodeBoundaryCondition();
    };
    hooks.applySideCondition = [] { ApplyThermalEdgeBoundaryCondition(); };
    hooks.closeDialog = CloseToolDialog;
    return hooks;
}

}  // namespace vh::thermal
