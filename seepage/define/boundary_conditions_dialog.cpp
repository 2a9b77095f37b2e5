/*
 * Runs the tool that puts boundary conditions on nodes or element sides, with a modeless dialog
 * beside the view. Each change in the combos goes through UpdateBoundaryFields, which works out
 * the type in force, enables the fields that apply and switches the mouse mode between nodes and
 * sides. A click in the view copies the dialog into g_lastBoundarySettings and then starts a pick
 * or a rectangle. Those settings outlast the dialog and fill it when it opens again. The pick
 * hooks at the end connect all this to the shared pick tool.
 */
#include "seepage/define/boundary_conditions_dialog.h"

#include "definecore/attributetools/boundary_pick_tool.h"
#include "definecore/attributetools/boundary_selection.h"
#include "definecore/attributetools/tool_dialog.h"
#include "definecore/functions/function_choice_combo.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/string_table.h"
#include "platform/ui/window.h"
#include "seepage/define/problem/node_boundary.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/view/seepage_view_flags.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;

using vh::definecore::g_lastBoundarySettings;
using vh::definecore::kModeBoundaryEdges;
using vh::definecore::kModeBoundaryNodes;

namespace vh::seepage {

namespace {

constexpr int kActionField = 300;
constexpr int kConcentrationField = 301;
constexpr int kTypeCombo = 302;
constexpr int kFunctionCombo = 303;
constexpr int kReviewCombo = 304;
constexpr int kModifierCombo = 305;
constexpr int kConcentrationLabel = 309;
constexpr int kActionLabel = 308;
constexpr int kReviewLabel = 307;
constexpr int kReviewNameFirst = 329;
constexpr int kReviewNameCount = 3;
constexpr int kMsgNotReal = 1051;
// The short type list has kinds 0 to 3 on the rows of the same number and zero pressure on row 4.
constexpr int kShortListZeroPressureRow = 4;
// Writes 12.5 as 1.2500e+01 with one leading blank, 11 characters in all.
constexpr const char* kValueFormat = "%11.4e";

bool IsDensityDependent() {
    return g_analysisKind == kAnalysisDensityDependent;
}

bool IsSteadyState() {
    return g_analysisKind == kAnalysisSteadyState;
}

bool IsPlanView() {
    return g_analysisView == kViewPlan;
}

// Emptying the combo loses its selection, so callers have to select a row again afterwards.
void FillTypeCombo(vh::Window* dialog, bool fullList) {
    vh::Control* combo = vh::GetDlgItem(dialog, kTypeCombo);
    if (!combo) return;
    combo->ResetContent();
    const int count = fullList ? kBoundaryKindCount : kShortListZeroPressureRow;
    for (int kind = 0; kind < count; ++kind) combo->AddString(vh::LoadResString(BoundaryKindNameId(kind)));
    if (!fullList) combo->AddString(vh::LoadResString(BoundaryKindNameId(kBoundaryZeroPressure)));
}

// The type the Type combo's row stands for in the short list.
int ShortListType(int row) {
    // With no row selected the index is negative and the type becomes none.
    if (row == kShortListZeroPressureRow) return kBoundaryZeroPressure;
    return row >= 0 && row < kShortListZeroPressureRow ? row : kBoundaryNone;
}

// The reverse of ShortListType. A type that is missing from the short list falls to row 0.
int ShortListRow(int type) {
    if (type == kBoundaryZeroPressure) return kShortListZeroPressureRow;
    return type >= 0 && type < kShortListZeroPressureRow ? type : 0;
}

// The kind whose name the text is, 0 when none.
int KindOfName(const std::string& text, int firstId, int count) {
    for (int i = 0; i < count; ++i)
        if (vh::LoadResString(firstId + i) == text) return i;
    return 0;
}

void ShowZero(vh::Window* dialog, int fieldId) {
    framework::SetDlgItemFloat(dialog, fieldId, kValueFormat, 0.0f);
}

void ForceFirstRow(vh::Window* dialog, int comboId) {
    if (vh::Control* combo = vh::GetDlgItem(dialog, comboId)) combo->SetCurSel(0);
}

// A function number that is not in the table gives 0.
int BoundaryFunctionType(int number) {
    const FunctionRecord* f = FunctionTable(kBoundaryFunction)->Find(number);
    return f ? f->boundaryType : 0;
}

// The type the combos stand for now, with the Type combo filled to match.
int ChosenType(vh::Window* dialog) {
    vh::Control* typeCombo = vh::GetDlgItem(dialog, kTypeCombo);
    const int function = ChosenFunctionNumber(dialog, kFunctionCombo);
    // A boundary function dictates the type. The full list is needed because that type may have no
    // row in the short one, and the combo is locked so that the two cannot disagree.
    if (function != 0) {
        const int type = BoundaryFunctionType(function);
        FillTypeCombo(dialog, true);
        if (typeCombo) typeCombo->SetCurSel(IsBoundaryKind(type) ? type : 0);
        vh::EnableDlgItem(dialog, kTypeCombo, false);
        return type;
    }
    // The number of rows tells which list is showing and so how to read the selected row. This has
    // to be settled before the refill below.
    const int wasFull = typeCombo && typeCombo->Count() == kBoundaryKindCount;
    const int row = typeCombo ? typeCombo->CurSel() : 0;
    int type = wasFull ? (row >= 0 ? row : 0) : ShortListType(row);
    // Types in this range are offered only through a boundary function. Once the function is gone
    // they fall back to none.
    if (!IsBoundaryKind(type) || (type >= kBoundaryHeadNoOutflow && type <= kBoundaryHeadVolumeNoOutflow))
        type = kBoundaryNone;
    FillTypeCombo(dialog, false);
    if (typeCombo) typeCombo->SetCurSel(ShortListRow(type));
    vh::EnableDlgItem(dialog, kTypeCombo, true);
    return type;
}

// In plan view a unit flux belongs to nodes, in the other views to element sides.
bool IsEdgeType(int type) {
    return IsUnitFluxKind(type) && !IsPlanView();
}

vh::Rect Offset(vh::Rect r, int dy) {
    r.top += dy;
    r.bottom += dy;
    return r;
}

// Outside density-dependent analyses the concentration row goes: the rows below it move up into its
// place and the dialog becomes shorter by one row.
void RemoveConcentrationRow(vh::Dialog& dialog) {
    vh::Control* action = vh::GetDlgItem(&dialog, kActionLabel);
    vh::Control* label = vh::GetDlgItem(&dialog, kConcentrationLabel);
    if (!action || !label) return;
    // The distance between the two label rows is the height to remove: tops at 100 and 124 give a
    // rise of 24, by which the controls below move up.
    const int rise = label->WindowRect().top - action->WindowRect().top;
    vh::ShowDlgItem(&dialog, kConcentrationLabel, false);
    vh::ShowDlgItem(&dialog, kConcentrationField, false);
    for (int id : {kReviewLabel, kReviewCombo, IDCANCEL})
        if (vh::Control* c = vh::GetDlgItem(&dialog, id)) c->Move(Offset(c->WindowRect(), -rise));
    vh::Rect whole = dialog.WindowRect();
    // Only the bottom edge moves, so the dialog keeps its place and loses height.
    whole.bottom -= rise;
    dialog.Move(whole);
}

void InitBoundaryDialog(vh::Dialog& dialog) {
    // Comes before the placement, so that the dialog is placed with its final height.
    if (!IsDensityDependent()) RemoveConcentrationRow(dialog);
    framework::PlaceDialogAtViewRight(&dialog);
    // Clears the mark that a refused pick may have left.
    g_lastBoundarySettings.valid = 1;
    vh::definecore::ResetBoundaryPick();

    FillFunctionChoiceCombo(&dialog, kFunctionCombo, kBoundaryFunction);
    FillFunctionChoiceCombo(&dialog, kModifierCombo, kModifierFunction);
    if (vh::Control* review = vh::GetDlgItem(&dialog, kReviewCombo)) {
        review->ResetContent();
        for (int i = 0; i < kReviewNameCount; ++i) review->AddString(vh::LoadResString(kReviewNameFirst + i));
    }
    FillTypeCombo(&dialog, false);
    framework::SetDlgItemFloat(&dialog, kActionField, kValueFormat, g_lastBoundarySettings.value);
    SelectFunctionRow(&dialog, kModifierCombo, g_lastBoundarySettings.modifier);
    // A steady state takes no boundary function, so a remembered one is not selected. The
    // remembered number itself stays in the settings until the next pick.
    SelectFunctionRow(&dialog, kFunctionCombo, IsSteadyState() ? 0 : g_lastBoundarySettings.function);
    framework::SetDlgItemFloat(&dialog, kConcentrationField, kValueFormat,
                               g_lastBoundarySettings.concentration);

    int type = g_lastBoundarySettings.type;
    if (IsSteadyState() && type >= kBoundaryUnitFluxElevation && type <= kBoundaryHeadVolumeNoOutflow)
        type = kBoundaryNone;
    // Provisional when a function is selected: the update below refills the combo from the
    // function's type.
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kTypeCombo)) combo->SetCurSel(ShortListRow(type));
    if (vh::Control* review = vh::GetDlgItem(&dialog, kReviewCombo))
        review->SetCurSel(g_lastBoundarySettings.review);
    // Needs all fields filled first, because it reads the combos and resets the entries that do
    // not apply.
    UpdateBoundaryFields(&dialog);
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kTypeCombo)) vh::SetFocus(combo);
}

