/*
 * Edits a product's convergence settings in a modal dialog, writing straight into the variables
 * that FieldConvergence points to. RunFieldConvergenceDialog publishes the settings through
 * g_editing, Init shows them, and OK hands the fields to StoreFieldConvergence. The dialog closes
 * with IDOK only after the store succeeds; a refused field keeps it open.
 */
#include "definecore/scalarfield/field_convergence_dialog.h"

#include <cmath>

#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kIterationsField = 370;
constexpr int kToleranceField = 371;
constexpr int kGaussRegionsField = 372;
constexpr int kGaussRegionsLabel = 373;
constexpr int kPhaseChangeGroup = 374;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgNotRealAboveZero = 1052;
constexpr int kMsgNotRealZeroOrAbove = 1053;

// The way from RunFieldConvergenceDialog to the dialog procedure, which receives no settings of
// its own. Not owned, and set only while the modal call runs.
const FieldConvergence* g_editing = nullptr;

void Init(vh::Dialog& dialog, const FieldConvergence& s) {
    CentreDialogOverView(&dialog);
    // The number is left-justified and padded to five places, so 25 is shown as "25" followed by
    // three spaces.
    vh::SetDlgItemText(&dialog, kIterationsField, vh::Format("%-5d", *s.maxIterations));
    SetDlgItemFloat(&dialog, kToleranceField, "%1.5g", *s.tolerancePercent);
    if (s.gaussRegions) {
        vh::SetDlgItemText(&dialog, kGaussRegionsField, vh::Format("%-5d", *s.gaussRegions));
        return;
    }
    // Without Gauss regions the field, its label and the group around them are hidden, and
    // StoreFieldConvergence skips the field by the same null test.
    for (int id : {kGaussRegionsField, kGaussRegionsLabel, kPhaseChangeGroup})
        vh::ShowDlgItem(&dialog, id, false);
}

void SelectField(vh::Window* dialog, int id) {
    if (vh::Control* edit = vh::GetDlgItem(dialog, id)) {
        vh::SetFocus(edit);
        // The range 0 to -1 selects the whole text, so typing replaces the refused value.
        edit->SetEditSelection(0, -1);
    }
}

vh::LRESULT DlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        if (g_editing) Init(dialog, *g_editing);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK:
            if (g_editing && StoreFieldConvergence(&dialog, *g_editing)) {
                // Set for any accepted OK, even when the values equal the old ones; Cancel never
                // reaches it.
                g_modified = 1;
                vh::EndDialog(&dialog, IDOK);
            }
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

// All fields are checked before the first one is written, so a refusal leaves the settings
// entirely unchanged.
bool StoreFieldConvergence(vh::Window* dialog, const FieldConvergence& s) {
    if (!ValidateDialogField(dialog, kIterationsField, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero))
        return false;
    if (!ValidateDialogField(dialog, kToleranceField, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove))
        return false;
    double regions = 0;
    if (s.gaussRegions) {
        if (!ValidateDialogField(dialog, kGaussRegionsField, IsValidReal, kAboveZero, kMsgNotRealAboveZero))
            return false;
        // Only whole regions exist: a value below 1 would be stored as none.
        regions = GetDlgItemFloat(dialog, kGaussRegionsField);
        // The check above lets 0.5 through, which would round down to 0. The upper limit is the
        // largest 32-bit integer, so the conversion below stays in range.
        if (regions < 1 || regions > 2147483647.0) {
            ShowResourceMessage(dialog, kMsgNotRealAboveZero);
            SelectField(dialog, kGaussRegionsField);
            return false;
        }
    }
    *s.maxIterations = vh::GetDlgItemInt(dialog, kIterationsField);
    *s.tolerancePercent = static_cast<float>(GetDlgItemFloat(dialog, kToleranceField));
    // Rounds down, so an entry of 2.7 is stored as 2.
    if (s.gaussRegions) *s.gaussRegions = static_cast<std::int32_t>(std::floor(regions));
    return true;
}

// The pointers in the settings must stay valid until this returns. The result is IDOK after a
// store and 0 after Cancel.
int RunFieldConvergenceDialog(vh::Window* owner, const FieldConvergence& settings) {
    g_editing = &settings;
    const int result = vh::DialogBoxParam(kFieldConvergenceDialog, owner, DlgProc);
    g_editing = nullptr;
    return result;
}

}  // namespace vh::definecore
