/*
 * Fills the dialogs of four condition tools and writes the user's choices into the nodes, sides
 * and elements of the mesh. The dialogs and the Apply functions meet in one shared record,
 * PendingConditions. For the node, edge and structural tools a press in the view checks the dialog
 * and copies it into the record before the pick begins; the Apply functions then write the record
 * to whatever the pick has marked. The fill tool has no such press: it reads its dialog at each
 * change of choice, and its element gesture goes straight to ApplyFillExcavation. An Apply without
 * a fresh press writes what the last accepted press left.
 */
#include "stress/define/shell/stress_boundary_tools.h"

#include <algorithm>
#include <string>

#include "definecore/app/define_view_flags.h"
#include "definecore/attributetools/boundary_selection.h"
#include "definecore/attributetools/element_tools.h"
#include "definecore/functions/function_choice_combo.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_boundary_tool.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/window.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/define/shell/stress_modes.h"
#include "stress/define/shell/stress_view_flags.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::stress {

namespace {

// Values go from the record to the dialog as this text and are read back from it at the next
// press, so five significant digits survive: 123456 is shown as 1.2346e+05 and returns as 123460.
constexpr const char* kValueFormat = "%11.4e";
constexpr int kMsgNotReal = 1051;
constexpr int kMsgNotAboveZero = 1052;
constexpr int kMsgNotZeroOrAbove = 1053;

// Dialog 3053.
constexpr int kXAction = 300;
constexpr int kYAction = 301;
constexpr int kXType = 302;
constexpr int kYType = 303;
constexpr int kXFunction = 304;
constexpr int kYFunction = 305;
constexpr int kXActionLabel = 306;
constexpr int kYActionLabel = 307;
constexpr int kFixedRotation = 1071;
// The type names have consecutive string ids, so the row chosen in the combo is also the type
// number stored in the node.
constexpr int kXTypeNameFirst = 320;
constexpr int kYTypeNameFirst = 325;
// Dialog 3054.
constexpr int kPressureType = 451;
constexpr int kAction1 = 310;
constexpr int kAction2 = 311;
constexpr int kFunction1 = 312;
constexpr int kFunction2 = 313;
constexpr int kFunction1Label = 314;
constexpr int kFunction2Label = 315;
constexpr int kAction1Label = 316;
constexpr int kAction2Label = 317;
constexpr int kPressureNameFirst = 510;
constexpr int kFirstValueLabel = 520;   // + pressure type
constexpr int kSecondValueLabel = 524;  // + pressure type
// Dialog 3084.
constexpr int kStructuralType = 570;
constexpr int kModulus = 3112;
constexpr int kInertia = 3113;
// The same number as kFunction1 of dialog 3054. Ids need to differ only within one dialog, so a
// handler must keep to the names of its own dialog.
constexpr int kArea = 312;
constexpr int kModulusLabel = 3114;
constexpr int kInertiaLabel = 3115;
constexpr int kAreaLabel = 3116;
constexpr int kStructuralNameFirst = 516;
// Dialog 3103.
constexpr int kFillKind = 570;
constexpr int kFillStep = 382;
constexpr int kFillKindNameFirst = 1581;
// The extra last row of the step combo while the kind is permanent. It stands for no step, and
// ShowFillKind tells its presence by the combo having more rows than there are steps.
constexpr const char* kPermanentStep = "  0";

void SelectRow(vh::Window* dialog, int id, int row) {
    if (vh::Control* combo = vh::GetDlgItem(dialog, id)) combo->SetCurSel(row);
}

// Row i gets string firstString + i. The three fill kinds, from string 1581 on, become rows 0, 1
// and 2 with strings 1581, 1582 and 1583, and callers store the row as the kind or type.
void FillNames(vh::Window* dialog, int id, int firstString, int count) {
    vh::Control* combo = vh::GetDlgItem(dialog, id);
    if (!combo) return;
    combo->ResetContent();
    for (int i = 0; i < count; ++i) combo->AddString(vh::LoadResString(firstString + i));
}

void ShowValue(vh::Window* dialog, int id, float value) {
    SetDlgItemFloat(dialog, id, kValueFormat, value);
}

// "  0", then every boundary function whose kind is one of those given (0: none).
void FillBoundaryFunctions(vh::Window* dialog, int id, int kindA, int kindB, int kindC = 0) {
    FillFunctionChoiceCombo(dialog, id, kBoundaryFunction, [=](const FunctionRecord& f) {
        const int kind = f.boundaryType;
        // Kind 0 has to be ruled out first: callers pass 0 for a kind they do not need, and a
        // function without a kind would otherwise match it.
        return kind != 0 && (kind == kindA || kind == kindB || kind == kindC);
    });
}

// The table array counts from 0 while kBoundaryFunction counts from 1. A number that is not in the
// table gives 0, the same as a function without a kind.
int BoundaryKindOf(int number) {
    const FunctionRecord* f = g_functionTables[kBoundaryFunction - 1].Find(number);
    return f ? f->boundaryType : 0;
}

bool ValidReal(vh::Window* dialog, int id, int mode, int message) {
    return ValidateDialogField(dialog, id, IsValidReal, mode, message) != 0;
}

float FieldValue(vh::Window* dialog, int id) {
    return static_cast<float>(GetDlgItemFloat(dialog, id));
}

int CountStructuralEdges() {
    return static_cast<int>(std::count_if(g_edges.begin(), g_edges.end(),
                                          [](const EdgeRecord& e) { return Stress(e).structuralType != 0; }));
}

// The on-structural mark of every node: the end nodes of the structural sides.
void MarkStructuralNodes() {
    // Every mark is cleared first, because a node may have lost its structural side since the last
    // call and would otherwise keep an old mark.
    for (NodeRecord& node : g_nodes.Slots()) Stress(node).onStructuralElement = 0;
    for (const EdgeRecord& edge : g_edges) {
        if (Stress(edge).structuralType == 0) continue;
        for (const int n : {edge.node1, edge.node2})
            if (NodeRecord* node = g_nodes.Find(n)) Stress(*node).onStructuralElement = 1;
    }
}

// --- node conditions ---

void UpdateNodeDirection(vh::Window* dialog, int typeId, int actionId, int labelId, int functionId) {
    // One direction, x or y. A chosen function settles both the type, which is derived from the
    // function's kind, and the value, which is shown as 0; both fields are then locked. Without a
    // function the type is free, and the value is open unless the type is none.
    const int function = ChosenFunctionNumber(dialog, functionId);
    if (function != 0) {
        SelectRow(dialog, typeId, NodeTypeOfBoundaryKind(BoundaryKindOf(function)));
        ShowValue(dialog, actionId, 0.0f);
    }
    vh::EnableDlgItem(dialog, typeId, function == 0);
    EnableFieldAndLabel(
        dialog, actionId, labelId,
        function == 0 && ChosenComboRow(dialog, typeId, kLargestNodeCondition) != kNoNodeCondition);
}

void InitNodeDialog(vh::Dialog& dialog) {
    const StressNodeFields& p = PendingConditions().node;
    // A fixed rotation is offered only while the problem has a structural side. Without one the
    // box is shown unchecked even if the pending record has it set, and the next accepted press
    // stores that 0.
    vh::EnableDlgItem(&dialog, kFixedRotation, CountStructuralEdges() > 0);
    vh::CheckDlgButton(&dialog, kFixedRotation, p.fixedRotation && CountStructuralEdges() > 0 ? 1 : 0);
    ShowValue(&dialog, kXAction, p.xAction);
    ShowValue(&dialog, kYAction, p.yAction);
    FillNames(&dialog, kXType, kXTypeNameFirst, kLargestNodeCondition + 1);
    FillNames(&dialog, kYType, kYTypeNameFirst, kLargestNodeCondition + 1);
    FillBoundaryFunctions(&dialog, kXFunction, kNodalXDisplacement, kNodalXForce, kNodalXSpring);
    FillBoundaryFunctions(&dialog, kYFunction, kNodalYDisplacement, kNodalYForce, kNodalYSpring);
    SelectFunctionRow(&dialog, kXFunction, p.xFunction);
    SelectFunctionRow(&dialog, kYFunction, p.yFunction);
    // A stored type beyond the last row is shown as the last row, so that the combo always has a
    // valid selection.
    SelectRow(&dialog, kXType, std::min<int>(p.xType, kLargestNodeCondition));
    SelectRow(&dialog, kYType, std::min<int>(p.yType, kLargestNodeCondition));
    // These calls come last because they read the function and type rows selected above. Where a
    // function is pending, they replace the type and value just shown by the function's own.
    UpdateNodeDirection(&dialog, kXType, kXAction, kXActionLabel, kXFunction);
    UpdateNodeDirection(&dialog, kYType, kYAction, kYActionLabel, kYFunction);
}

// A new type sets only its own direction's value to 0, since a number entered as a displacement
// means nothing as a force. Both directions are then refreshed, whichever control changed.
void NodeChoiceChanged(vh::Dialog& dialog, int id) {
    if (id == kXType) ShowValue(&dialog, kXAction, 0.0f);
    if (id == kYType) ShowValue(&dialog, kYAction, 0.0f);
    UpdateNodeDirection(&dialog, kXType, kXAction, kXActionLabel, kXFunction);
    UpdateNodeDirection(&dialog, kYType, kYAction, kYActionLabel, kYFunction);
}

// ConditionToolDialogMessage does the shared message work; this procedure only supplies the
// functions that fill the dialog and answer a changed choice.
vh::LRESULT NodeDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    static const ConditionToolDialog messages{InitNodeDialog, NodeChoiceChanged};
    return ConditionToolDialogMessage(messages, dialog, message, wParam);
}

