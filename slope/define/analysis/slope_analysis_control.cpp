/*
 * Edits the analysis control settings in one modal dialog. Opening fills the lists and fields from
 * the SlopeProblem, and a change of the probabilistic box or the pore option updates the fields
 * that depend on them. OK validates first and stores only when everything passes; nothing is
 * written to the problem earlier, so Cancel just closes. A list position is an enumerator's
 * distance from the first one of its type, so enums, list entries and string ids must keep the
 * same order.
 */
#include "slope/define/analysis/slope_analysis_control.h"

#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/ui/dialog.h"
#include "slope/define/analysis/analysis_method_dialogs.h"
#include "slope/define/analysis/option_names.h"
#include "slope/files/slope_problem.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kMsgNotRealAtLeastZero = 1053;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgNotIntegerAtLeastZero = 1056;
constexpr int kMsgNoTrials = 1445;
constexpr int kMsgCrackAngleNeedsGrid = 1733;
constexpr int kMsgCrackAngleBesideGridAngle = 2759;
// Without a mesh the list ends at position 6; positions 7 and 8 are offered only when a mesh is
// present.
constexpr int kPoreOptionsWithoutMesh = 7;
constexpr int kPoreOptionsWithMesh = 9;

int Selection(vh::Dialog& dialog, int id) {
    return vh::GetDlgItem(&dialog, id)->CurSel();
}

// The options 1291 to 1296 have a standard deviation of head each; the others have none.
bool HasHeadDeviation(int poreIndex) {
    // Position 0 is "(none)", so a position in this range less 1 is the index into poreDeviations.
    return poreIndex >= 1 && poreIndex <= kPoreDeviationCount;
}

void ApplyEnablingRule(vh::Dialog& dialog) {
    const bool probabilistic = vh::IsDlgButtonChecked(&dialog, IDC_PROBABILISTIC) != 0;
    const int pore = Selection(dialog, IDC_PORE_OPTION);
    vh::EnableDlgItem(&dialog, IDC_TRIALS, probabilistic);
    // Leaves positions 1 to 6. Disabling a field does not empty it, so its text is still there for
    // the validation to read.
    vh::EnableDlgItem(&dialog, IDC_HEAD_DEVIATION, probabilistic && pore != 0 && pore != 7 && pore != 8);
}

// Shows the stored deviation of the selected option, so a number typed for another option and not
// yet stored is replaced. Options without a deviation show 0, which also lets the disabled field
// pass its check on OK.
void ShowHeadDeviation(vh::Dialog& dialog, const SlopeProblem& problem) {
    const int pore = Selection(dialog, IDC_PORE_OPTION);
    SetDlgItemFloat(&dialog, IDC_HEAD_DEVIATION, kShownValueFormat,
                    HasHeadDeviation(pore) ? problem.settings.poreDeviations[pore - 1] : 0.0f);
    ApplyEnablingRule(dialog);
}

// The names must have consecutive string ids. As an example of the fallback, position 7 in a list
// of 7 entries is out of range and selects position 0.
void FillList(vh::Dialog& dialog, int id, int firstString, int count, int selected) {
    vh::Control* list = vh::GetDlgItem(&dialog, id);
    for (int i = 0; i < count; ++i) AddComboStringResource(list, firstString + i);
    // An option the list does not offer (a mesh's pressures without the mesh) shows as the first.
    list->SetCurSel(selected >= 0 && selected < count ? selected : 0);
}

void InitAnalysisControl(vh::Dialog& dialog, const SlopeProblem& problem) {
    const SlopeProblemSettings& s = problem.settings;
    CentreDialogOverView(&dialog);
    vh::SetDlgItemInt(&dialog, IDC_SLICES, s.slices);
    SetDlgItemFloat(&dialog, IDC_TOLERANCE, kShownValueFormat, s.tolerance);
    vh::SetDlgItemInt(&dialog, IDC_TRIALS, s.monteCarloTrials);
    vh::CheckDlgButton(&dialog, s.direction == 1 ? IDC_RIGHT_TO_LEFT : IDC_LEFT_TO_RIGHT, 1);
    // Subtracting the first enumerator turns the stored option into a list position starting at 0;
    // StoreAnalysisControl adds it back.
    FillList(dialog, IDC_SLIP_OPTION, kStrFirstSlipOption, 3,
             static_cast<int>(s.slipOption) - static_cast<int>(SlipSurfaceOption::GridAndRadius));
    FillList(dialog, IDC_PORE_OPTION, kStrFirstPoreOption,
             problem.meshPresent ? kPoreOptionsWithMesh : kPoreOptionsWithoutMesh,
             static_cast<int>(s.poreOption) - static_cast<int>(PorePressureOption::None));
    FillList(dialog, IDC_CRACK_OPTION, kStrFirstCrackOption, 3,
             static_cast<int>(problem.tensionCrack.option) - static_cast<int>(TensionCrackOption::None));
    // The stress method has no tension crack.
    vh::EnableDlgItem(&dialog, IDC_CRACK_OPTION, s.method != AnalysisMethod::FiniteElementStress);
    vh::CheckDlgButton(&dialog, IDC_PROBABILISTIC, s.probabilistic != 0 ? 1 : 0);
    // Has to come last: it reads the selected pore option and the probabilistic box, which are set
    // above.
    ShowHeadDeviation(dialog, problem);
}

// Selecting the whole text lets the user type the new value straight over the rejected one.
void FocusField(vh::Dialog& dialog, int id) {
    vh::Control* field = vh::GetDlgItem(&dialog, id);
    vh::SetFocus(field);
    field->SetEditSelection(0, -1);
}

