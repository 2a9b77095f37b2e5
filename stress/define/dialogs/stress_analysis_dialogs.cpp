/*
 * Runs the two modal dialogs that edit the analysis type and view and the convergence limits of
 * the stress problem held in g_problem. Each follows one path: WM_INITDIALOG copies the settings
 * into the controls, WM_COMMAND keeps dependent controls in step with the buttons, and IDOK writes
 * the controls back and marks the problem modified. Cancel leaves the settings as they were, since
 * nothing is written before OK. The first dialog also remembers between messages which type it
 * shows, so its initialisation has to run before any click is handled.
 */
#include "stress/define/dialogs/stress_analysis_dialogs.h"

#include <utility>

#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/window.h"
#include "stress/define/problem/stress_material_consistency.h"
#include "stress/define/problem/stress_tables.h"

using vh::framework::ValidateDialogField;

namespace vh::stress {

namespace {

constexpr int kMsgRealZeroOrAbove = 1053;
constexpr int kMsgIntegerAboveZero = 1055;

// Looks the settings up in the global problem at each call and returns a reference into it, so a
// write through the result changes the problem at once.
StressSettings& Settings() {
    return StressPart(vh::definecore::g_problem).settings;
}

// The type the Analysis Control dialog shows, to tell a change of type from a click on the same one.
struct AnalysisDialogState {
    int shownType = kLoadDeformationAnalysis;
};
// Lives outside the dialog because the dialog procedure keeps nothing between messages;
// InitAnalysis sets it afresh at each opening, so a value left from an earlier run does no harm.
AnalysisDialogState g_analysisDialog;

// Tests two of the three radio buttons and takes consolidation as what remains, so it also returns
// consolidation when no type button is checked.
int CheckedType(vh::Dialog& dialog) {
    if (vh::IsDlgButtonChecked(&dialog, kLoadDeformationAnalysis)) return kLoadDeformationAnalysis;
    if (vh::IsDlgButtonChecked(&dialog, kInsituAnalysis)) return kInsituAnalysis;
    return kConsolidationAnalysis;
}

void InitAnalysis(vh::Dialog& dialog) {
    vh::framework::CentreDialogOverView(&dialog);
    const StressAnalysisSettings& a = Settings().analysis;
    // The stored type is itself the id of its radio button, so it is passed on without a lookup.
    // The view works the same way, with any value other than axisymmetric shown as
    // two-dimensional.
    vh::CheckDlgButton(&dialog, a.type, 1);
    vh::CheckDlgButton(
        &dialog, a.view == kStressViewAxisymmetric ? kStressViewAxisymmetric : kStressViewTwoDimensional, 1);
    vh::CheckDlgButton(&dialog, IDC_ADJUST_FILL, a.adjustFill != 0 ? 1 : 0);
    // Must match the button checked above: TypeChosen compares the first click with it.
    g_analysisDialog.shownType = a.type;
}

// Brings the fill controls in line with a newly chosen type. Only the dialog changes here; the
// problem keeps its type until StoreAnalysis.
void TypeChosen(vh::Dialog& dialog) {
    const int type = CheckedType(dialog);
    // A click on the type already shown must stop here, or the last line would wipe a fill box the
    // user has just checked.
    if (type == g_analysisDialog.shownType) return;
    g_analysisDialog.shownType = type;
    const bool fill = type == kLoadDeformationAnalysis;
    vh::EnableDlgItem(&dialog, IDC_FILL_GROUP, fill);
    vh::EnableDlgItem(&dialog, IDC_ADJUST_FILL, fill);
    // Unchecked whichever way the type changed: going from load/deformation to in-situ and back
    // leaves the box enabled but empty.
    vh::CheckDlgButton(&dialog, IDC_ADJUST_FILL, 0);
}

// Writes the type, view and fill flag on OK. The fields go in before the material check, because
// that check receives the same tables and has to find the new type in them.
void StoreAnalysis(vh::Dialog& dialog) {
    StressTables& part = StressPart(vh::definecore::g_problem);
    StressAnalysisSettings& a = part.settings.analysis;
    a.type = CheckedType(dialog);
    a.view = vh::IsDlgButtonChecked(&dialog, kStressViewAxisymmetric) ? kStressViewAxisymmetric
                                                                      : kStressViewTwoDimensional;
    a.adjustFill = vh::IsDlgButtonChecked(&dialog, IDC_ADJUST_FILL) ? 1 : 0;
    a.reserved = kStressReservedCode;
    bool modelCleared = false;
    // `a` is a reference into `part`, so the settings stored above are already visible to the
    // check. The view is redrawn only when the check returns 0.
    if (CheckMaterialsForAnalysisTypeAndReport(part, modelCleared) == 0) vh::framework::RepaintView();
    vh::definecore::g_problem.modified = 1;
}

// Greys or enables a tolerance field after its check box. The text stays in a greyed field, which
// lets StoreConvergence still read it.
void ShowTolerance(vh::Dialog& dialog, int box, int field) {
    vh::EnableDlgItem(&dialog, field, vh::IsDlgButtonChecked(&dialog, box) != 0);
}

void InitConvergence(vh::Dialog& dialog) {
    vh::framework::CentreDialogOverView(&dialog);
    const StressConvergenceSettings& c = Settings().convergence;
    // The limit and the tolerances travel as text. With %1.5g a tolerance shows five significant
    // digits, so 0.123456 appears as 0.12346, and that is what OK reads back.
    vh::SetDlgItemText(&dialog, IDC_MAX_ITERATIONS, vh::Format("%-5d", c.maxIterations));
    vh::CheckDlgButton(&dialog, IDC_DISPLACEMENT_NORM, c.displacementTest != 0 ? 1 : 0);
    vh::CheckDlgButton(&dialog, IDC_UNBALANCED_LOAD_NORM, c.unbalancedLoadTest != 0 ? 1 : 0);
    vh::SetDlgItemText(&dialog, IDC_DISPLACEMENT_TOLERANCE,
                       vh::Format("%1.5g", static_cast<double>(c.displacementTolerance)));
    vh::SetDlgItemText(&dialog, IDC_UNBALANCED_LOAD_TOLERANCE,
                       vh::Format("%1.5g", static_cast<double>(c.unbalancedLoadTolerance)));
    // Comes after the check boxes are set, since ShowTolerance reads their state from the dialog.
    ShowTolerance(dialog, IDC_DISPLACEMENT_NORM, IDC_DISPLACEMENT_TOLERANCE);
    ShowTolerance(dialog, IDC_UNBALANCED_LOAD_NORM, IDC_UNBALANCED_LOAD_TOLERANCE);
}

// 1 when every field holds what it must, else 0 after the message with the focus on what is wrong.
bool StoreConvergence(vh::Dialog& dialog) {
    // Every check that can refuse the input stands before the first write, so a refusal leaves the
    // stored settings untouched.
    if (!ValidateDialogField(&dialog, IDC_MAX_ITERATIONS, vh::framework::IsValidInteger,
                             vh::framework::kAboveZero, kMsgIntegerAboveZero))
        return false;
    const bool displacement = vh::IsDlgButtonChecked(&dialog, IDC_DISPLACEMENT_NORM) != 0;
    const bool unbalanced = vh::IsDlgButtonChecked(&dialog, IDC_UNBALANCED_LOAD_NORM) != 0;
    // With both tests off there would be no criterion left to judge convergence by, so the focus
    // goes to the first box and the dialog stays open.
    if (!displacement && !unbalanced) {
        vh::framework::ShowResourceMessage(&dialog, kNoToleranceMessage);
        if (vh::Control* box = vh::GetDlgItem(&dialog, IDC_DISPLACEMENT_NORM)) vh::SetFocus(box);
        return false;
    }
    // Only a test that is on has its tolerance checked here; bad text in a greyed field does not
    // hold up OK.
    for (const auto& [on, field] : {std::pair{displacement, IDC_DISPLACEMENT_TOLERANCE},
                                    std::pair{unbalanced, IDC_UNBALANCED_LOAD_TOLERANCE}}) {
        if (on && !ValidateDialogField(&dialog, field, vh::framework::IsValidReal,
                                       vh::framework::kZeroOrAbove, kMsgRealZeroOrAbove))
            return false;
    }
    StressConvergenceSettings& c = Settings().convergence;
    c.maxIterations = vh::GetDlgItemInt(&dialog, IDC_MAX_ITERATIONS);
    // Both tolerances as shown, on or not: a test turned on again finds its value.
    for (const auto& [field, tolerance] :
         {std::pair{IDC_DISPLACEMENT_TOLERANCE, &c.displacementTolerance},
          std::pair{IDC_UNBALANCED_LOAD_TOLERANCE, &c.unbalancedLoadTolerance}}) {
        const std::string text = vh::GetDlgItemText(&dialog, field);
        // The field of a test that is off was not checked above, so it is checked silently here:
        // text that is no real from 0 up leaves the former tolerance in place.
        if (vh::framework::IsValidReal(text.c_str(), vh::framework::kZeroOrAbove))
            *tolerance = static_cast<float>(vh::framework::GetDlgItemFloat(&dialog, field));
    }
    c.displacementTest = displacement ? 1 : 0;
    c.unbalancedLoadTest = unbalanced ? 1 : 0;
    vh::definecore::g_problem.modified = 1;
    return true;
}

}  // namespace

// Returns 1 for a message it has dealt with and 0 for the rest. The three type buttons share one
// case because TypeChosen reads the checked button itself.
vh::LRESULT StressAnalysisControlDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                         vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitAnalysis(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case kLoadDeformationAnalysis:
        case kInsituAnalysis:
        case kConsolidationAnalysis:
            TypeChosen(dialog);
            return 1;
        case IDOK:
            StoreAnalysis(dialog);
            vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

// Returns what EndDialog was given: IDOK after storing, 0 after Cancel.
int RunStressAnalysisControlDialog(vh::Window* owner) {
    return vh::DialogBoxParam(kAnalysisControlDialog, owner, StressAnalysisControlDlgProc);
}

vh::LRESULT StressConvergenceDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitConvergence(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDC_DISPLACEMENT_NORM:
            ShowTolerance(dialog, IDC_DISPLACEMENT_NORM, IDC_DISPLACEMENT_TOLERANCE);
            return 1;
        case IDC_UNBALANCED_LOAD_NORM:
            ShowTolerance(dialog, IDC_UNBALANCED_LOAD_NORM, IDC_UNBALANCED_LOAD_TOLERANCE);
            return 1;
        case IDOK:
            // A refused entry leaves the dialog open with what was typed, so the user can correct
            // it and press OK again.
            if (StoreConvergence(dialog)) vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunStressConvergenceDialog(vh::Window* owner) {
    return vh::DialogBoxParam(kConvergenceDialog, owner, StressConvergenceDlgProc);
}

}  // namespace vh::stress