int BeginNodePick(vh::Window* dialog, double x, double y) {
    // Both values are checked before anything is written, so a refused press leaves the pending
    // record as it was. The 0 returned means that no pick has begun.
    if (!ValidReal(dialog, kXAction, kAnyValue, kMsgNotReal) ||
        !ValidReal(dialog, kYAction, kAnyValue, kMsgNotReal)) {
        RefuseBoundaryPick();
        return 0;
    }
    StressNodeFields& p = PendingConditions().node;
    p.xAction = FieldValue(dialog, kXAction);
    p.yAction = FieldValue(dialog, kYAction);
    // Function numbers and types are kept in one byte each, so they must lie within 0 to 255;
    // function 0 means that the typed value applies.
    p.xFunction = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kXFunction));
    p.yFunction = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kYFunction));
    p.xType = static_cast<std::uint8_t>(ChosenComboRow(dialog, kXType, kLargestNodeCondition));
    p.yType = static_cast<std::uint8_t>(ChosenComboRow(dialog, kYType, kLargestNodeCondition));
    p.fixedRotation = vh::IsDlgButtonChecked(dialog, kFixedRotation) ? 1 : 0;
    // With the capture, the moves and the release of a rectangle drag reach the view even when the
    // pointer leaves it.
    if (g_viewWindow) vh::SetCapture(g_viewWindow);
    return PickBoundaryNodeOrStartRectangle(x, y);
}

