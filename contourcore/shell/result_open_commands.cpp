/*
 * Opens result problems picked in the Open dialog or the recent list, and reloads the current one.
 * The path is set first, ChooseSteps then selects what to show, and LoadChosenProblem reads it and
 * refreshes the title and view. ChooseSteps and OpenProblem belong to the product's opening layer,
 * and without a usable one nothing opens. g_lastOpenFailed keeps the outcome for
 * LastResultOpenFailed; cancelling the Open dialog leaves it as it was.
 */
#include "contourcore/shell/result_open_commands.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "contourcore/problem/result_problem.h"
#include "contourcore/product/result_product.h"
#include "contourcore/reset/result_reset.h"
#include "contourcore/shell/result_shell_services.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/dialogs/common_dialog_setup.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "platform/ui/messages.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kDataFileFilterString = 1350;
constexpr int kOpenTitleString = 1124;
constexpr int kReadOwnDrawingFileString = 1391;
constexpr int kOpenHelpContext = 31102;
constexpr int kFileDoesNotExistMessage = 1035;  // "File does not exist."

// The last problem asked for could not be opened; kept past the problem's reset at the program's end.
bool g_lastOpenFailed = false;

// The open sequence and what follows a successful one. False when a reset failed.
bool LoadChosenProblem(ResultProblem& problem, ResultProblemOpening& layer, bool readOwnDrawingFile) {
    SetViewCursor(IDC_WAIT);
    const int opened = layer.OpenProblem(problem, readOwnDrawingFile);
    SetViewCursor(IDC_ARROW);
    // A negative result stops at once; 0 resets the problem and, if that works, goes on to refresh
    // the window with the failure flag set below; 1 is the successful open.
    if (opened < 0 || (opened == 0 && !ResetResultProblem(1, 1))) {
        g_lastOpenFailed = true;
        return false;
    }
    g_lastOpenFailed = opened != 1;
    UpdateWindowTitle();
    // Cleared after the opening or reset, so that whatever they did to the flag raises no save
    // question.
    problem.document.modified = 0;
    RepaintView();
    if (HasResultDataFile()) {
        UpdateResultConvergenceFileTime();
        problem.watchResults = 1;
        RecentDataFiles().Add(g_dataFilePath);
    }
    OnViewMouseMove(0, vh::Point{0, 0});
    return true;
}

// The path chosen in the Open dialog and its check box, or empty when cancelled.
std::string ChooseDataFile(bool& readOwnDrawingFile) {
    FileDialogHookState& hook = FileDialogHook();
    hook.helpId = kOpenHelpContext;
    hook.checkStringId = kReadOwnDrawingFileString;
    hook.checkState = 1;
    CommonDialogStruct dialog;
    const bool prepared =
        InitCommonDialogStruct(g_viewWindow, kOpenFileDialog, dialog, kDataFileFilterString, 1, 0, true);
    std::string path;
    if (prepared) {
        dialog.file.title = vh::LoadResString(kOpenTitleString);
        if (RunCommonFileDialog(dialog)) path = dialog.file.fileName;
    }
    readOwnDrawingFile = hook.checkState != 0;
    // The check box is the Open dialog's alone.
    hook.checkStringId = 0;
    return path;
}

void OpenChosenFile(ResultProblem& problem, ResultProblemOpening& layer, const std::string& chosen,
                    bool fromList, bool readOwnDrawingFile) {
    const std::string found = vh::FindExistingPath(chosen);
    if (found.empty()) {
        ShowResourceMessageWithText(MessageOwner(), kFileDoesNotExistMessage, "\n" + chosen);
        if (fromList) RecentDataFiles().Remove(chosen);
        g_lastOpenFailed = true;
        return;
    }
    // A copy, because SetDataFilePath replaces the global. ChooseSteps takes no path, so the new
    // one has to be set before the call.
    const std::string kept = g_dataFilePath;
    SetDataFilePath(found);
    const int chose = layer.ChooseSteps(problem, false);
    if (chose <= 0) {
        // No step to show: the data file or its results could not be read, or none was chosen.
        g_lastOpenFailed = true;
        // A result of 0 puts the former path back.
        if (chose == 0) SetDataFilePath(kept);
        return;
    }
    if (!LoadChosenProblem(problem, layer, readOwnDrawingFile)) return;
    // A file picked in the dialog makes its folder the working folder; one from the recent list
    // does not. The error code overload keeps a failed change from throwing.
    if (!fromList && HasResultDataFile()) {
        std::error_code error;
        std::filesystem::current_path(std::string(vh::FolderPart(g_dataFilePath)), error);
    }
}

// What reads the product's problems; none opens in a product without one or without readers.
ResultProblemOpening* OpeningLayer() {
    ResultProblemOpening* layer = ActiveResultProductTraits().ProblemOpening();
    return layer && layer->OpensProblems() ? layer : nullptr;
}

}  // namespace

// Expects the path and steps to be chosen already. True can still go with a true
// LastResultOpenFailed(), when the layer returned 0 and the reset worked.
bool LoadChosenResultProblem(bool readOwnDrawingFile) {
    ResultProblemOpening* layer = OpeningLayer();
    return layer && LoadChosenProblem(g_resultProblem, *layer, readOwnDrawingFile);
}

bool LastResultOpenFailed() {
    return g_lastOpenFailed;
}

void RunOpenResultCommand(int recentIndex) {
    ResultProblem& problem = g_resultProblem;
    EndModeAndReleaseCapture();
    RunResultIdleUpdates();
    ResultProblemOpening* layer = OpeningLayer();
    if (!layer) return;
    // No return lies between setting and clearing this flag, so it is cleared after a cancel or a
    // failure too; the check for new results runs after that.
    problem.openInProgress = 1;
    if (!problem.document.modified || !HasResultDataFile() || ConfirmResultSaveChanges()) {
        std::string chosen;
        bool readOwnDrawingFile = true;
        if (recentIndex >= 0) {
            const std::vector<std::string>& entries = RecentDataFiles().Entries();
            // The name is copied, since OpenChosenFile may remove that entry from the list. An
            // index past the end leaves chosen empty and nothing opens.
            if (static_cast<std::size_t>(recentIndex) < entries.size()) chosen = entries[recentIndex];
        } else {
            chosen = ChooseDataFile(readOwnDrawingFile);
        }
        if (!chosen.empty()) OpenChosenFile(problem, *layer, chosen, recentIndex >= 0, readOwnDrawingFile);
    }
    g_resultProblem.openInProgress = 0;
    CheckForNewResultsAfterOpen();
}

void ReloadResultProblem() {
    ResultProblem& problem = g_resultProblem;
    ResultProblemOpening* layer = OpeningLayer();
    if (!layer) return;
    const bool exists = HasResultDataFile() && !vh::FindExistingPath(g_dataFilePath).empty();
    // A missing or unnamed file counts as 0 without asking for steps.
    const int chose = exists ? layer->ChooseSteps(problem, true) : 0;
    if (chose <= 0) g_lastOpenFailed = true;
    if (chose < 0) return;
    // 0 stops the watch on the results and drops the path; a negative result has returned above
    // with both untouched.
    if (chose == 0) {
        problem.watchResults = 0;
        SetDataFilePath("");
        UpdateWindowTitle();
        return;
    }
    LoadChosenProblem(problem, *layer, true);
}

}  // namespace vh::contourcore
