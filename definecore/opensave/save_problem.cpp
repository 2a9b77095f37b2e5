#include "definecore/opensave/save_problem.h"

#include "definecore/app/define_app.h"
#include "definecore/opensave/default_settings.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "definecore/problem/saved_stamp.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/frame_window.h"
#include "framework/app/mode_state.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/dialogs/common_dialog_setup.h"
#include "framework/drawingfile/drawing_file_name.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "platform/ui/messages.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kDataFileFilterString = 1460;
constexpr int kSaveAsTitleString = 1041;
constexpr int kOpenTitleString = 1104;
constexpr int kSaveHelpContext = 11105;
constexpr int kOpenHelpContext = 11102;
constexpr int kOwnDrawingFileMessage = 3991;
constexpr int kFileDoesNotExistMessage = 1035;

// The path chosen in a file dialog of the data files, or empty when cancelled.
std::string ChooseDataFile(vh::Window* owner, int kind, int titleId, int helpContext) {
    FileDialogHook().helpId = helpContext;
    CommonDialogStruct dialog;
    if (!InitCommonDialogStruct(owner, kind, dialog, kDataFileFilterString, 1, 0, true)) return {};
    dialog.file.title = vh::LoadResString(titleId);
    if (!RunCommonFileDialog(dialog)) return {};
    return dialog.file.fileName;
}

}  // namespace

int SaveProblem(vh::Window* owner, int flags) {
    EndModeAndReleaseCapture();
    if ((flags & kSaveAs) != 0 || g_dataFilePath.empty()) {
        const std::string path = ChooseDataFile(owner, kSaveFileDialog, kSaveAsTitleString, kSaveHelpContext);
        if (path.empty()) return 0;
        // A name whose drawing file would be the data file itself is refused before it becomes the
        // problem's name.
        if (DrawingFileName(path).empty()) {
            ShowFormattedWarning(owner, kOwnDrawingFileMessage, std::string(vh::FileNamePart(path)).c_str());
            return 0;
        }
        SetDataFilePath(path);
    }
    StampLastSaved(g_problem.project);
    UpdateWindowTitle();
    SetViewCursor(IDC_WAIT);
    const int saved = SaveProblemFiles();
    SetViewCursor(IDC_ARROW);
    return saved;
}

int OpenDataFile(const std::string& path) {
    const std::string kept = path;
    // A reset that failed (after its message) leaves no problem fit to read a file into.
    if (!NewProblem(1, 1)) return 0;
    SetDataFilePath(kept);
    g_modified = 0;
    SetViewCursor(IDC_WAIT);
    const int read = OpenProblemFile(kOpenOwnDataFile);
    SetViewCursor(IDC_ARROW);
    return read;
}

namespace {

// Opens a path the user chose; a file that is gone is named and forgotten by the recent-file list.
void OpenChosenFile(const std::string& path) {
    if (vh::FindExistingPath(path).empty()) {
        ShowResourceMessageWithText(MessageOwner(), kFileDoesNotExistMessage, "\n" + path);
        RecentDataFiles().Remove(path);
        return;
    }
    OpenDataFile(path);
    if (!g_dataFilePath.empty()) RecentDataFiles().Add(g_dataFilePath);
    UpdateWindowTitle();
    RepaintView();
    ShowPointerCoordinates();
}

}  // namespace

void RunOpenCommand(vh::Window* owner) {
    EndModeAndReleaseCapture();
    if (g_modified && !ConfirmSaveChanges()) return;
    const std::string path = ChooseDataFile(owner, kOpenFileDialog, kOpenTitleString, kOpenHelpContext);
    if (!path.empty()) OpenChosenFile(path);
}

void RunOpenRecentCommand(int index) {
    EndModeAndReleaseCapture();
    if (g_modified && !ConfirmSaveChanges()) return;
    const std::vector<std::string>& entries = RecentDataFiles().Entries();
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    // The list changes as the file opens: the path is copied first.
    const std::string path = entries[static_cast<std::size_t>(index)];
    OpenChosenFile(path);
}

void InstallOpenSaveHandlers() {
    SetSaveProblemHandler([] { return SaveProblem(g_viewWindow, 0); });
    SetOpenDataFileHandler(OpenDataFile);
    SetUserDefaultsReader(ReadDefaultSettings);
}

}  // namespace vh::definecore