// --- edge conditions ---

void FillPressureFunctions(vh::Window* dialog, int type) {
    // Each list offers only functions whose kind fits the value beside it, so it has to be
    // refilled whenever the pressure type changes.
    switch (type) {
        case kNormalTangentialStress:
            FillBoundaryFunctions(dialog, kFunction1, kEdgeNormalStress, 0);
            FillBoundaryFunctions(dialog, kFunction2, kEdgeTangentialStress, 0);
            break;
        case kXYStress:
            FillBoundaryFunctions(dialog, kFunction1, kEdgeXStress, 0);
            FillBoundaryFunctions(dialog, kFunction2, kEdgeYStress, 0);
            break;
        // Only the first value of a fluid can follow a function. Kinds 0 and 0 match nothing, so
        // the second list holds just its "  0" row.
        case kFluidPressure:
            FillBoundaryFunctions(dialog, kFunction1, kEdgeFluidElevation, 0);
            FillBoundaryFunctions(dialog, kFunction2, 0, 0);
            break;
        default:
            FillBoundaryFunctions(dialog, kFunction1, 0, 0);
            FillBoundaryFunctions(dialog, kFunction2, 0, 0);
            break;
    }
}

void UpdateEdgeFields(vh::Window* dialog) {
    const int type = ChosenComboRow(dialog, kPressureType, kLargestPressureType);
    // The labels are found by offset from the type: type 1 takes strings 521 and 525.
    vh::SetDlgItemText(dialog, kAction1Label, vh::LoadResString(kFirstValueLabel + type) + ":");
    vh::SetDlgItemText(dialog, kAction2Label, vh::LoadResString(kSecondValueLabel + type) + ":");
    const bool any = type != kNoPressure;
    const bool second = type != kFluidPressure;
    EnableFieldAndLabel(dialog, kFunction1, kFunction1Label, any);
    EnableFieldAndLabel(dialog, kFunction2, kFunction2Label, any && second);
    // The function rows are read before the values are opened or locked: a chosen function shows
    // its value as 0 and closes the field, as in the node dialog.
    const int f1 = ChosenFunctionNumber(dialog, kFunction1);
    const int f2 = ChosenFunctionNumber(dialog, kFunction2);
    if (f1 != 0) ShowValue(dialog, kAction1, 0.0f);
    if (f2 != 0) ShowValue(dialog, kAction2, 0.0f);
    EnableFieldAndLabel(dialog, kAction1, kAction1Label, any && f1 == 0);
    // The second value stays open for a fluid although its function list is closed, because the
    // unit weight is typed there.
    EnableFieldAndLabel(dialog, kAction2, kAction2Label, any && f2 == 0);
}

