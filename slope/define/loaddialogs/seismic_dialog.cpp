/*
 * Shows the four seismic settings in fields and writes them back on OK. There is no list or
 * working copy: the fields' text is the edit, and StoreSeismic checks it all before changing the
 * problem. A refused value keeps the dialog open.
 */
#include "slope/define/loaddialogs/seismic_dialog.h"

#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "slope/define/slipdialogs/keyin_fields.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

// In the order of the problem's four seismic settings: horizontal, its deviation, vertical, its deviation.
constexpr int kSeismicFields[4] = {257, 1079, 258, 3147};

// Fields and settings share one index, so the modes must follow the order of kSeismicFields.
// Disabled deviation fields are checked and stored like the others.
bool StoreSeismic(vh::Dialog& dialog, SlopeProblem& problem) {
    // The vertical coefficient may point either way; a malformed one is answered as the others are.
    const int modes[4] = {kZeroOrAbove, kZeroOrAbove, kAnyValue, kZeroOrAbove};
    // A separate pass before the storing one: if the fourth field is malformed, the first three
    // settings must not have changed already.
    for (int i = 0; i < 4; ++i)
        if (!ValidateDialogField(&dialog, kSeismicFields[i], IsValidReal, modes[i], kMsgNotRealZeroOrAbove))
            return false;
    for (int i = 0; i < 4; ++i)
        problem.settings.seismic[static_cast<std::size_t>(i)] = FieldFloat(&dialog, kSeismicFields[i]);
    MarkSlopeProblemModified(problem);
    return true;
}

}  // namespace

int RunSeismicDialog(vh::Window* owner, SlopeProblem& problem) {
    return vh::DialogBoxParam(
        kKeyInSeismicDialog, owner,
        [&problem](vh::Dialog& dialog, unsigned message, vh::WPARAM w, vh::LPARAM) {
            if (message == WM_INITDIALOG) {
                CentreDialogOverView(&dialog);
                // The fields show five significant digits and OK stores what they show, so
                // 0.1234567 appears as 0.12346 and is saved as that.
                for (int i = 0; i < 4; ++i)
                    vh::SetDlgItemText(
                        &dialog, kSeismicFields[i],
                        vh::Format("%1.5g", problem.settings.seismic[static_cast<std::size_t>(i)]));
                // Indexes 1 and 3 are the standard deviations, open to typing only in a
                // probabilistic analysis.
                const bool probabilistic = problem.settings.probabilistic != 0;
                vh::EnableDlgItem(&dialog, kSeismicFields[1], probabilistic);
                vh::EnableDlgItem(&dialog, kSeismicFields[3], probabilistic);
                // No focus was set here, so 1 lets Win32 give it to the first control.
                return vh::LRESULT{1};
            }
            if (message != WM_COMMAND) return vh::LRESULT{0};
            switch (vh::LOWORD(w)) {
                case IDOK:
                    if (StoreSeismic(dialog, problem)) vh::EndDialog(&dialog, 1);
                    return vh::LRESULT{1};
                case IDCANCEL:
                    vh::EndDialog(&dialog, 0);
                    return vh::LRESULT{1};
                default:
                    return vh::LRESULT{0};
            }
        });
}

}  // namespace vh::slope
