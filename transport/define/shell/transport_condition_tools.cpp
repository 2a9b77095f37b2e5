#include "transport/define/shell/transport_condition_tools.h"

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
#include "transport/define/problem/transport_current_problem.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/shell/transport_modes.h"
#include "transport/define/shell/transport_view_flags.h"
#include "transport/files/transport_data_layout.h"

using namespace vh::definecore;

namespace vh::transport {

namespace {

constexpr int kActionField = 300;
constexpr int kTypeCombo = 302;
constexpr int kFunctionCombo = 303;
constexpr int kReviewCombo = 305;
constexpr int kFunctionLabel = 306;
constexpr int kReviewLabel = 307;
constexpr int kActionLabel = 308;
constexpr int kTypeNameFirst = 320;  // "(none)", "C", "Qm", "qm", "Cs", ...
constexpr int kReviewNameFirst = 340;
constexpr int kInitialNone = 370;
constexpr int kInitialConcentration = 371;
constexpr int kMsgNotReal = 1051;
// The types the Type list offers; 7 to 9 come with their functions only.
constexpr int kLargestListedType = kTransportSourceConcentration;
constexpr const char* kValueFormat = "%11.4e";

bool IsEdgeType(int type) {
    return type == kTransportUnitMassFlux && !TransportUnitFluxesOnNodes();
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

int ChosenRow(vh::Window* dialog, int comboId, int largest) {
    vh::Control* combo = vh::GetDlgItem(dialog, comboId);
    const int row = combo ? combo->CurSel() : 0;
    return row >= 0 && row <= largest ? row : 0;
}

// The type a function gives the node: its kind; the Type list shows C for the C kinds.
int ListRowOfType(int type) {
    return type > kLargestListedType ? kTransportConcentration : type;
}

int ChosenType(vh::Window* dialog) {
    const int function = ChosenFunctionNumber(dialog, kFunctionCombo);
    if (function != 0) {
        const FunctionRecord* f = g_functionTables[kTransportBoundaryFunction - 1].Find(function);
        return f && IsTransportBoundaryFunctionKind(f->boundaryType) ? f->boundaryType : 0;
    }
    return ChosenRow(dialog, kTypeCombo, kLargestListedType);
}

void EnablePair(vh::Window* dialog, int field, int label, bool on) {
    vh::EnableDlgItem(dialog, field, on);
    vh::EnableDlgItem(dialog, label, on);
}

void UpdateTransportBoundaryFields(vh::Window* dialog) {
    const int type = ChosenType(dialog);
    const int function = ChosenFunctionNumber(dialog, kFunctionCombo);
    if (function != 0) {
        if (vh::Control* combo = vh::GetDlgItem(dialog, kTypeCombo)) combo->SetCurSel(ListRowOfType(type));
    }
    vh::EnableDlgItem(dialog, kTypeCombo, function == 0);
    const bool review = TransportTypeTakesExitReview(type);
    if (!review) ForceFirstRow(dialog, kReviewCombo);
    EnablePair(dialog, kReviewCombo, kReviewLabel, review);
    const bool action = function == 0 && type != kTransportNoBoundary;
    if (!action) ShowZero(dialog);
    EnablePair(dialog, kActionField, kActionLabel, action);
    EnablePair(dialog, kFunctionCombo, kFunctionLabel, true);
    if (g_currentMode == kModeBoundaryNodes || g_currentMode == kModeBoundaryEdges) {
        const int mode = IsEdgeType(type) ? kModeBoundaryEdges : kModeBoundaryNodes;
        if (mode != g_currentMode) {
            g_currentMode = mode;
            ResetBoundaryPick();
        }
    }
}

void InitBoundaryDialog(vh::Dialog& dialog) {
    vh::framework::PlaceDialogAtViewRight(&dialog);
    ResetBoundaryPick();
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kTypeCombo)) {
        combo->ResetContent();
        for (int i = 0; i <= kLargestListedType; ++i) combo->AddString(vh::LoadResString(kTypeNameFirst + i));
    }
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kReviewCombo)) {
        combo->ResetContent();
        for (int i = 0; i <= kTransportLargestExitReview; ++i)
            combo->AddString(vh::LoadResString(kReviewNameFirst + i));
        combo->SetCurSel(
            g_lastBoundarySettings.review <= kTransportLargestExitReview ? g_lastBoundarySettings.review : 0);
    }
    FillFunctionChoiceCombo(&dialog, kFunctionCombo, kTransportBoundaryFunction);
    vh::framework::SetDlgItemFloat(&dialog, kActionField, kValueFormat, g_lastBoundarySettings.value);
    SelectFunction(&dialog, kFunctionCombo, g_lastBoundarySettings.function);
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kTypeCombo))
        combo->SetCurSel(ListRowOfType(g_lastBoundarySettings.type));
    UpdateTransportBoundaryFields(&dialog);
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kTypeCombo)) vh::SetFocus(combo);
}