void InitEdgeDialog(vh::Dialog& dialog) {
    const StressEdgeFields& p = PendingConditions().side;
    const int type = std::min<int>(p.pressureType, kLargestPressureType);
    FillNames(&dialog, kPressureType, kPressureNameFirst, kLargestPressureType + 1);
    SelectRow(&dialog, kPressureType, type);
    // The function lists depend on the type, so they must be filled before the pending functions
    // can be selected in them.
    FillPressureFunctions(&dialog, type);
    ShowValue(&dialog, kAction1, p.action1);
    ShowValue(&dialog, kAction2, p.action2);
    SelectFunctionRow(&dialog, kFunction1, p.function1);
    SelectFunctionRow(&dialog, kFunction2, p.function2);
    UpdateEdgeFields(&dialog);
}

void EdgeChoiceChanged(vh::Dialog& dialog, int id) {
    if (id == kPressureType) {
        const int type = ChosenComboRow(&dialog, kPressureType, kLargestPressureType);
        ShowValue(&dialog, kAction1, 0.0f);
        // A fluid's second value is its unit weight: that of water unless the user says otherwise.
        ShowValue(&dialog, kAction2,
                  type == kFluidPressure ? StressPart(g_problem).settings.analysis.unitWeightOfWater : 0.0f);
        // The old functions belong to the old type's kinds, so both lists are refilled and set to
        // row 0, no function. This has to precede UpdateEdgeFields, which reads these rows to
        // decide which values are open.
        FillPressureFunctions(&dialog, type);
        SelectRow(&dialog, kFunction1, 0);
        SelectRow(&dialog, kFunction2, 0);
    }
    UpdateEdgeFields(&dialog);
}

vh::LRESULT EdgeDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    static const ConditionToolDialog messages{InitEdgeDialog, EdgeChoiceChanged};
    return ConditionToolDialogMessage(messages, dialog, message, wParam);
}

int BeginEdgePick(vh::Window* dialog, double x, double y) {
    // Both values go through the check whatever the type is, and before the record is touched, so
    // a refusal changes nothing in it.
    if (!ValidReal(dialog, kAction1, kAnyValue, kMsgNotReal) ||
        !ValidReal(dialog, kAction2, kAnyValue, kMsgNotReal)) {
        RefuseBoundaryPick();
        return 0;
    }
    StressEdgeFields& p = PendingConditions().side;
    p.pressureType = static_cast<std::uint8_t>(ChosenComboRow(dialog, kPressureType, kLargestPressureType));
    p.action1 = FieldValue(dialog, kAction1);
    p.action2 = FieldValue(dialog, kAction2);
    p.function1 = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kFunction1));
    p.function2 = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kFunction2));
    return PickBoundaryEdgeOrStartRectangle(x, y);
}

// --- structural elements ---

void UpdateStructuralFields(vh::Window* dialog) {
    const bool on = ChosenComboRow(dialog, kStructuralType, 1) != 0;
    EnableFieldAndLabel(dialog, kModulus, kModulusLabel, on);
    EnableFieldAndLabel(dialog, kInertia, kInertiaLabel, on);
    EnableFieldAndLabel(dialog, kArea, kAreaLabel, on);
}

void InitStructuralDialog(vh::Dialog& dialog) {
    const PendingStressConditions& p = PendingConditions();
    FillNames(&dialog, kStructuralType, kStructuralNameFirst, 2);
    // The record holds kStructuralElement rather than a row number, so any type but 0 selects row
    // 1.
    SelectRow(&dialog, kStructuralType, p.structuralType != 0 ? 1 : 0);
    ShowValue(&dialog, kModulus, p.modulus);
    ShowValue(&dialog, kInertia, p.inertia);
    ShowValue(&dialog, kArea, p.area);
    UpdateStructuralFields(&dialog);
}

