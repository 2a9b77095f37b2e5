/*
 * Runs File / New in two steps: the dialog only reports a choice as a number, and the command then
 * acts on it. List row 0 is "(none)" and the recent imports follow in their own order, so the
 * command can turn the number back into an index of the same list. Rows and entries must therefore
 * stay aligned. A modified problem is offered for saving before the dialog opens, and refusing
 * there ends the command.
 */
#include "transport/define/shell/transport_new_dialog.h"

#include <string>
#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_window.h"
#include "framework/app/recent_file_list.h"
#include "framework/app/recent_file_menu.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/string_table.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "transport/define/shell/transport_import_command.h"

using namespace vh::framework;

namespace vh::transport {

namespace {

constexpr int kNoneString = 3030;

void EndWithSelection(vh::Dialog& dialog) {
    const vh::Control* list = vh::GetDlgItem(&dialog, kTransportNewList);
    const int row = list ? list->CurSel() : -1;
    // The result is the row plus one: "(none)" at row 0 gives 1, and the third import at row 3
    // gives 4. Without a selection, OK counts as Cancel.
    vh::EndDialog(&dialog, row < 0 ? kTransportNewCancelled : row + 1);
}

}  // namespace

vh::LRESULT TransportNewDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        CentreDialogOverView(&dialog);
        if (vh::Control* list = vh::GetDlgItem(&dialog, kTransportNewList)) {
            list->ResetContent();
            list->AddString(vh::LoadResString(kNoneString));
            for (const std::string& path : vh::definecore::RecentImportFiles().Entries()) {
                // Stops at the first empty entry instead of skipping it; a skipped entry would
                // shift later rows away from their indexes.
                if (path.empty()) break;
                list->AddString(RecentFileDisplayName(path));
            }
            // With "(none)" selected at the start, pressing OK at once makes an empty problem.
            list->SetCurSel(0);
        }
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    switch (id) {
        case IDOK:
            EndWithSelection(dialog);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, kTransportNewCancelled);
            return 1;
        case kTransportNewBrowse:
            vh::EndDialog(&dialog, kTransportNewBrowsed);
            return 1;
        case kTransportNewList:
            if (vh::HIWORD(wParam) != LBN_DBLCLK) return 0;
            // A double click is posted as OK, so both take the same path through EndWithSelection.
            vh::PostMessage(&dialog, WM_COMMAND, IDOK);
            return 1;
        default:
            return 0;
    }
}

void RunTransportNewCommand(vh::Window* owner) {
    EndModeAndReleaseCapture();
    if (vh::definecore::g_modified && !ConfirmSaveChanges()) return;
    const int choice = vh::DialogBoxParam(kTransportNewDialog, owner, TransportNewDlgProc);
    if (choice == kTransportNewCancelled) return;
    if (choice == kTransportNewBrowsed) {
        // The problem was offered for saving above: the import does not ask again.
        RunTransportImportCommand(owner, false);
        return;
    }
    if (choice == kTransportNewEmpty) {
        vh::definecore::NewProblem(1, 0);
    } else {
        const std::vector<std::string>& imports = vh::definecore::RecentImportFiles().Entries();
        // Choice 4 becomes index 2, the third import. The bound below guards the access to the
        // list.
        const std::size_t index = static_cast<std::size_t>(choice - kTransportNewFirstImport);
        if (index >= imports.size()) return;
        // Copied because opening the file changes the recent imports: it moves into that list, or
        // leaves it when the file is gone. A reference to the entry might then name another path.
        const std::string path = imports[index];
        OpenTransportProblemOnSeepage(owner, path);
    }
    // The result of the opening is not looked at, so title and view are refreshed whether or not a
    // problem was made.
    UpdateWindowTitle();
    RepaintView();
    ShowPointerCoordinates();
}

}  // namespace vh::transport