void OnBoundaryCommand(vh::Dialog& dialog, int id, unsigned code) {
    // Typed numbers need no handling here, as they are read when a pick begins.
    if (code != CBN_SELCHANGE) return;
    switch (id) {
        case kTypeCombo:
            // A value entered for the previous type is not carried over to the new one.
            ShowZero(&dialog, kActionField);
            UpdateBoundaryFields(&dialog);
            break;
        case kFunctionCombo:
            // When the function is taken away, the type it dictated goes too. The short list is
            // restored with its first row, so the update finds no boundary.
            if (ChosenFunctionNumber(&dialog, kFunctionCombo) == 0) {
                FillTypeCombo(&dialog, false);
                ForceFirstRow(&dialog, kTypeCombo);
            }
            UpdateBoundaryFields(&dialog);
            break;
        case kModifierCombo:
            UpdateBoundaryFields(&dialog);
            break;
        default:
            break;
    }
}

}  // namespace

// Works from the function to the type and from there to the other fields, since each depends on
// the ones before. A field that does not apply is set to zero or to its first row as well as
// disabled, because a pick reads disabled fields too.
void UpdateBoundaryFields(vh::Window* dialog) {
    // Has to precede ChosenType, which would otherwise take the type from a function that a steady
    // state cannot use.
    if (IsSteadyState()) ForceFirstRow(dialog, kFunctionCombo);
    vh::EnableDlgItem(dialog, kFunctionCombo, !IsSteadyState());
    const int type = ChosenType(dialog);
    const int function = ChosenFunctionNumber(dialog, kFunctionCombo);

    // A modifier needs both a function and a flux type. A function of the unit-flux type, for
    // example, opens the modifier and closes the value field below.
    const bool modifier = function != 0 && (type == kBoundaryNodalFlux || type == kBoundaryUnitFlux ||
                                            type == kBoundaryUnitFluxElevation);
    if (!modifier) ForceFirstRow(dialog, kModifierCombo);
    vh::EnableDlgItem(dialog, kModifierCombo, modifier);

    // A value is typed only when no function supplies it and the type has one to give; zero
    // pressure needs none.
    const bool action = function == 0 && type != kBoundaryNone && type != kBoundaryZeroPressure;
    if (!action) ShowZero(dialog, kActionField);
    vh::EnableDlgItem(dialog, kActionField, action);

    // Concentration goes with the head types, zero pressure excepted.
    const bool concentration =
        IsDensityDependent() && (type == kBoundaryHead || type == kBoundaryHeadNoOutflow ||
                                 type == kBoundaryHeadVolume || type == kBoundaryHeadVolumeNoOutflow);
    if (!concentration) ShowZero(dialog, kConcentrationField);
    vh::EnableDlgItem(dialog, kConcentrationField, concentration);

    const bool review = type == kBoundaryNodalFlux || type == kBoundaryUnitFlux ||
                        type == kBoundaryHeadNoOutflow || type == kBoundaryUnitFluxElevation ||
                        type == kBoundaryHeadVolumeNoOutflow;
    if (!review) ForceFirstRow(dialog, kReviewCombo);
    vh::EnableDlgItem(dialog, kReviewCombo, review);

    // Outside the tool's two modes the mode is left alone. Within them, a change between node and
    // side types drops the pick in progress, so that a selection of one sort is not continued as
    // the other.
    if (g_currentMode == kModeBoundaryNodes || g_currentMode == kModeBoundaryEdges) {
        const int mode = IsEdgeType(type) ? kModeBoundaryEdges : kModeBoundaryNodes;
        if (mode != g_currentMode) {
            g_currentMode = mode;
            vh::definecore::ResetBoundaryPick();
        }
    }
}

