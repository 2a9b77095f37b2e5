/*
 * Fits the transport boundary and initial conditions to the shared field tools. FillControls loads
 * the dialog from the last settings, UpdateTransportBoundaryFields keeps its fields consistent
 * after a change, and ReadChoice turns them into tool settings; kBoundaryTool bundles these for
 * the shared code. The update and the read both take the type from ChosenType, so what the dialog
 * shows as possible and what is stored rest on the same rule. Once nodes or sides are marked, the
 * two Apply functions pass the transport rules to the shared setters.
 */
#include "transport/define/shell/transport_condition_tools.h"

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
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/define/shell/transport_modes.h"
#include "transport/define/shell/transport_view_flags.h"
#include "transport/files/transport_data_layout.h"

using namespace vh::definecore;

namespace vh::transport {

namespace {

constexpr int kReviewCombo = 305;
constexpr int kReviewLabel = 307;
// Row i shows string 320 + i, and the row number is the type number, so row 4 shows string 324,
// "Cs". Strings, rows and types must stay in step.
constexpr int kTypeNameFirst = 320;  // "(none)", "C", "Qm", "qm", "Cs", ...
constexpr int kReviewNameFirst = 340;
constexpr int kInitialNone = 370;
constexpr int kInitialConcentration = 371;
// The types the Type list offers; 7 to 9 come with their functions only.
constexpr int kLargestListedType = kTransportSourceConcentration;

// Reads the settings at each call, so the answer for qm follows a change of the analysis without
// the tool being rebuilt.
bool IsEdgeType(int type) {
    return type == kTransportUnitMassFlux && !TransportUnitFluxesOnNodes(TransportPart(g_problem).settings);
}

// The type a function gives the node: its kind; the Type list shows C for the C kinds.
int ListRowOfType(int type) {
    // This row is for display only. ChosenType still takes the real kind from the function's
    // record, so showing C loses nothing.
    return type > kLargestListedType ? kTransportConcentration : type;
}

// A chosen function outranks the Type list, and number 0 means no function. A function that is
// missing from the table, or whose kind is not a boundary kind, yields 0, the same as no boundary.
// Function types count from 1 and the tables from 0, hence the minus one.
int ChosenType(vh::Window* dialog) {
    const int function = ChosenFunctionNumber(dialog, kBoundaryFunctionCombo);
    if (function != 0) {
        const FunctionRecord* f = g_functionTables[kTransportBoundaryFunction - 1].Find(function);
        return f && IsTransportBoundaryFunctionKind(f->boundaryType) ? f->boundaryType : 0;
    }
    return ChosenComboRow(dialog, kBoundaryTypeCombo, kLargestListedType);
}

// Declared ahead because kBoundaryTool stores this function while its body uses kBoundaryTool.
void UpdateTransportBoundaryFields(vh::Window* dialog);

void FillControls(vh::Dialog& dialog) {
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kBoundaryTypeCombo)) {
        // Emptied first, so filling the list a second time does not double its rows.
        combo->ResetContent();
        for (int i = 0; i <= kLargestListedType; ++i) combo->AddString(vh::LoadResString(kTypeNameFirst + i));
    }
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kReviewCombo)) {
        combo->ResetContent();
        for (int i = 0; i <= kTransportLargestExitReview; ++i)
            combo->AddString(vh::LoadResString(kReviewNameFirst + i));
        // A remembered review beyond the last row has no entry here, so the list falls back to row
        // 0.
        combo->SetCurSel(
            g_lastBoundarySettings.review <= kTransportLargestExitReview ? g_lastBoundarySettings.review : 0);
    }
    FillFunctionChoiceCombo(&dialog, kBoundaryFunctionCombo, kTransportBoundaryFunction);
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kBoundaryTypeCombo))
        combo->SetCurSel(ListRowOfType(g_lastBoundarySettings.type));
}