void StructuralChoiceChanged(vh::Dialog& dialog, int id) {
    if (id != kStructuralType) return;
    // A change of type clears all three properties. After switching to a structural element, E and
    // A are therefore 0, and a press is refused until both are filled in.
    for (const int field : {kModulus, kInertia, kArea}) ShowValue(&dialog, field, 0.0f);
    UpdateStructuralFields(&dialog);
}

vh::LRESULT StructuralDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    static const ConditionToolDialog messages{InitStructuralDialog, StructuralChoiceChanged};
    return ConditionToolDialogMessage(messages, dialog, message, wParam);
}

// A member needs a stiffness and a section: with an area of 0 it would carry no axial load and leave the
// solver a zero pivot where no soil element holds its nodes, so E and A must both be above 0.
int BeginStructuralPick(vh::Window* dialog, double x, double y) {
    const bool on = ChosenComboRow(dialog, kStructuralType, 1) != 0;
    // The row for no element is used to remove one, so zeros must pass there. The inertia may be 0
    // in both cases, which gives a member without bending stiffness.
    const int positive = on ? kAboveZero : kZeroOrAbove;
    const int positiveMessage = on ? kMsgNotAboveZero : kMsgNotZeroOrAbove;
    if (!ValidReal(dialog, kModulus, positive, positiveMessage) ||
        !ValidReal(dialog, kInertia, kZeroOrAbove, kMsgNotZeroOrAbove) ||
        !ValidReal(dialog, kArea, positive, positiveMessage)) {
        RefuseBoundaryPick();
        return 0;
    }
    PendingStressConditions& p = PendingConditions();
    p.structuralType = on ? kStructuralElement : 0;
    p.modulus = FieldValue(dialog, kModulus);
    p.inertia = FieldValue(dialog, kInertia);
    p.area = FieldValue(dialog, kArea);
    return PickBoundaryEdgeOrStartRectangle(x, y);
}

// --- fill and excavation ---

int StepCount() {
    return static_cast<int>(g_timeSteps.size());
}

// Expects the combo to hold one row for each step, with the "  0" row after them only while the
// kind is permanent. With 5 steps, rows 0 to 4 are steps 1 to 5 and row 5 is "  0". The function
// adds or removes that row to suit the kind and locks the combo while it is shown.
void ShowFillKind(vh::Window* dialog, bool remember) {
    vh::Control* steps = vh::GetDlgItem(dialog, kFillStep);
    if (!steps) return;
    PendingStressConditions& p = PendingConditions();
    const int count = StepCount();
    const bool permanent = ChosenComboRow(dialog, kFillKind, 2) == 0;
    const bool listed = steps->Count() > count;
    if (permanent) {
        // Keeps the chosen step before the "  0" row replaces it, so that a return to fill or
        // excavation finds it again: row 2 is kept as step 3. While the dialog is being filled,
        // remember is false, as the combo then holds no choice of the user's yet.
        if (remember && steps->CurSel() >= 0 && steps->CurSel() < count) p.fillStep = steps->CurSel() + 1;
        if (!listed) steps->AddString(kPermanentStep);
        steps->SetCurSel(count);
    } else {
        // Rows count from 0, so the row after the last step has the index count.
        if (listed) steps->DeleteString(count);
        steps->SetCurSel(p.fillStep >= 1 && p.fillStep <= count ? p.fillStep - 1 : 0);
    }
    vh::EnableDlgItem(dialog, kFillStep, !permanent);
}

void InitFillDialog(vh::Dialog& dialog) {
    PendingStressConditions& p = PendingConditions();
    FillNames(&dialog, kFillKind, kFillKindNameFirst, 3);
    if (vh::Control* steps = vh::GetDlgItem(&dialog, kFillStep)) {
        steps->ResetContent();
        for (int s = 1; s <= StepCount(); ++s) steps->AddString(vh::Format("%3d", s));
    }
    // The number of steps may have shrunk since the tool was last used: a pending step 7 with 5
    // steps left becomes 1. With no steps at all it is 1 too.
    if (p.fillStep < 1 || p.fillStep > StepCount()) p.fillStep = 1;
    SelectRow(&dialog, kFillKind, std::clamp(p.fillKind, 0, 2));
    // Needs the step rows and the kind selected above, because it compares the row count with the
    // number of steps and reads the kind.
    ShowFillKind(&dialog, false);
}