// Returns 0 when there is no dialog or the value is refused; otherwise it passes on the answer of
// the pick it started.
int BeginBoundaryConditionPick(double x, double y) {
    vh::Window* dialog = g_modelessDialog;
    if (!dialog) return 0;
    // Checked before anything is stored, so a refused value leaves the earlier settings in place
    // apart from their valid mark.
    if (!framework::ValidateDialogField(dialog, kActionField, framework::IsValidReal, framework::kAnyValue,
                                        kMsgNotReal)) {
        g_lastBoundarySettings.valid = 0;
        vh::definecore::RefuseBoundaryPick();
        return 0;
    }
    // Capture keeps mouse messages coming to the view while a rectangle is dragged beyond its
    // edge.
    if (g_viewWindow) vh::SetCapture(g_viewWindow);
    g_lastBoundarySettings.concentration =
        static_cast<float>(framework::GetDlgItemFloat(dialog, kConcentrationField));
    g_lastBoundarySettings.value = static_cast<float>(framework::GetDlgItemFloat(dialog, kActionField));
    // Function numbers are kept in one byte, so 255 is the highest that fits.
    g_lastBoundarySettings.function = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kFunctionCombo));
    g_lastBoundarySettings.modifier = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kModifierCombo));
    vh::Control* type = vh::GetDlgItem(dialog, kTypeCombo);
    vh::Control* review = vh::GetDlgItem(dialog, kReviewCombo);
    // The type is found by its text because a row number alone is ambiguous: row 4 is zero
    // pressure in the short list but kind 4 in the full one.
    g_lastBoundarySettings.type = static_cast<std::uint8_t>(
        KindOfName(type ? type->RowText(type->CurSel()) : "", BoundaryKindNameId(0), kBoundaryKindCount));
    g_lastBoundarySettings.review = static_cast<std::uint8_t>(
        KindOfName(review ? review->RowText(review->CurSel()) : "", kReviewNameFirst, kReviewNameCount));
    g_lastBoundarySettings.valid = 1;
    // The mode is set from the type just stored, so the pick that starts and the condition to be
    // applied agree on nodes or sides.
    if (IsEdgeType(g_lastBoundarySettings.type)) {
        g_currentMode = kModeBoundaryEdges;
        return vh::definecore::PickBoundaryEdgeOrStartRectangle(x, y);
    }
    g_currentMode = kModeBoundaryNodes;
    return vh::definecore::PickBoundaryNodeOrStartRectangle(x, y);
}