// A tension-crack angle belongs to circles of the grid and radius, and not on a side whose grid already
// carries a projection angle. False after the message.
bool CrackAngleAllowed(vh::Dialog& dialog, const SlopeProblem& problem) {
    // Position 1 is "Tension Crack Angle"; the other crack options are not restricted.
    if (Selection(dialog, IDC_CRACK_OPTION) != 1) return true;
    int message = 0;
    // Position 0 is "Grid and Radius". With any other slip option this message is the one given,
    // and the grid's own angles are not looked at.
    if (Selection(dialog, IDC_SLIP_OPTION) != 0) {
        message = kMsgCrackAngleNeedsGrid;
    } else {
        const bool leftToRight = problem.settings.direction != 1;
        if ((problem.grid.useActiveAngle != 0 && leftToRight) ||
            (problem.grid.usePassiveAngle != 0 && !leftToRight))
            message = kMsgCrackAngleBesideGridAngle;
    }
    if (message == 0) return true;
    ShowResourceMessage(&dialog, message);
    vh::SetFocus(vh::GetDlgItem(&dialog, IDC_CRACK_OPTION));
    return false;
}

// Stops at the first field that fails, so one message appears at a time. Disabled fields are
// checked as well, which means their contents must be valid numbers even when they will not be
// stored.
bool ValidateAnalysisControl(vh::Dialog& dialog, const SlopeProblem& problem) {
    if (!ValidateDialogField(&dialog, IDC_HEAD_DEVIATION, IsValidReal, kZeroOrAbove,
                             kMsgNotRealAtLeastZero) ||
        !ValidateDialogField(&dialog, IDC_SLICES, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero) ||
        !ValidateDialogField(&dialog, IDC_TOLERANCE, IsValidReal, kZeroOrAbove, kMsgNotRealAtLeastZero) ||
        !ValidateDialogField(&dialog, IDC_TRIALS, IsValidInteger, kZeroOrAbove, kMsgNotIntegerAtLeastZero))
        return false;
    if (!CrackAngleAllowed(dialog, problem)) return false;
    // The field check above accepts 0 trials, because the number does not matter while the
    // analysis is not probabilistic. With the box checked at least 1 is required: 0 passes the
    // first test and is stopped here.
    if (vh::IsDlgButtonChecked(&dialog, IDC_PROBABILISTIC) != 0 &&
        vh::GetDlgItemInt(&dialog, IDC_TRIALS) < 1) {
        ShowResourceMessage(&dialog, kMsgNoTrials);
        FocusField(dialog, IDC_TRIALS);
        return false;
    }
    return true;
}

void StoreAnalysisControl(vh::Dialog& dialog, SlopeProblem& problem) {
    SlopeProblemSettings& s = problem.settings;
    const int pore = Selection(dialog, IDC_PORE_OPTION);
    s.direction = vh::IsDlgButtonChecked(&dialog, IDC_RIGHT_TO_LEFT) != 0 ? 1 : 0;
    // The reverse of the subtraction on opening: position 2 becomes the enumerator two after None.
    s.poreOption = static_cast<PorePressureOption>(static_cast<int>(PorePressureOption::None) + pore);
    s.slipOption = static_cast<SlipSurfaceOption>(static_cast<int>(SlipSurfaceOption::GridAndRadius) +
                                                  Selection(dialog, IDC_SLIP_OPTION));
    problem.tensionCrack.option = static_cast<TensionCrackOption>(static_cast<int>(TensionCrackOption::None) +
                                                                  Selection(dialog, IDC_CRACK_OPTION));
    // The direction must already be stored, since the check reads it from the problem together
    // with the method and lambdas. The outcome is not used, so a mismatch warns without holding up
    // OK.
    CheckGleLambdaSigns(&dialog, problem, kMsgLambdaSignsForDirection);
    s.slices = vh::GetDlgItemInt(&dialog, IDC_SLICES);
    s.tolerance = static_cast<float>(GetDlgItemFloat(&dialog, IDC_TOLERANCE));
    s.probabilistic = vh::IsDlgButtonChecked(&dialog, IDC_PROBABILISTIC) != 0 ? 1 : 0;
    // With the box off, the trials and deviations in the problem keep their former values and
    // reappear when it is checked again. With it on, only the selected pore option's deviation is
    // replaced.
    if (s.probabilistic != 0) {
        s.monteCarloTrials = vh::GetDlgItemInt(&dialog, IDC_TRIALS);
        if (HasHeadDeviation(pore))
            s.poreDeviations[pore - 1] = static_cast<float>(GetDlgItemFloat(&dialog, IDC_HEAD_DEVIATION));
    }
    RepaintView();
    vh::definecore::g_modified = 1;
}

vh::LRESULT AnalysisControlProc(vh::Dialog& dialog, SlopeProblem& problem, unsigned message,
                                vh::WPARAM wParam) {
    if (message == WM_INITDIALOG) {
        InitAnalysisControl(dialog, problem);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    switch (id) {
        case IDC_PROBABILISTIC:
            ApplyEnablingRule(dialog);
            return 1;
        case IDC_PORE_OPTION:
            // A combo box also reports events such as opening its list or gaining focus; reloading
            // on those would wipe out a deviation being edited.
            if (vh::HIWORD(wParam) == CBN_SELCHANGE) ShowHeadDeviation(dialog, problem);
            return 1;
        case IDOK:
            // Returning without EndDialog keeps the dialog open on the field that was refused.
            if (!ValidateAnalysisControl(dialog, problem)) return 1;
            StoreAnalysisControl(dialog, problem);
            vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int RunSlopeAnalysisControlDialog(vh::Window* owner, SlopeProblem& problem) {
    return vh::DialogBoxParam(IDD_SLOPE_ANALYSIS_CONTROL, owner,
                              [&problem](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) {
                                  return AnalysisControlProc(d, problem, m, w);
                              });
}

}  // namespace vh::slope
