// Kaldor2's runs: the run's preparation and start files on the interface thread, the calculation thread's
// work, and the state after it.
#include <mutex>

#include "framework/core/file_helpers.h"
#include "platform/base/string_table.h"
#include "programs/kaldor2/kaldor2_traits.h"
#include "solvecore/convergence_graph_window.h"
#include "solvecore/run_lock.h"
#include "solvecore/solver_shell.h"
#include "thermal/solve/thermal_start.h"

namespace kaldor2 {

namespace {

constexpr int kStrSolving = 1172;
constexpr int kMsgProblemRunElsewhere = 4040;
constexpr int kMsgLockNotMade = 4043;

}  // namespace

int Kaldor2Traits::PrepareRun(int) {
    if (!loaded_) return 0;
    // Start reads the data file again: DEFINE may have changed it since it was opened.
    return ReloadProblem();
}

void Kaldor2Traits::RunStarting() {
    channel_.haltRequested.store(0);
    graphSource_.loadedForGraph = false;
    std::lock_guard<std::mutex> lock(graphMutex_);
    vh::solvecore::ClearGraphPoints(graph_);
}

int Kaldor2Traits::WriteStartFiles() {
    // Before anything of another run's files is read, deleted or written.
    if (!vh::solvecore::TakeRunLock(lockFilePath_, kMsgProblemRunElsewhere, kMsgLockNotMade,
                                    vh::solvecore::ShowSolverMessage))
        return 0;
    return vh::thermal::PrepareThermalStart(job_);
}

int Kaldor2Traits::RunBody() {
    channel_.PanelLine(vh::LoadResString(kStrSolving));
    channel_.RunStarted();
    const int result = vh::thermal::RunThermalAnalysis(job_);
    vh::solvecore::ReleaseRunLock();
    channel_.RunEnded(result);
    return result;
}

void Kaldor2Traits::FinishRun(int) {
    vh::solvecore::ReleaseRunLock();  // a start that failed after taking it
    channel_.active.store(false);
    channel_.haltRequested.store(0);
    // A run that wrote the convergence file makes the graph of this problem available.
    if (!convergenceFilePath_.empty())
        convergenceFileExists_ = vh::framework::FileExists(convergenceFilePath_.c_str());
    // Start reads the data file again: the tables wait empty until then.
    ForgetTables();
    RefreshPanelTexts();
}

void Kaldor2Traits::RedrawRunView() {
    vh::solvecore::RedrawConvergenceGraph(graphSource_);
}

}  // namespace kaldor2