void ReadChoice(vh::Window* dialog, BoundaryToolSettings& s) {
    s.modifier = 0;
    s.type = static_cast<std::uint8_t>(ChosenType(dialog));
    // Must follow the type, which decides whether a review applies. For a type that takes none, 0
    // is stored whatever the list shows.
    s.review =
        static_cast<std::uint8_t>(TransportTypeTakesExitReview(s.type)
                                      ? ChosenComboRow(dialog, kReviewCombo, kTransportLargestExitReview)
                                      : 0);
}

const FieldBoundaryTool kBoundaryTool = [] {
    FieldBoundaryTool t;
    t.dialog = kDrawBoundaryDialog;
    t.isEdgeType = IsEdgeType;
    t.fillControls = FillControls;
    t.updateControls = UpdateTransportBoundaryFields;
    t.readChoice = ReadChoice;
    t.nodesFlag = kViewNodes;
    t.conditionsFlag = kViewBoundaryConditions;
    return t;
}();

void UpdateTransportBoundaryFields(vh::Window* dialog) {
    const int type = ChosenType(dialog);
    const int function = ChosenFunctionNumber(dialog, kBoundaryFunctionCombo);
    if (function != 0) {
        if (vh::Control* combo = vh::GetDlgItem(dialog, kBoundaryTypeCombo))
            combo->SetCurSel(ListRowOfType(type));
    }
    // While a function is chosen it dictates the type, so the list merely displays it and is
    // locked.
    vh::EnableDlgItem(dialog, kBoundaryTypeCombo, function == 0);
    const bool review = TransportTypeTakesExitReview(type);
    // Set back before the field is disabled, so a greyed list doesn't go on showing a review that
    // ReadChoice would drop.
    if (!review) ForceFirstRow(dialog, kReviewCombo);
    EnableFieldAndLabel(dialog, kReviewCombo, kReviewLabel, review);
    // A typed value makes sense only for a real type without a function; otherwise the field shows
    // zero and is disabled.
    const bool action = function == 0 && type != kTransportNoBoundary;
    if (!action) ShowZeroValue(dialog);
    EnableFieldAndLabel(dialog, kBoundaryValueField, kBoundaryValueLabel, action);
    // Stays enabled in every case, so the user can go back from a function to a typed value.
    EnableFieldAndLabel(dialog, kBoundaryFunctionCombo, kBoundaryFunctionLabel, true);
    FollowBoundaryTypeMode(kBoundaryTool, type);
}

// Binds kBoundaryTool, which leaves the two coordinates that the pick hook passes.
int BeginTransportBoundaryPick(double x, double y) {
    return BeginFieldBoundaryPick(kBoundaryTool, x, y);
}

}  // namespace

int ApplyTransportNodeBoundaryCondition() {
    NodeConditionRules rules;
    rules.isUnitFluxKind = [](int kind) { return kind == kTransportUnitMassFlux; };
    // Evaluated on each call, since the place of unit fluxes depends on the current settings.
    rules.unitFluxesOnNodes = TransportUnitFluxesOnNodes(TransportPart(g_problem).settings);
    rules.takesReview = true;
    // The second value is the node's initial concentration.
    rules.takesSecondValue = false;
    return ApplyNodeBoundaryCondition(rules);
}

int ApplyTransportEdgeBoundaryCondition() {
    return ApplyEdgeBoundaryCondition(false);
}

void ChooseTransportBoundaryTool() {
    ChooseFieldBoundaryTool(kBoundaryTool);
}

void ChooseTransportInitialConditionTool() {
    ChooseInitialConditionsTool({kInitialNone, kInitialConcentration}, kViewNodes, kViewInitialConditions);
}

BoundaryPickHooks TransportConditionPickHooks() {
    return FieldConditionPickHooks(BeginTransportBoundaryPick, ApplyTransportNodeBoundaryCondition,
                                   ApplyTransportEdgeBoundaryCondition);
}

}  // namespace vh::transport