int BeginTransportBoundaryPick(double x, double y) {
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
    s.modifier = 0;
    s.type = static_cast<std::uint8_t>(ChosenType(dialog));
    s.review = static_cast<std::uint8_t>(TransportTypeTakesExitReview(s.type)
                                             ? ChosenRow(dialog, kReviewCombo, kTransportLargestExitReview)
                                             : 0);
    s.valid = 1;
    if (IsEdgeType(s.type)) {
        g_currentMode = kModeBoundaryEdges;
        return PickBoundaryEdgeOrStartRectangle(x, y);
    }
    g_currentMode = kModeBoundaryNodes;
    return PickBoundaryNodeOrStartRectangle(x, y);
}

vh::LRESULT TransportBoundaryDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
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
    UpdateTransportBoundaryFields(&dialog);
    return 1;
}

}  // namespace

int ApplyTransportNodeBoundaryCondition() {
    NodeConditionRules rules;
    rules.isUnitFluxKind = [](int kind) { return kind == kTransportUnitMassFlux; };
    rules.unitFluxesOnNodes = TransportUnitFluxesOnNodes();
    rules.takesReview = true;
    // The second value is the node's initial concentration.
    rules.takesSecondValue = false;
    return ApplyNodeBoundaryCondition(rules);
}

int ApplyTransportEdgeBoundaryCondition() {
    return ApplyEdgeBoundaryCondition(false);
}

void ChooseTransportBoundaryTool() {
    // While the tool runs its command only ends it.
    if (g_currentMode == kModeBoundaryNodes || g_currentMode == kModeBoundaryEdges) {
        EndModeAndReleaseCapture();
        return;
    }
    const int shown[] = {kViewNodes, kViewBoundaryConditions};
    const int mode = IsEdgeType(g_lastBoundarySettings.type) ? kModeBoundaryEdges : kModeBoundaryNodes;
    if (!ChooseToolMode(mode, shown, 2)) return;
    ResetBoundaryPick();
    g_modelessDialog = vh::CreateDialogParam(kDrawBoundaryDialog, g_frameWindow, TransportBoundaryDlgProc);
}

void ChooseTransportInitialConditionTool() {
    ChooseInitialConditionsTool({kInitialNone, kInitialConcentration}, kViewNodes, kViewInitialConditions);
}

BoundaryPickHooks TransportConditionPickHooks() {
    BoundaryPickHooks hooks;
    hooks.beginPick = [](double x, double y) {
        if (g_currentMode == kModeInitialConditions) return BeginInitialConditionPick(g_modelessDialog, x, y);
        return BeginTransportBoundaryPick(x, y);
    };
    hooks.applyNodeCondition = [] {
        if (g_currentMode == kModeInitialConditions)
            ApplyInitialCondition();
        else
            ApplyTransportNodeBoundaryCondition();
    };
    hooks.applySideCondition = [] { ApplyTransportEdgeBoundaryCondition(); };
    hooks.closeDialog = CloseToolDialog;
    return hooks;
}

}  // namespace vh::transport
