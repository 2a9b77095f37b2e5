/*
 * Runs the choice of how a new problem starts and carries it out. The dialog fills one list with
 * two fixed rows followed by the template paths, and ends with the selected row plus one, so the
 * row order and the result constants must stay in step. The command turns that result into a reset
 * or into an index in the template list, which the dialog and the opening of a template both
 * change. Window title, view and coordinates are refreshed last, once the new state is in place.
 */
#include "definecore/opensave/new_problem_dialog.h"

#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/opensave/save_problem.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_window.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/app/recent_file_menu.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/dialogs/common_dialog_setup.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "platform/ui/message_queue.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kUserDefaultsString = 3030;
constexpr int kBuiltInSettingsString = 3031;
constexpr int kChooseTemplateTitle = 1470;
constexpr int kDataFileFilterString = 1460;
constexpr int kFileDoesNotExistMessage = 1035;

// Template...: the chosen file goes to the top of the template list, even when the dialog is then
// cancelled, and is selected.
void ChooseTemplate(vh::Dialog& dialog) {
    CommonDialogStruct request;
    if (!InitCommonDialogStruct(&dialog, kOpenFileDialog, request, kDataFileFilterString, 1, 0, false))
        return;
    request.file.title = vh::LoadResString(kChooseTemplateTitle);
    if (!RunCommonFileDialog(request) || request.file.fileName.empty()) return;
    RecentImportFiles().Add(request.file.fileName);
    vh::Control* list = vh::GetDlgItem(&dialog, kNewProblemList);
    if (!list) return;
    FillNewProblemList(*list);
    // Row 2, just below the two fixed rows: the refill has put the path added above there.
    list->SetCurSel(kNewFromFirstTemplate - 1);
}

// Row 0 gives 1 (user defaults), row 1 gives 2 (built-in settings) and row 2 gives 3 (first
// template). No selection counts as Cancel.
void EndWithSelection(vh::Dialog& dialog) {
    const vh::Control* list = vh::GetDlgItem(&dialog, kNewProblemList);
    const int row = list ? list->CurSel() : -1;
    vh::EndDialog(&dialog, row < 0 ? kNewCancelled : row + 1);
}

void ShowNewProblem() {
    UpdateWindowTitle();
    RepaintView();
    ShowPointerCoordinates();
}

}  // namespace

void FillNewProblemList(vh::Control& list) {
    list.ResetContent();
    list.AddString(vh::LoadResString(kUserDefaultsString));
    list.AddString(vh::LoadResString(kBuiltInSettingsString));
    for (const std::string& path : RecentImportFiles().Entries()) {
        // Stopping at the first empty entry, rather than skipping it, keeps row n + 2 equal to
        // entry n, which RunNewCommand relies on.
        if (path.empty()) break;
        list.AddString(RecentFileDisplayName(path));
    }
}

vh::LRESULT NewProblemDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        CentreDialogOverView(&dialog);
        if (vh::Control* list = vh::GetDlgItem(&dialog, kNewProblemList)) {
            FillNewProblemList(*list);
            list->SetCurSel(0);
        }
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    switch (id) {
        case IDOK:
            EndWithSelection(dialog);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, kNewCancelled);
            return 1;
        case kNewTemplateButton:
            ChooseTemplate(dialog);
            return 1;
        case kNewProblemList:
            if (code != LBN_DBLCLK) return 0;
            // Posted, not called, so the dialog ends through the IDOK case after this notification
            // has returned.
            vh::PostMessage(&dialog, WM_COMMAND, IDOK);
            return 1;
        default:
            return 0;
    }
}

int OpenTemplateFile(const std::string& path) {
    // The list changes below: the path is the caller's copy.
    if (vh::FindExistingPath(path).empty()) {
        ShowResourceMessageWithText(MessageOwner(), kFileDoesNotExistMessage, "\n" + path);
        RecentImportFiles().Remove(path);
        return 0;
    }
    const int read = OpenDataFile(path);
    // Must come before the path is cleared below, which would leave nothing to add.
    if (!g_dataFilePath.empty()) RecentDataFiles().Add(g_dataFilePath);
    // A template is never saved over by mistake: the problem it gives has no name.
    SetDataFilePath("");
    g_modified = 0;
    // Done whether or not the read succeeded; only a file that is gone leaves the list.
    RecentImportFiles().Add(path);
    return read;
}

void RunNewCommand(vh::Window* owner) {
    EndModeAndReleaseCapture();
    if (g_modified && !ConfirmSaveChanges()) return;
    const int choice = vh::DialogBoxParam(kNewProblemDialog, owner, NewProblemDlgProc);
    if (choice == kNewFromUserDefaults || choice == kNewFromBuiltInSettings) {
        NewProblem(1, choice == kNewFromUserDefaults ? 1 : 0);
    } else if (choice >= kNewFromFirstTemplate) {
        const std::vector<std::string>& templates = RecentImportFiles().Entries();
        const std::size_t index = static_cast<std::size_t>(choice - kNewFromFirstTemplate);
        // A result of 4 gives index 1, the second template. An index past the end leaves the open
        // problem untouched.
        if (index >= templates.size()) return;
        // A copy, because templates refers to the live list, which OpenTemplateFile reorders or
        // shortens while still using the path.
        const std::string path = templates[index];
        OpenTemplateFile(path);
    } else {
        return;
    }
    // Also reached when a template failed to open, since the attempt may already have replaced the
    // problem.
    ShowNewProblem();
}

}  // namespace vh::definecore
