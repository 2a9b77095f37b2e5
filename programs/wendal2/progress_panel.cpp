/*
 * Runs the solver's progress panel: PanelProc receives the dialog's messages and hands each
 * command to OnPanelCommand, which starts, stops or halts the run and updates the panel. The texts
 * and buttons are not kept here but rebuilt from the shell's shared run and problem state, so a
 * change to that state shows up only after RefreshPanelTexts or UpdatePanelButtons is called. The
 * panel pointer in g_windows is set when the dialog is initialised and cleared when it is
 * destroyed; the functions open to other files test it and do nothing to the window without it.
 * Graph data is shared with the calculation thread and is touched under its mutex.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ipc/lock_file.h"
#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "programs/wendal2/solver_app.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/convergence_graph.h"
#include "seepage/solve/shell/initial_files.h"
#include "seepage/solve/shell/shell_state.h"

using namespace vh::seepage;

namespace wendal2 {
namespace {

constexpr int kList = 185;
constexpr int kColumnHeads = 186;
constexpr int kIcon = 1002;
constexpr int kStrDataFile = 1055;
constexpr int kStrHeadFile = 1057;
constexpr int kStrPwpFile = 1059;
constexpr int kStrKFrom = 1071;
constexpr int kStrStartStep = 1177;
constexpr int kStrSteadyStart = 1178;
constexpr int kExitWithMaster = 999;
// The icon control alternates the two pictures while a run goes on; at rest it shows the second.
const char* const kIconFrames[2] = {"WENDAL2_RUNNING2", "WENDAL2_RUNNING"};

// Selects the picture: false is kIconFrames[0], true is kIconFrames[1].
bool g_iconRunning = false;

// Gives null both without a panel and without the control, so callers need a single test before
// touching the list.
vh::Control* List() {
    return g_windows.panel ? vh::GetDlgItem(g_windows.panel, kList) : nullptr;
}

// Lines of the panel also go to standard output when no one sees the window, so a batch run logs them.
bool EchoPanelLines() {
    return std::string(vh::ActiveBackend().Name()) == "headless";
}

// Needs an open panel, which it does not test for; its callers are panel commands, handled by the
// dialog itself.
void ClearTexts(int first, int second) {
    vh::SetDlgItemText(g_windows.panel, first, "");
    vh::SetDlgItemText(g_windows.panel, second, "");
}

// The start step is worked out before the texts are refreshed, because RefreshPanelTexts displays
// it. If the run's file paths cannot be prepared, the run is finished with 0 and the graph
// settings are left as they were.
void PrepareForNewProblem() {
    EmptyPanelList();
    SetDefaultStartStepFromHeadFile();
    RefreshPanelTexts();
    if (!PrepareRunFilePaths()) {
        FinishAnalysisRun(0);
        return;
    }
    {
        // The calculation thread stores graph points under this same mutex. The block ends before
        // the buttons are updated, so the lock is not held during window calls.
        std::lock_guard<std::mutex> lock(GraphDataMutex);
        SetGraphDefaults();
        // Set after the defaults, so the problem's own iteration limit stands whatever
        // SetGraphDefaults put there.
        g_convergenceGraph.endIteration = g_solverProblem.maxIterations;
    }
    UpdatePanelButtons();
}

// Flips first and then draws, so the first tick after the icon was stopped shows frame 1. At 500
// ms a tick, the full cycle of two pictures takes one second.
void OnIconTimer() {
    g_iconRunning = !g_iconRunning;
    vh::SetDlgItemText(g_windows.panel, kIcon, kIconFrames[g_iconRunning ? 1 : 0]);
}

// Returns 1 for a command it knows, even when there was nothing to do, and 0 for the rest. Only
// kPanelAddLine reads lParam.
vh::LRESULT OnPanelCommand(vh::Dialog& dialog, int command, vh::LPARAM lParam) {
    switch (command) {
        case kPanelStart:
            if (IsRunThreadAlive()) return 1;  // the stopped run has not ended yet
            // Signalled before the attempt, so that the end signalled on a failed start has a
            // start to match it.
            vh::SignalRunStarted();
            if (!StartAnalysis(kPanelStart)) {
                FinishAnalysisRun(0);
                // A run that could not start has ended too, for whoever waits for the end of the run.
                vh::SignalRunEnded();
            }
            return 1;
        case kPanelStop:
            StopRun();
            return 1;
        case kPanelHalt:
            HaltIteration();
            return 1;
        case kPanelGraph:
            OpenConvergenceGraph();
            return 1;
        case kPanelPrepare:
            PrepareForNewProblem();
            return 1;
        case kPanelClearDataFile:
            EmptyPanelList();
            ClearTexts(157, 158);
            UpdatePanelButtons();
            return 1;
        case kPanelClearPwpFile:
            // The order matters: the kind of initial condition follows from the files still set,
            // and RefreshPanelTexts picks its label and file name by that kind.
            // kPanelClearPwpTexts, by contrast, drops the file and blanks the two texts without
            // recomputing the kind or the start step.
            g_seepageRun.initialPwpFile.clear();
            ComputeInitialConditionKind();
            SetDefaultStartStepFromHeadFile();
            RefreshPanelTexts();
            return 1;
        case kPanelClearHeadTexts:
            g_seepageRun.initialHeadFile.clear();
            ClearTexts(159, 160);
            return 1;
        case kPanelRefreshTexts:
            RefreshPanelTexts();
            return 1;
        case kPanelClearPwpTexts:
            g_seepageRun.initialPwpFile.clear();
            ClearTexts(161, 162);
            return 1;
        case kPanelAddLine:
            // lParam carries the address of a std::string, which the sender must keep alive until
            // the command has been handled; 0 adds nothing.
            if (lParam) AddPanelLine(*reinterpret_cast<const std::string*>(lParam));
            return 1;
        case kPanelStopIcon:
            vh::KillTimer(&dialog, kIconTimer);
            // Reset together with the picture, so the flag and the frame shown agree when the
            // timer is started again.
            g_iconRunning = false;
            vh::SetDlgItemText(&dialog, kIcon, kIconFrames[0]);
            return 1;
        case kPanelClearStartTexts:
            ClearTexts(203, 204);
            return 1;
        case kPanelStartIcon:
            vh::SetTimer(&dialog, kIconTimer, 500);
            return 1;
        case kPanelEnableHalt:
            // Does not force Halt on: the button follows the state at this moment, including
            // whether a halt is still requested.
            UpdatePanelButtons();
            return 1;
        default:
            return 0;
    }
}

}  // namespace

void EmptyPanelList() {
    if (vh::Control* list = List()) list->ResetContent();
}

void AddPanelLine(const std::string& line) {
    if (vh::Control* list = List()) {
        list->AddString(line);
        // Scrolls the newest line into view; with 40 lines the top index becomes 39.
        list->SetTopIndex(list->Count() - 1);
    }
    if (EchoPanelLines()) {
        std::printf("%s\n", line.c_str());
        // Flushed line by line, because the std::_Exit taken on WM_CLOSE may drop whatever is
        // still buffered.
        std::fflush(stdout);
    }
}

void RefreshPanelTexts() {
    vh::Dialog* panel = g_windows.panel;
    if (!panel) return;
    const SeepageRunState& run = g_seepageRun;
    vh::SetDlgItemText(panel, 157, vh::LoadResString(kStrDataFile));
    vh::SetDlgItemText(panel, 158, GetFileTitleOrNone(g_solverProblem.dataFilePath));
    vh::SetDlgItemText(panel, 159, vh::LoadResString(kStrHeadFile));
    vh::SetDlgItemText(panel, 160, GetFileTitleOrNone(run.initialHeadFile));
    // Kind 2 names the K file, 3 and 4 share the PWP file, and the other kinds keep the PWP label
    // but ignore initialPwpFile even if it is set.
    switch (run.initialConditionKind) {
        case 2:
            vh::SetDlgItemText(panel, 161, vh::LoadResString(kStrKFrom));
            vh::SetDlgItemText(panel, 162, GetFileTitleOrNone(run.initialKFromFile));
            break;
        case 3:
        case 4:
            vh::SetDlgItemText(panel, 161, vh::LoadResString(kStrPwpFile));
            vh::SetDlgItemText(panel, 162, GetFileTitleOrNone(run.initialPwpFile));
            break;
        default:
            vh::SetDlgItemText(panel, 161, vh::LoadResString(kStrPwpFile));
            vh::SetDlgItemText(panel, 162, GetFileTitleOrNone(""));
            break;
    }
    vh::SetDlgItemText(panel, 203, vh::LoadResString(kStrStartStep));
    // Start steps below 1 are shown as the steady start text: 0 gives that text, 1 gives "1".
    vh::SetDlgItemText(
        panel, 204, run.startStep < 1 ? vh::LoadResString(kStrSteadyStart) : vh::Format("%d", run.startStep));
}

// Recomputes all four buttons from the current state, so it can be called after a change without
// knowing what the buttons showed before.
void UpdatePanelButtons() {
    vh::Dialog* panel = g_windows.panel;
    if (!panel) return;
    const PanelButtonState b =
        ComputePanelButtons(g_solverShell.problemLoaded, vh::seepage::SeepageRun().active.load(),
                            g_solverProblem.analysisType, vh::seepage::SeepageRun().haltRequested.load(),
                            g_windows.graph != nullptr, g_solverShell.convergenceFileExists);
    // A stopped run winds down on its thread with the tables in use: no new run until it has ended.
    vh::EnableDlgItem(panel, kPanelStart, b.start && !IsRunThreadAlive());
    vh::EnableDlgItem(panel, kPanelStop, b.stop);
    vh::EnableDlgItem(panel, kPanelHalt, b.halt);
    vh::EnableDlgItem(panel, kPanelGraph, b.graph);
}

vh::LRESULT PanelProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // The column heads stand at the rows' tab stops.
            for (int id : {kList, kColumnHeads}) {
                // Both controls get the same stops; changing them for one alone would shift the
                // heads away from their columns.
                if (vh::Control* control = vh::GetDlgItem(&dialog, id)) control->SetTabStops({30, 60, 120});
            }
            // Must precede UpdatePanelButtons, which returns at once while the panel pointer is
            // null.
            g_windows.panel = &dialog;
            UpdatePanelButtons();
            return 1;
        case WM_COMMAND:
            return OnPanelCommand(dialog, static_cast<int>(vh::LOWORD(wParam)), lParam);
        case WM_TIMER:
            // Ticks of other timers are ignored but still answered as handled.
            if (wParam == kIconTimer) OnIconTimer();
            return 1;
        case WM_CLOSE:
            if (g_solverShell.masterSession != 0) {
                // The master owns this run: the solver ends at once when its panel goes, leaving no lock.
                if (IsRunThreadAlive()) vh::RemoveRunLockFile(g_solverShell.lockFilePath);
                // std::_Exit runs no destructors or exit handlers, so a calculation thread still
                // at work does not meet globals being torn down. For the same reason the lock file
                // has to be removed explicitly beforehand.
                std::_Exit(kExitWithMaster);
            }
            vh::DestroyWindow(&dialog);
            return 1;
        case WM_DESTROY:
            // Compared first, so that destroying one dialog cannot clear the pointer to another
            // that has since taken its place.
            if (g_windows.panel == &dialog) g_windows.panel = nullptr;
            return 0;
        default:
            return 0;
    }
}

}  // namespace wendal2
