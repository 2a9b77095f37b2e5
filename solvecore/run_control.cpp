// Start and Stop, the calculation thread and the end of a run on the interface thread.
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/message_queue.h"
#include "solvecore/program_messages.h"
#include "solvecore/progress_board.h"
#include "solvecore/run_channel.h"
#include "solvecore/run_thread.h"
#include "solvecore/shell_parts.h"
#include "solvecore/solver_shell.h"
#include "solvecore/solver_traits.h"

namespace vh::solvecore {

namespace {

RunThread g_runThread;
ProgressBoard g_progress;
int g_lastRunFailed = 0;
int g_lastRunUnconverged = 0;
int g_lastLoadFailed = 0;

}  // namespace

void FinishRun(int result) {
    g_lastRunFailed = result == 1 ? 0 : 1;
    g_lastRunUnconverged = Traits().RunChannel().unconvergedSteps.load() > 0 ? 1 : 0;
    Traits().FinishRun(result);
    UpdateMenuState();
    UpdatePanelButtons();
    if (vh::Dialog* panel = g_solverWindows.panel) {
        const SolverIds& ids = Traits().Ids();
        vh::SetDlgItemText(panel, ids.iconControl, ids.runningPictures[0]);
        vh::PostMessage(panel, WM_COMMAND, kPanelStopIcon);
        vh::SetFocus(panel);
    }
    vh::InvalidateRect(g_solverWindows.main);
}

namespace {

// The run up to its thread. 0 when it did not start once its set-up had begun, -1 when the problem's own
// checks refused it (the caller ends it either way).
int BeginRun(int source) {
    SolverTraits& traits = Traits();
    const SolverIds& ids = traits.Ids();
    AttachRunChannel();
    vh::SetDlgItemText(g_solverWindows.panel, ids.iconControl, ids.runningPictures[1]);
    if (!traits.PrepareRun(source)) return -1;
    EmptyPanelList();
    g_progress.Clear();
    traits.RunStarting();
    traits.RunChannel().unconvergedSteps.store(0);
    traits.RunChannel().active.store(true);
    UpdateMenuState();
    UpdatePanelButtons();
    if (!traits.WriteStartFiles()) return 0;
    // Nothing between here and the thread's start may allocate: a test fails exactly that allocation.
    if (!g_runThread.Start([] { Traits().RunBody(); })) {
        ShowSolverMessage(ids.msgCannotCreateThread);
        return 0;
    }
    return 1;
}

}  // namespace

void AttachRunChannel() {
    const vh::Window* main = g_solverWindows.main;
    const vh::Window* panel = g_solverWindows.panel;
    Traits().RunChannel().AttachWindows(main ? main->Handle() : 0, panel ? panel->Handle() : 0);
}

int StartRun(int source) {
    if (IsRunThreadAlive()) return 0;
    vh::SignalRunStarted();
    const int begun = BeginRun(source);
    if (begun == 1) return 1;
    FinishRun(0);
    const int failedLine = Traits().Ids().strStartFailed;
    if (begun == 0 && failedLine != 0) AddPanelLine(vh::LoadResString(failedLine));
    // A run that could not start has ended too, for whoever waits for the end of the run.
    vh::SignalRunEnded();
    return 0;
}

void StopRun() {
    Traits().RunChannel().active.store(false);
    AddPanelLine(vh::LoadResString(Traits().Ids().strStopping));
    UpdatePanelButtons();
}

void HandleRunThreadMessage(vh::WPARAM wParam, vh::LPARAM lParam) {
    if (wParam == kRunThreadRedraw) {
        Traits().RedrawRunView();
        return;
    }
    if (wParam != kRunThreadEnded) return;
    JoinRunThread();
    const SolverIds& ids = Traits().Ids();
    // Stop clears the run flag; a run that ends with 0 while it is still set has failed.
    const bool failed = lParam != 1 && Traits().RunChannel().active.load();
    const bool stopped = lParam != 1 && !failed;
    FinishRun(static_cast<int>(lParam));
    BroadcastRefresh(ids.strRefreshMessage);
    AddPanelLine(vh::LoadResString(failed                           ? ids.strNotCompleted
                                   : stopped && ids.strStopped != 0 ? ids.strStopped
                                                                    : ids.strDone));
    vh::MessageBeep();
    vh::SignalRunEnded();
}

bool IsRunThreadAlive() {
    return g_runThread.IsAlive();
}

bool IsRunThreadWorking() {
    return g_runThread.IsWorking();
}

void JoinRunThread() {
    g_runThread.Join();
}

int LastRunFailed() {
    return g_lastRunFailed;
}

int LastRunUnconverged() {
    return g_lastRunUnconverged;
}

void NoteDataFileLoaded(bool loaded) {
    g_lastLoadFailed = loaded ? 0 : 1;
}

int SolverExitCode() {
    if (LastRunFailed() || g_lastLoadFailed) return kExitRunFailed;
    return LastRunUnconverged() ? kExitStepNotConverged : 0;
}

ProgressBoard& RunProgress() {
    return g_progress;
}

}  // namespace vh::solvecore
