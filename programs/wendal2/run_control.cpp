#include <atomic>
#include <mutex>
#include <thread>

#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/message_queue.h"
#include "programs/wendal2/solver_app.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/analysis_run.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/convergence_graph.h"
#include "seepage/solve/shell/shell_state.h"

using namespace vh::seepage;

namespace wendal2 {
namespace {

constexpr int kStrDone = 1050;
constexpr int kStrNotCompleted = 4041;
constexpr int kStrStopping = 1179;
constexpr int kStrHalting = 1104;
constexpr int kStrHaltingAndWriting = 1105;
constexpr int kMsgCannotCreateThread = 4002;

std::thread g_calcThread;
std::atomic<bool> g_calcThreadRunning{false};

// The windows' side of a run. The calculation thread addresses the windows by the handles taken when the
// run starts: a window closed meanwhile drops what is sent to it instead of being touched.
class WindowRunChannel : public vh::seepage::SeepageRunChannel {
  public:
    void AttachWindows(const vh::Window* main, const vh::Window* panel) {
        main_.store(main ? main->Handle() : 0);
        panel_.store(panel ? panel->Handle() : 0);
    }

    // Shown at once on the interface thread, sent there from the calculation thread.
    void ShowMessage(int stringId, std::string_view extra) override {
        if (vh::IsInterfaceThread()) {
            ShowSolverMessage(stringId, extra);
            return;
        }
        const std::string text(extra);
        vh::SendMessageToHandle(main_.load(), kEngineMessage, static_cast<vh::WPARAM>(stringId),
                                reinterpret_cast<vh::LPARAM>(&text));
    }
    void PanelLine(std::string_view line) override {
        const std::string text(line);
        vh::SendMessageToHandle(panel_.load(), WM_COMMAND, kPanelAddLine,
                                reinterpret_cast<vh::LPARAM>(&text));
    }
    void GraphPoint(int step, int iteration, float norm, float) override {
        bool redraw = false;
        {
            std::lock_guard<std::mutex> lock(GraphDataMutex);
            redraw = StoreGraphPoint(step, iteration, norm);
        }
        // Sent only once the mutex is free: the window thread takes it to draw.
        if (redraw) vh::SendMessageToHandle(main_.load(), kCalcThreadMessage, kCalcThreadRedrawGraph, 0);
    }
    void EnableHaltButton() override { vh::PostMessageToHandle(panel_.load(), WM_COMMAND, kPanelEnableHalt); }
    void RunStarted() override { vh::PostMessageToHandle(panel_.load(), WM_COMMAND, kPanelStartIcon); }
    void RunEnded(int result) override {
        vh::PostMessageToHandle(main_.load(), kCalcThreadMessage, kCalcThreadEnded,
                                static_cast<vh::LPARAM>(result));
    }

  private:
    std::atomic<std::uint64_t> main_{0};
    std::atomic<std::uint64_t> panel_{0};
};

WindowRunChannel g_runChannel;

}  // namespace

bool IsRunThreadAlive() {
    return g_calcThread.joinable();
}

bool IsRunThreadWorking() {
    return g_calcThreadRunning.load();
}

void JoinRunThread() {
    if (g_calcThread.joinable()) g_calcThread.join();
    g_calcThreadRunning.store(false);
}

void ConnectEngineToWindows() {
    g_runChannel.AttachWindows(g_windows.main, g_windows.panel);
    vh::seepage::InstallSeepageRunChannel(&g_runChannel);
}

int StartAnalysis(int source) {
    if (IsRunThreadAlive()) return 0;
    g_runChannel.AttachWindows(g_windows.main, g_windows.panel);
    vh::SetDlgItemText(g_windows.panel, 1002, "WENDAL2_RUNNING");
    if (!PrepareAnalysisRun(source, g_windows.main)) return 0;
    EmptyPanelList();
    vh::seepage::SeepageRun().haltRequested.store(0);
    vh::seepage::SeepageRun().masterStopRequested.store(0);
    g_solverShell.loadedForGraph = 0;
    vh::seepage::SeepageRun().active.store(1);
    UpdateMenuState();
    {
        std::lock_guard<std::mutex> lock(GraphDataMutex);
        g_convergenceGraph.pointCount = 0;
        g_convergenceGraph.iterations.clear();
        g_convergenceGraph.norms.clear();
    }
    UpdatePanelButtons();
    if (!WriteRunStartFiles()) return 0;

    try {
        g_calcThreadRunning.store(true);
        g_calcThread = std::thread([] {
            RunAnalysisThread();
            g_calcThreadRunning.store(false);
        });
    } catch (const std::system_error&) {
        g_calcThreadRunning.store(false);
        ShowSolverMessage(kMsgCannotCreateThread);
        return 0;
    }
    return 1;
}

void FinishAnalysisRun(int result) {
    g_lastRunFailed = result == 1 ? 0 : 1;
    FinishAnalysisRunState();
    UpdateMenuState();
    UpdatePanelButtons();
    if (g_windows.panel) {
        vh::SetDlgItemText(g_windows.panel, 1002, "WENDAL2_RUNNING2");
        vh::PostMessage(g_windows.panel, WM_COMMAND, kPanelStopIcon);
        vh::SetFocus(g_windows.panel);
    }
    vh::InvalidateRect(g_windows.main);
}

void OnCalcThreadMessage(vh::WPARAM wParam, vh::LPARAM lParam) {
    if (wParam == kCalcThreadRedrawGraph) {
        RedrawConvergenceGraph();
        return;
    }
    if (wParam != kCalcThreadEnded) return;
    JoinRunThread();
    // Stop clears the run flag; a run that ends with 0 while it is still set has failed.
    const bool failed = lParam != 1 && vh::seepage::SeepageRun().active.load() != 0;
    FinishAnalysisRun(static_cast<int>(lParam));
    BroadcastRefresh();
    AddPanelLine(vh::LoadResString(failed ? kStrNotCompleted : kStrDone));
    vh::MessageBeep();
    vh::SignalRunEnded();
}

void StopRun() {
    vh::seepage::SeepageRun().active.store(0);
    AddPanelLine(vh::LoadResString(kStrStopping));
    UpdatePanelButtons();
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
