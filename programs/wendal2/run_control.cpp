// Wendal2's runs over the shell: the window channel with the graph points and Halt, and the hooks of a
// run (preparation, the start files, the calculation thread's work, the state after it).
#include <mutex>

#include "platform/base/string_table.h"
#include "platform/ui/message_queue.h"
#include "programs/wendal2/solver_app.h"
#include "programs/wendal2/wendal2_traits.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/analysis_run.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/convergence_graph.h"
#include "seepage/solve/shell/shell_state.h"
#include "solvecore/convergence_graph_window.h"
#include "solvecore/window_run_channel.h"

using namespace vh::seepage;

namespace wendal2 {
namespace {

constexpr int kStrHalting = 1104;
constexpr int kStrHaltingAndWriting = 1105;

// The windows' side of a seepage run: the shell's half, and the graph points and Halt of the seepage runs.
class WindowRunChannel : public vh::solvecore::WindowRunChannel<vh::seepage::SeepageRunChannel> {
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

WindowRunChannel g_runChannel;

}  // namespace

vh::solvecore::SolverRunChannel& Wendal2Traits::RunChannel() {
    return g_runChannel;
}

void ConnectEngineToWindows() {
    vh::seepage::InstallSeepageRunChannel(&g_runChannel);
}

int Wendal2Traits::PrepareRun(int source) {
    return PrepareAnalysisRun(source, g_windows.main);
}

void Wendal2Traits::RunStarting() {
    vh::seepage::SeepageRun().haltRequested.store(0);
    vh::seepage::SeepageRun().masterStopRequested.store(0);
    g_solverShell.loadedForGraph = 0;
    std::lock_guard<std::mutex> lock(GraphDataMutex);
    g_convergenceGraph.pointCount = 0;
    g_convergenceGraph.iterations.clear();
    g_convergenceGraph.norms.clear();
}

int Wendal2Traits::WriteStartFiles() {
    return WriteRunStartFiles();
}

int Wendal2Traits::RunBody() {
    return RunAnalysisThread();
}

void Wendal2Traits::FinishRun(int) {
    FinishAnalysisRunState();
}

void Wendal2Traits::RedrawRunView() {
    vh::solvecore::RedrawConvergenceGraph(*GraphSource());
}

void HaltIteration() {
    const int type = g_solverProblem.analysisType;
    if (type < 1 || type > 4) return;
    vh::seepage::SeepageRun().haltRequested.store(1);
    vh::EnableDlgItem(g_windows.panel, kPanelHalt, false);
    AddPanelLine(vh::LoadResString(vh::seepage::SeepageRun().stepWillBeSaved.load() ? kStrHaltingAndWriting
                                                                                    : kStrHalting));
}

}  // namespace wendal2
