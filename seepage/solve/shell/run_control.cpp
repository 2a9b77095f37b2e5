// The seepage solver's runs over the shell: the window channel with the graph points and Halt, and the hooks
// of a run (preparation, the start files, the calculation thread's work, the state after it).
#include <mutex>

#include "platform/base/string_table.h"
#include "platform/ui/message_queue.h"
#include "seepage/solve/engine/program_run.h"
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

// The windows' side of a seepage run: the shell's half, and the graph points and Halt of the seepage runs.
class SeepageWindowChannel : public vh::solvecore::WindowRunChannel<SeepageRunChannel> {
  public:
    void GraphPoint(int step, int iteration, float norm, float) override {
        bool redraw = false;
        {
            std::lock_guard<std::mutex> lock(GraphDataMutex);
            redraw = StoreGraphPoint(step, iteration, norm);
        }
        // Sent only once the mutex is free: the window thread takes it to draw.
        if (redraw) SendRedraw();
    }
    void EnableHaltButton() override { PostPanelCommand(kPanelEnableHalt); }
};

SeepageWindowChannel g_runChannel;

}  // namespace

vh::solvecore::SolverRunChannel& SeepageSolverTraits::RunChannel() {
    return g_runChannel;
}

void ConnectEngineToWindows() {
    vh::seepage::InstallSeepageRunChannel(&g_runChannel);
}

int SeepageSolverTraits::PrepareRun(int source) {
    return PrepareAnalysisRun(source, g_solverWindows.main);
}

void SeepageSolverTraits::RunStarting() {
    vh::seepage::SeepageRun().haltRequested.store(0);
    vh::seepage::SeepageRun().masterStopRequested.store(0);
    g_solverShell.loadedForGraph = 0;
    std::lock_guard<std::mutex> lock(GraphDataMutex);
    g_convergenceGraph.pointCount = 0;
    g_convergenceGraph.iterations.clear();
    g_convergenceGraph.norms.clear();
}

int SeepageSolverTraits::WriteStartFiles() {
    return WriteRunStartFiles();
}

int SeepageSolverTraits::RunBody() {
    return RunAnalysisThread();
}

void SeepageSolverTraits::FinishRun(int) {
    FinishAnalysisRunState();
}

void SeepageSolverTraits::RedrawRunView() {
    vh::solvecore::RedrawConvergenceGraph(*GraphSource());
}

void HaltIteration() {
    const int type = g_solverProblem.analysisType;
    if (type < 1 || type > 4) return;
    vh::solvecore::HaltIteration(SeepageRun().haltRequested, SeepageRun().stepWillBeSaved.load() != 0,
                                 {kPanelHalt, kStrHalting, kStrHaltingAndWriting});
}

}  // namespace vh::seepage
