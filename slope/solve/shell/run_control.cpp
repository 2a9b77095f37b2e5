// The slope solver's runs on the interface thread: the channel to the windows, the run's files before its
// thread starts (the lock, and whether the result files can be written), and the state after it.
#include "framework/core/data_file_name.h"
#include "platform/base/string_table.h"
#include "slope/solve/shell/slope_solver_traits.h"
#include "solvecore/output_file.h"
#include "solvecore/run_channel.h"
#include "solvecore/run_lock.h"
#include "solvecore/solver_shell.h"
#include "solvecore/window_run_channel.h"

namespace vh::slope {

namespace {

constexpr int kStrLockExtension = 2001;
constexpr int kMsgLockHeld = 2046;
constexpr int kMsgLockNotMade = 2047;

vh::solvecore::WindowRunChannel<vh::solvecore::SolverRunChannel> g_runChannel;

// Whether the run can write the result file in place of the one there now; false after its message. The
// earlier results stay untouched: the run replaces them only with a complete set.
bool CanWriteResultFile(const std::string& path, int cannotOpen, int cannotClose, int cannotWrite) {
    vh::solvecore::OutputFile file(g_runChannel, cannotOpen, cannotClose, cannotWrite);
    return file.Create(path);
}

}  // namespace

vh::solvecore::SolverRunChannel& SlopeSolverTraits::RunChannel() {
    return g_runChannel;
}

int SlopeSolverTraits::PrepareRun(int) {
    return problem_.dataPath.empty() ? 0 : 1;
}

void SlopeSolverTraits::RunStarting() {
    request_ = SlopeRunRequest();
    request_.dataPath = problem_.dataPath;
    request_.headPath = problem_.headPath;
    request_.pwpPath = problem_.pwpPath;
    request_.stressPath = problem_.stressPath;
    request_.facPath = vh::framework::PathWithExtension(problem_.dataPath, ".fac");
    request_.frcPath = vh::framework::PathWithExtension(problem_.dataPath, ".frc");
    request_.proPath = vh::framework::PathWithExtension(problem_.dataPath, ".pro");
    trialsShown_ = false;
    RefreshLabels();
    ClearProgressValues();
}

int SlopeSolverTraits::WriteStartFiles() {
    const std::string lock =
        vh::framework::PathWithExtension(problem_.dataPath, vh::LoadResString(kStrLockExtension));
    if (!vh::solvecore::TakeRunLock(lock, kMsgLockHeld, kMsgLockNotMade, vh::solvecore::ShowSolverMessage))
        return 0;
    if (CanWriteResultFile(request_.facPath, 1735, 1746, 1800) &&
        CanWriteResultFile(request_.frcPath, 1739, 1748, 1802) &&
        CanWriteResultFile(request_.proPath, 1740, 1749, 1803))
        return 1;
    vh::solvecore::ReleaseRunLock();
    return 0;
}

void SlopeSolverTraits::FinishRun(int) {
    // A start that failed took the lock perhaps; a run that ended has released it already.
    vh::solvecore::ReleaseRunLock();
    RunChannel().active.store(false);
    if (!problem_.dataPath.empty()) problem_.fileOpen = true;
    if (vh::Dialog* panel = vh::solvecore::g_solverWindows.panel) PanelCommand(*panel, kPanelRunEnded, 0);
}

}  // namespace vh::slope