// The kind and the step shown in the dialog now.
void ReadFillDialog(vh::Window* dialog) {
    PendingStressConditions& p = PendingConditions();
    p.fillKind = ChosenComboRow(dialog, kFillKind, 2);
    vh::Control* steps = vh::GetDlgItem(dialog, kFillStep);
    // For a permanent element the combo shows "  0", so the step is left alone and stays ready for
    // the next fill or excavation.
    if (p.fillKind != 0 && steps && steps->CurSel() >= 0 && steps->CurSel() < StepCount())
        p.fillStep = steps->CurSel() + 1;
}

void FillChoiceChanged(vh::Dialog& dialog, int id) {
    // ShowFillKind goes first, as it selects the step row that suits the new kind; ReadFillDialog
    // then records a kind and a step that belong together. The record must be current after every
    // change, because ApplyFillExcavation looks only at the record.
    if (id == kFillKind) ShowFillKind(&dialog, true);
    ReadFillDialog(&dialog);
}

vh::LRESULT FillDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    // The tool marks elements, not nodes: a node pick has nothing to forget.
    static const ConditionToolDialog messages{InitFillDialog, FillChoiceChanged,
                                              [](vh::Dialog& d) { ReadFillDialog(&d); }, false};
    return ConditionToolDialogMessage(messages, dialog, message, wParam);
}

// The pick begun by a press in the view, by the tool that runs.
int BeginStressPick(double x, double y) {
    vh::Window* dialog = g_modelessDialog;
    // The pending values are read from the open dialog, so there is no pick without one.
    if (!dialog) return 0;
    if (g_currentMode == kModeStructuralElements) return BeginStructuralPick(dialog, x, y);
    if (g_currentMode == kModeBoundaryEdges) return BeginEdgePick(dialog, x, y);
    // Any other mode that arrives here is treated as the node tool.
    return BeginNodePick(dialog, x, y);
}

}  // namespace

// One record for the whole run, made at the first call. It outlives the dialogs, which is why a
// tool opens with the values it last used. Each tool has its own members, so using one does not
// disturb the choices of another.
PendingStressConditions& PendingConditions() {
    static PendingStressConditions pending;
    return pending;
}

int ApplyStressNodeCondition() {
    const StressNodeFields& pending = PendingConditions().node;
    // All marked nodes are examined before any is changed, so a refusal leaves every condition as
    // it was. The structural marks are worked out anew here because structural sides may have been
    // drawn or removed in the meantime.
    if (pending.fixedRotation) {
        MarkStructuralNodes();
        for (const NodeRecord& node : g_nodes.Slots()) {
            if (node.number != 0 && node.mark != 0 && !Stress(node).onStructuralElement) {
                // A refusal drops the marks as well, so that the next pick does not include these
                // nodes.
                ClearNodeMarks();
                ShowResourceMessage(MessageOwner(), kFixedRotationOffStructuralMessage);
                return 0;
            }
        }
    }
    // Only nodes of the mesh carry conditions: a stray node keeps what it has.
    std::vector<std::uint8_t> used(g_nodes.Slots().size(), 0);
    // The array goes by slot, and node n lies in slot n - 1: an element with nodes 4, 9 and 10
    // sets entries 3, 8 and 9. The range test skips numbers that name no slot, such as 0.
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        for (const std::int32_t n : e.nodes)
            if (n >= 1 && n <= static_cast<int>(used.size())) used[static_cast<std::size_t>(n - 1)] = 1;
    }
    int count = 0;
    std::vector<NodeRecord>& nodes = g_nodes.Slots();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        NodeRecord& node = nodes[i];
        // A slot with number 0 is empty; its other fields must not be taken for a node's.
        if (node.number == 0 || node.mark == 0 || !used[i]) continue;
        StressNodeFields& f = Stress(node);
        f.xType = pending.xType;
        f.xAction = pending.xAction;
        f.xFunction = pending.xFunction;
        f.yType = pending.yType;
        f.yAction = pending.yAction;
        f.yFunction = pending.yFunction;
        f.fixedRotation = pending.fixedRotation;
        ++count;
    }
    ClearNodeMarks();
    // A pick that changed nothing does not mark the problem as modified.
    if (count) {
        g_modified = 1;
        RepaintView();
    }
    return count;
}

