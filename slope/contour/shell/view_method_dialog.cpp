/*
 * Shows the modal method list and switches the viewed slot on OK. FillList and TakeChoice each
 * build the entries from the problem's analysis method through MethodListEntries, and the row
 * number is the only link between them. A real change of slot goes through ViewMethodSlot and then
 * repaints the view; Cancel leaves the problem alone.
 */
#include "slope/contour/shell/view_method_dialog.h"

#include <vector>

#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "slope/contour/shell/viewed_method.h"

namespace vh::slope {

namespace {

void FillList(vh::Dialog& dialog, const SlopeResultProblem& problem) {
    vh::framework::PlaceDialogAtViewLeft(&dialog);
    vh::Control* list = vh::GetDlgItem(&dialog, kViewMethodList);
    if (!list) return;
    const AnalysisMethod method = problem.data.settings.method;
    // Rows are added in entry order and TakeChoice uses the row as an index into the same entries,
    // so the list box must not sort.
    for (const MethodEntry& entry : MethodListEntries(method))
        list->AddString(vh::LoadResString(entry.nameId));
    // If no entry shows the viewed slot this passes -1, which selects no row.
    list->SetCurSel(MethodEntryOfSlot(method, problem.viewedSlot));
    vh::SetFocus(list);
}

// The chosen slot viewed; false while no entry is chosen, and the dialog stays.
bool TakeChoice(vh::Dialog& dialog, SlopeResultProblem& problem) {
    const AnalysisMethod method = problem.data.settings.method;
    // The finite-element stress method's one entry stands for every slot: nothing to switch.
    if (method == AnalysisMethod::FiniteElementStress) return true;
    vh::Control* list = vh::GetDlgItem(&dialog, kViewMethodList);
    // A missing list gives -1, the same as no selection, so both keep the dialog open.
    const int row = list ? list->CurSel() : -1;
    const std::vector<MethodEntry> entries = MethodListEntries(method);
    if (row < 0 || row >= static_cast<int>(entries.size())) return false;
    // For a Spencer analysis row 3 is slot 3. Choosing the slot already viewed makes
    // ViewMethodSlot return false: no repaint, but OK still closes the dialog.
    if (ViewMethodSlot(problem, entries[static_cast<std::size_t>(row)].slot)) vh::framework::RepaintView();
    return true;
}

}  // namespace

int RunViewMethodDialog(vh::Window* owner, SlopeResultProblem& problem) {
    return vh::DialogBoxParam(
        kViewMethodDialog, owner,
        [&problem](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
            if (message == WM_INITDIALOG) {
                FillList(dialog, problem);
                // By the Windows convention 0 says that the handler set the focus itself, as
                // FillList does; 1 would let the system move it to the default control.
                return vh::LRESULT{0};
            }
            if (message != WM_COMMAND) return vh::LRESULT{0};
            switch (vh::LOWORD(wParam)) {
                case IDOK:
                    if (TakeChoice(dialog, problem)) vh::EndDialog(&dialog, 1);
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