vh::LRESULT DrawBoundaryDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitBoundaryDialog(dialog);
        // Returning 0 keeps the focus that the initialisation gave to the Type combo.
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    if (id == IDCANCEL) {
        // Closing the dialog ends the tool, which closes the dialog.
        EndModeAndReleaseCapture();
        return 1;
    }
    OnBoundaryCommand(dialog, id, vh::HIWORD(wParam));
    return 1;
}

void ChooseBoundaryConditionsTool() {
    // The tool runs under two modes, but the call below names only the node mode. Choosing the
    // command again while sides are picked is therefore handled here and ends the tool.
    if (g_currentMode == kModeBoundaryEdges) {
        EndModeAndReleaseCapture();
        return;
    }
    const int shown[] = {kViewNodes, kViewBoundaryConditions};
    // The mode is chosen before the dialog exists because its initialisation looks at the current
    // mode and may turn it to sides when the last type was a unit flux.
    if (!ChooseToolMode(kModeBoundaryNodes, shown, 2)) return;
    vh::definecore::ResetBoundaryPick();
    // The global is set only after the dialog has been initialised, which is why the code run
    // during initialisation works on the dialog passed to it.
    g_modelessDialog = vh::CreateDialogParam(kDrawBoundaryDialog, g_frameWindow, DrawBoundaryDlgProc);
}

// Supplies the product's part of the shared pick tool: how a pick begins, how a condition is put
// on a node or a side, and how the dialog closes.
vh::definecore::BoundaryPickHooks BoundaryConditionPickHooks() {
    vh::definecore::BoundaryPickHooks hooks;
    hooks.beginPick = BeginBoundaryConditionPick;
    hooks.applyNodeCondition = [] { ApplyNodeBoundaryCondition(); };
    hooks.applySideCondition = [] { vh::definecore::ApplyEdgeBoundaryCondition(); };
    hooks.closeDialog = vh::definecore::CloseToolDialog;
    return hooks;
}

}  // namespace vh::seepage
