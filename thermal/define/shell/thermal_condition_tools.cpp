/*
 * Fits the shared boundary-condition and initial-condition tools to the thermal problem. One
 * constant table hands the shared tool the dialog id, the view flags and the callbacks that fill
 * the controls, update them and read the choice. Presses and marked nodes take another path,
 * through the hooks returned at the end, which lead to the pick and to the node or edge apply
 * function. The dialog's behaviour and the split between node and side conditions depend on the
 * settings of the current problem, so they are looked up at each call.
 */
#include "thermal/define/shell/thermal_condition_tools.h"

#include <cstdint>

#include "definecore/functions/function_choice_combo.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_boundary_tool.h"
#include "definecore/scalarfield/initial_condition_tool.h"
#include "definecore/scalarfield/node_condition_tool.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/problem/thermal_tables.h"
#include "thermal/define/shell/thermal_view_flags.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kModifierCombo = 305;
constexpr int kModifierLabel = 307;
constexpr int kTypeNameFirst = 320;  // "(none)", "T", "Q", "q"
constexpr int kInitialNone = 370;
constexpr int kInitialTemperature = 371;

// Every analysis kind other than kThermalTransient counts as steady, an unknown one included.
bool IsSteadyState() {
    return ThermalPart(g_problem).settings.analysisKind != kThermalTransient;
}

// Only q can lie on sides, and it does so unless the settings put unit fluxes on nodes; T and Q
// are node types in every view.
bool IsEdgeType(int type) {
    return type == kThermalUnitFluxBoundary && !ThermalUnitFluxesOnNodes(ThermalPart(g_problem).settings);
}

// The row is the type itself, because FillControls adds the names in type order from 0.
int ChosenType(vh::Window* dialog) {
    return ChosenComboRow(dialog, kBoundaryTypeCombo, kThermalLargestBoundaryType);
}

// The type names have consecutive string ids: row 3 loads 320 + 3 = 323, "q". A new type therefore
// needs its string directly after the others.
void FillControls(vh::Dialog& dialog) {
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kBoundaryTypeCombo)) {
        combo->ResetContent();
        for (int i = 0; i <= kThermalLargestBoundaryType; ++i)
            combo->AddString(vh::LoadResString(kTypeNameFirst + i));
    }
    FillFunctionChoiceCombo(&dialog, kBoundaryFunctionCombo, kThermalBoundaryFunction);
    FillFunctionChoiceCombo(&dialog, kModifierCombo, kThermalModifierFunction);
    SelectFunctionRow(&dialog, kModifierCombo, g_lastBoundarySettings.modifier);
    // A remembered type above the largest one has no row in the combo, so row 0, "(none)", is
    // selected instead.
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kBoundaryTypeCombo))
        combo->SetCurSel(
            g_lastBoundarySettings.type <= kThermalLargestBoundaryType ? g_lastBoundarySettings.type : 0);
}

void ReadChoice(vh::Window* dialog, BoundaryToolSettings& s) {
    s.modifier = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kModifierCombo));
    s.type = static_cast<std::uint8_t>(ChosenType(dialog));
    s.review = 0;
}

// UpdateThermalBoundaryFields needs this same table for its mode change, so the fill, update and
// pick steps all work from one description of the tool.
const FieldBoundaryTool kBoundaryTool = [] {
    FieldBoundaryTool t;
    t.dialog = kDrawBoundaryDialog;
    t.isEdgeType = IsEdgeType;
    t.fillControls = FillControls;
    t.updateControls = UpdateThermalBoundaryFields;
    t.readChoice = ReadChoice;
    t.nodesFlag = kViewNodes;
    t.conditionsFlag = kViewBoundaryConditions;
    return t;
}();

// Binds the tool table, which leaves a function of the two coordinates alone, the form the pick
// hooks are given.
int BeginThermalBoundaryPick(double x, double y) {
    return BeginFieldBoundaryPick(kBoundaryTool, x, y);
}

}  // namespace

// The rules are built afresh at each call, since a change of the analysis settings can move q
// between nodes and sides.
int ApplyThermalNodeBoundaryCondition() {
    NodeConditionRules rules;
    rules.isUnitFluxKind = [](int kind) { return kind == kThermalUnitFluxBoundary; };
    rules.unitFluxesOnNodes = ThermalUnitFluxesOnNodes(ThermalPart(g_problem).settings);
    rules.takesReview = false;
    rules.takesSecondValue = false;
    return ApplyNodeBoundaryCondition(rules);
}

int ApplyThermalEdgeBoundaryCondition() {
    return ApplyEdgeBoundaryCondition(false);
}

void UpdateThermalBoundaryFields(vh::Window* dialog) {
    const bool steady = IsSteadyState();
    // The row is forced before the function number is read below, so a steady problem doesn't go
    // on working with a function chosen earlier.
    if (steady) ForceFirstRow(dialog, kBoundaryFunctionCombo);
    EnableFieldAndLabel(dialog, kBoundaryFunctionCombo, kBoundaryFunctionLabel, !steady);
    const int function = ChosenFunctionNumber(dialog, kBoundaryFunctionCombo);
    vh::Control* typeCombo = vh::GetDlgItem(dialog, kBoundaryTypeCombo);
    int type = ChosenType(dialog);
    if (function != 0) {
        // A boundary function tells its own type.
        const FunctionRecord* f = g_functionTables[kThermalBoundaryFunction - 1].Find(function);
        // A function that isn't in the table, or whose type is above the largest, counts as type
        // 0, which also turns the modifier off.
        type = f && f->boundaryType <= kThermalLargestBoundaryType ? f->boundaryType : 0;
        if (typeCombo) typeCombo->SetCurSel(type);
    }
    vh::EnableDlgItem(dialog, kBoundaryTypeCombo, function == 0);
    const bool modifier = !steady && type != kThermalNoBoundary;
    if (!modifier) ForceFirstRow(dialog, kModifierCombo);
    EnableFieldAndLabel(dialog, kModifierCombo, kModifierLabel, modifier);
    // A typed value applies only without a function. Transient example: a function of type q gives
    // type 3, so the type combo shows row 3 but is disabled, the modifier is enabled, and the
    // value is set to zero and disabled.
    const bool action = function == 0 && type != kThermalNoBoundary;
    if (!action) ShowZeroValue(dialog);
    EnableFieldAndLabel(dialog, kBoundaryValueField, kBoundaryValueLabel, action);
    // Comes last because type may have been replaced by the function's own type, and the mode must
    // follow that one.
    FollowBoundaryTypeMode(kBoundaryTool, type);
}

void ChooseThermalBoundaryTool() {
    ChooseFieldBoundaryTool(kBoundaryTool);
}

void ChooseThermalInitialConditionTool() {
    ChooseInitialConditionsTool({kInitialNone, kInitialTemperature}, kViewNodes, kViewInitialConditions);
}

BoundaryPickHooks ThermalConditionPickHooks() {
    return FieldConditionPickHooks(BeginThermalBoundaryPick, ApplyThermalNodeBoundaryCondition,
                                   ApplyThermalEdgeBoundaryCondition);
}

}  // namespace vh::thermal
