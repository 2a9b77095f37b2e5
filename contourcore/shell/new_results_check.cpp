#include "contourcore/shell/new_results_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "contourcore/problem/result_problem.h"
#include "contourcore/product/result_product.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_shell_services.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_name.h"
#include "framework/core/data_file_path.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ipc/lock_file.h"
#include "platform/ui/message_queue.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kProgramCaptionString = 2;

// The check lives on the interface thread only; the listener thread reaches it through a posted message.
struct NewResultsCheck {
    // The newest modification time of the files that tell a new run (the convergence file) when last
    // seen, in nanoseconds; kept across resets of the problem. 0: none seen.
    std::int64_t convergenceTime = 0;
    // The question is on screen: a refresh or a focus change meanwhile asks nothing more.
    bool asking = false;
};

NewResultsCheck& Check() {
    static NewResultsCheck check;
    return check;
}

std::string WatchedFile(int extensionString) {
    if (!HasResultDataFile()) return {};
    return PathWithExtension(g_dataFilePath, vh::LoadResString(extensionString));
}

// Whole seconds would hide a second run that ends within the second of the first.
bool ModificationTime(const std::string& path, std::int64_t& time) {
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return false;
    time = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

}  // namespace

std::string WatchedConvergenceFile() {
    return WatchedFile(kConvergenceExtensionString);
}

std::string WatchedLockFile() {
    return WatchedFile(kLockExtensionString);
}

int UpdateConvergenceFileTime() {
    const std::string convergenceFile = WatchedConvergenceFile();
    if (convergenceFile.empty()) return 0;
    std::int64_t time = 0;
    bool seen = false;
    for (const std::string& file : ActiveResultProductTraits().NewRunFiles(convergenceFile)) {
        std::int64_t fileTime = 0;
        if (!ModificationTime(file, fileTime)) continue;
        time = seen ? std::max(time, fileTime) : fileTime;
        seen = true;
    }
    if (!seen) return 0;
    if (time == Check().convergenceTime) return 0;
    Check().convergenceTime = time;
    return 1;
}

int CheckForNewResults() {
    ResultProblem& problem = g_resultProblem;
    NewResultsCheck& check = Check();
    if (!problem.watchResults || check.asking || !HasResultDataFile()) return 0;
    // Only a run that is still going keeps the question back: a lock file that no live program holds was
    // left by a solver that died, and would otherwise keep it back for good.
    if (vh::CheckRunLockFile(WatchedLockFile()) == vh::RunLockState::Held) return 0;
    // The new time is kept whatever the answer, so that one run asks once.
    if (!UpdateConvergenceFileTime()) return 0;
    check.asking = true;
    const int answer =
        vh::ShowMessageBox(g_viewWindow, vh::LoadResString(kNewResultsQuestionString),
                           vh::LoadResString(kProgramCaptionString), MB_YESNO | MB_ICONQUESTION);
    check.asking = false;
    if (answer != IDYES) {
        problem.watchResults = 0;
        return 0;
    }
    if (problem.document.modified && !ConfirmResultSaveChanges()) return 0;
    EndModeAndReleaseCapture();
    if (g_frameWindow) vh::PostMessage(g_frameWindow, WM_COMMAND, kCmdReload);
    return 1;
}

void ResetNewResultsCheck() {
    Check().convergenceTime = 0;
    Check().asking = false;
}

}  // namespace vh::contourcore
