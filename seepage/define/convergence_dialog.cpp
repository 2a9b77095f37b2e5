/*
 * Lets the user edit the iteration and conductivity-change limits held in g_convergence.
 * InitConvergence fills the fields, and on OK StoreConvergence makes every check before it writes
 * the first setting, so a refused entry changes nothing and keeps the dialog open. Filling,
 * checking and storing all ask IterationLimitApplies, so the iteration field is left alone
 * throughout when the limit has no meaning.
 */
#include "seepage/define/convergence_dialog.h"

#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "seepage/define/problem/seepage_settings.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgNotRealAboveZero = 1052;
constexpr int kMsgNotRealZeroOrAbove = 1053;
constexpr int kMsgMaxBelowMin = 1480;
constexpr int kMsgRateOutOfRange = 1481;

// The coupled density-dependent analysis iterates as its transport partner asks, not to a limit of its own.
bool IterationLimitApplies() {
    return g_analysisKind != kAnalysisDensityDependent;
}

void InitConvergence(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    if (IterationLimitApplies()) {
        vh::SetDlgItemText(&dialog, IDC_MAX_ITERATIONS, vh::Format("%-5d", g_convergence.maxIterations));
    } else {
        // The field stays without a value as well as disabled, which is why FieldsValid and
        // StoreConvergence must skip it in this case.
        vh::EnableDlgItem(&dialog, IDC_MAX_ITERATIONS, false);
        vh::EnableDlgItem(&dialog, IDC_MAX_ITERATIONS_LABEL, false);
    }
    SetDlgItemFloat(&dialog, IDC_TOLERANCE, "%1.5g", g_convergence.tolerancePercent);
    SetDlgItemFloat(&dialog, IDC_MAX_K_CHANGE, "%1.5g", g_convergence.maxConductivityChange);
    SetDlgItemFloat(&dialog, IDC_K_CHANGE_RATE, "%1.5g", g_convergence.conductivityChangeRate);
    SetDlgItemFloat(&dialog, IDC_MIN_K_CHANGE, "%1.5g", g_convergence.minConductivityChange);
}

// Selects the whole text so that typing replaces the refused value.
void FocusField(vh::Dialog& dialog, int id) {
    if (vh::Control* edit = vh::GetDlgItem(&dialog, id)) {
        vh::SetFocus(edit);
        edit->SetEditSelection(0, -1);
    }
}

bool FieldsValid(vh::Dialog& dialog) {
    if (IterationLimitApplies() && !ValidateDialogField(&dialog, IDC_MAX_ITERATIONS, IsValidInteger,
                                                        kAboveZero, kMsgNotIntegerAboveZero))
        return false;
    // Zero is a valid tolerance, whereas the three conductivity-change values below must be above
    // zero.
    if (!ValidateDialogField(&dialog, IDC_TOLERANCE, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove))
        return false;
    for (int id : {IDC_MAX_K_CHANGE, IDC_K_CHANGE_RATE, IDC_MIN_K_CHANGE})
        if (!ValidateDialogField(&dialog, id, IsValidReal, kAboveZero, kMsgNotRealAboveZero)) return false;
    return true;
}

bool StoreConvergence(vh::Dialog& dialog) {
    if (!FieldsValid(dialog)) return false;
    const double maxChange = GetDlgItemFloat(&dialog, IDC_MAX_K_CHANGE);
    const double rate = GetDlgItemFloat(&dialog, IDC_K_CHANGE_RATE);
    const double minChange = GetDlgItemFloat(&dialog, IDC_MIN_K_CHANGE);
    // Equal limits pass: 1 and 1 are accepted, while a maximum of 0.5 with a minimum of 1 is
    // refused.
    if (maxChange < minChange) {
        ShowResourceMessage(&dialog, kMsgMaxBelowMin);
        FocusField(dialog, IDC_MAX_K_CHANGE);
        return false;
    }
    // Both ends are allowed: 1 and 2 pass, 0.9 and 2.1 do not.
    if (rate < 1 || rate > 2) {
        ShowResourceMessage(&dialog, kMsgRateOutOfRange);
        FocusField(dialog, IDC_K_CHANGE_RATE);
        return false;
    }
    // Reading the disabled, empty field would give 0 and overwrite the stored limit, so the old
    // value is kept.
    if (IterationLimitApplies()) g_convergence.maxIterations = vh::GetDlgItemInt(&dialog, IDC_MAX_ITERATIONS);
    g_convergence.tolerancePercent = static_cast<float>(GetDlgItemFloat(&dialog, IDC_TOLERANCE));
    g_convergence.maxConductivityChange = static_cast<float>(maxChange);
    g_convergence.conductivityChangeRate = static_cast<float>(rate);
    g_convergence.minConductivityChange = static_cast<float>(minChange);
    // Set on every accepted OK, even when the values are the same as before.
    g_modified = 1;
    return true;
}

}  // namespace

vh::LRESULT ConvergenceDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitConvergence(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK:
            // Closes only after a successful store; otherwise the user stays in the dialog to
            // correct the entry.
            if (StoreConvergence(dialog)) vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            // Ends with 0 rather than IDCANCEL, because RunConvergenceDialog passes this result
            // straight to its caller.
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunConvergenceDialog(vh::Window* owner) {
    return vh::DialogBoxParam(IDD_CONVERGENCE, owner, ConvergenceDlgProc);
}

}  // namespace vh::seepage