int ApplyStressEdgeData() {
    const PendingStressConditions& p = PendingConditions();
    // The mode decides which half of the side's data is written. The other half is kept, so one
    // side can carry both a pressure and a structural element.
    const bool structural = g_currentMode == kModeStructuralElements;
    int count = 0;
    for (EdgeRecord& edge : g_edges) {
        const NodeRecord* a = g_nodes.Find(edge.node1);
        const NodeRecord* b = g_nodes.Find(edge.node2);
        // A side is taken only if both of its ends are marked: with nodes 3, 4 and 5 marked, side
        // 3-4 changes and side 3-8 does not.
        if (!a || !b || a->mark == 0 || b->mark == 0) continue;
        StressEdgeFields& f = Stress(edge);
        if (structural) {
            f.structuralType = p.structuralType;
            f.modulus = p.modulus;
            f.inertia = p.inertia;
            f.area = p.area;
            // A fixed rotation is accepted only on nodes of structural sides, so removing the
            // element also frees the rotation of its ends.
            if (p.structuralType == 0) {
                for (const int n : {edge.node1, edge.node2})
                    if (NodeRecord* node = g_nodes.Find(n)) Stress(*node).fixedRotation = 0;
            }
        } else {
            f.pressureType = p.side.pressureType;
            f.action1 = p.side.action1;
            f.action2 = p.side.action2;
            f.function1 = p.side.function1;
            f.function2 = p.side.function2;
        }
        ++count;
    }
    ClearNodeMarks();
    if (count) {
        g_modified = 1;
        RepaintView();
    }
    return count;
}

int ApplyFillExcavation(const ElementGesture& gesture) {
    const PendingStressConditions& p = PendingConditions();
    // Kind and step are packed into one signed number: fill at step 3 is 3, excavation at step 3
    // is -3 and permanent is 0. This works because pending steps start at 1, so the sign is never
    // lost.
    const int value = p.fillKind == 1 ? p.fillStep : p.fillKind == 2 ? -p.fillStep : 0;
    int count = 0;
    for (const int slot : ElementsOfGesture(gesture)) {
        ElementRecord& e = g_elements.Slots()[static_cast<std::size_t>(slot)];
        // Empty slots and elements whose material is not active are passed over and not counted.
        if (e.number == 0 || !MaterialIsActive(e.material)) continue;
        Stress(e).fillStep = value;
        ++count;
    }
    if (count) {
        g_modified = 1;
        RepaintView();
    }
    return count;
}

void ChooseStressNodeBoundaryTool() {
    const int shown[] = {kViewNodes, kViewBoundaryConditions};
    StartConditionTool(kModeBoundaryNodes, shown, 2, kNodeBoundaryDialog, NodeDlgProc);
}

void ChooseStressEdgeBoundaryTool() {
    const int shown[] = {kViewNodes, kViewBoundaryConditions};
    StartConditionTool(kModeBoundaryEdges, shown, 2, kEdgeBoundaryDialog, EdgeDlgProc);
}

void ChooseStructuralElementTool() {
    const int shown[] = {kViewNodes, kViewStructuralElements};
    StartConditionTool(kModeStructuralElements, shown, 2, kStructuralDialog, StructuralDlgProc);
}

void ChooseFillExcavationTool() {
    // Element numbers and fill steps are labels that exclude one another, so the numbers are
    // switched off before the fill labels are shown. When the tool is already on, this command
    // ends it, and the numbers are left as they are.
    if (g_currentMode != kModeFillExcavation && StressShown(kViewElementNumbers))
        g_stressViewFlags[kViewElementNumbers] = 0;
    const int shown[] = {kViewElements, kViewFillExcavation};
    StartConditionTool(kModeFillExcavation, shown, 2, kFillExcavationDialog, FillDlgProc, false);
}

void RegisterStressConditionTools() {
    // The structural tool has a mode of its own but picks sides like the edge tool, so that mode
    // is registered as a side-picking one; ApplyStressEdgeData later tells the two apart by the
    // current mode.
    RegisterFurtherEdgePickMode(kModeStructuralElements, 1189);
    RegisterElementGestureTool(kModeFillExcavation, 1184,
                               [](const ElementGesture& gesture) { ApplyFillExcavation(gesture); });
}

// One press function serves the three picking tools, since BeginStressPick looks at the current
// mode. The fill tool is absent because it works through element gestures.
BoundaryPickHooks StressBoundaryPickHooks() {
    return FieldConditionPickHooks(BeginStressPick, ApplyStressNodeCondition, ApplyStressEdgeData);
}

}  // namespace vh::stress
