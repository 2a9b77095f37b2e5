// The seepage solver's runs over the shell: the hooks of a run (preparation, the start files, the calculation
// thread's work, the state after it) and Halt Iteration.
#include <mutex>

#include "platform/base/string_table.h"
#include "platform/ui/message_queue.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/analysis_run.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/convergence_graph.h"
#include "seepage/solve/shell/seepage_solver_traits.h"
#include "seepage/solve/shell/shell_state.h"
#include "seepage/solve/shell/solve_windows.h"
#include "solvecore/convergence_graph_window.h"
#include "solvecore/halt_iteration.h"
#include "solvecore/window_run_channel.h"

using namespace vh::solvecore;

namespace vh::seepage {
namespace {

constexpr int kStrHalting = 1104;
constexpr int kStrHaltingAndWriting = 1105;

}  // namespace

vh::solvecore::SolverRunChannel& SeepageSolverTraits::RunChannel() {
    return channel_;
}

int SeepageSolverTraits::PrepareRun(int source) {
    return PrepareAnalysisRun(Job(), source, g_solverWindows.main);
}

void SeepageSolverTraits::RunStarting() {
    channel_.haltRequested.store(0);
    g_solverShell.loadedForGraph = 0;
    std::lock_guard<std::mutex> lock(graphMutex_);
    vh::solvecore::ClearGraphPoints(graphState_);
}

int SeepageSolverTraits::WriteStartFiles() {
    return WriteRunStartFiles(Job());
}

int SeepageSolverTraits::RunBody() {
    return RunAnalysisThread(Job());
}

void SeepageSolverTraits::FinishRun(int) {
    FinishAnalysisRunState(Job());
}

void SeepageSolverTraits::RedrawRunView() {
    vh::solvecore::RedrawConvergenceGraph(*GraphSource());
}

void HaltIteration(const SeepageJob& job) {
    const int type = job.problem.analysisType;
    if (type < 1 || type > 4) return;
    vh::solvecore::HaltIteration(job.channel, {kPanelHalt, kStrHalting, kStrHaltingAndWriting});
}

}  // namespace vh::seepage
