// The seepage solver's panel over the shell's: the texts of the data and initial-condition files, the start
// step, its own commands, its buttons and Halt, and its closing when a master owns the run.
#include <cstdlib>

#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ipc/lock_file.h"
#include "platform/ui/control.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/initial_files.h"
#include "seepage/solve/shell/seepage_solver_traits.h"
#include "seepage/solve/shell/shell_state.h"
#include "seepage/solve/shell/solve_windows.h"

using namespace vh::solvecore;

namespace vh::seepage {
namespace {

// String-table ids of the captions that RefreshPanelTexts puts beside the values.
constexpr int kStrDataFile = 1055;
constexpr int kStrHeadFile = 1057;
constexpr int kStrPwpFile = 1059;
constexpr int kStrKFrom = 1071;
constexpr int kStrStartStep = 1177;
constexpr int kStrSteadyStart = 1178;
// Process exit code when the panel closes while a master session is set.
constexpr int kExitWithMaster = 999;

// Blanks a caption and its value together; the pairs are 157/158, 159/160, 161/162 and 203/204.
void ClearTexts(int first, int second) {
    vh::SetDlgItemText(g_solverWindows.panel, first, "");
    vh::SetDlgItemText(g_solverWindows.panel, second, "");
}

}  // namespace

// The shell's lock and convergence paths are replaced only on success; after a failure they keep
// their earlier values.
bool SeepageSolverTraits::PrepareRunFiles() {
    RunFilePaths paths;
    if (!PrepareRunFilePaths(Job(), paths)) return false;
    SetRunFilePaths(paths.lock, paths.convergence);
    return true;
}

// Reached through kPanelPrepare, which the load routines send once the data file has been read.
// The start step is settled before the texts are refreshed, because the panel shows it, and the
// graph is reset last, with the new problem's iteration limit.
void SeepageSolverTraits::PrepareForNewProblem() {
    EmptyPanelList();
    SetDefaultStartStepFromHeadFile(Job());
    RefreshPanelTexts(Job());
    if (!PrepareRunFiles()) {
        vh::solvecore::FinishRun(0);
        return;
    }
    ResetGraphForProblem(problem_.maxIterations);
    vh::solvecore::UpdatePanelButtons();
}

// Returns true for the commands handled here; others, such as kPanelStop, go on to the field
// solvers' base class.
bool SeepageSolverTraits::PanelCommand(vh::Dialog& panel, int command, vh::LPARAM lParam) {
    switch (command) {
        case kPanelHalt:
            HaltIteration(Job());
            return true;
        case kPanelPrepare:
            PrepareForNewProblem();
            return true;
        // NewProblem sets problemLoaded to 0 before sending this, so the buttons are worked out
        // for an empty program.
        case kPanelClearDataFile:
            EmptyPanelList();
            ClearTexts(157, 158);
            vh::solvecore::UpdatePanelButtons();
            return true;
        // Drops the pore-pressure file while the problem stays loaded. The kind must be recomputed
        // before the refresh, since RefreshPanelTexts chooses the caption and file of 161/162 by
        // it.
        case kPanelClearPwpFile:
            run_.initialPwpFile.clear();
            ComputeInitialConditionKind(run_);
            SetDefaultStartStepFromHeadFile(Job());
            RefreshPanelTexts(Job());
            return true;
        case kPanelClearHeadTexts:
            run_.initialHeadFile.clear();
            ClearTexts(159, 160);
            return true;
        case kPanelRefreshTexts:
            RefreshPanelTexts(Job());
            return true;
        // Unlike kPanelClearPwpFile, this leaves initialConditionKind and the start step alone;
        // NewProblem has already set the kind to 0 when it sends this.
        case kPanelClearPwpTexts:
            run_.initialPwpFile.clear();
            ClearTexts(161, 162);
            return true;
        case kPanelClearStartTexts:
            ClearTexts(203, 204);
            return true;
        case kPanelEnableHalt:
            vh::solvecore::UpdatePanelButtons();
            return true;
        default:
            return FieldSolverTraits::PanelCommand(panel, command, lParam);
    }
}

// Without a master, false leaves the closing to the caller. With one, this does not return: _Exit
// ends the process with its calculation thread and runs no destructors or exit handlers, so the
// lock file has to be removed by hand first.
bool SeepageSolverTraits::PanelClose(vh::Dialog&) {
    if (g_solverShell.masterSession == 0) return false;
    // The master owns this run: the solver ends at once when its panel goes, leaving no lock.
    if (IsRunThreadAlive()) vh::RemoveRunLockFile(LockFilePath());
    std::_Exit(kExitWithMaster);
}

// Start also needs threadAlive to be false, because the channel's active flag alone does not show
// that the thread has ended.
void SeepageSolverTraits::UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) {
    const PanelButtonState b = ComputePanelButtons(g_solverShell.problemLoaded, channel_.active.load(),
                                                   problem_.analysisType, channel_.haltRequested.load(),
                                                   g_solverWindows.graph != nullptr, ConvergenceFileExists());
    // A stopped run winds down on its thread with the tables in use: no new run until it has ended.
    vh::EnableDlgItem(&panel, kPanelStart, b.start && !threadAlive);
    vh::EnableDlgItem(&panel, kPanelStop, b.stop);
    vh::EnableDlgItem(&panel, kPanelHalt, b.halt);
    vh::EnableDlgItem(&panel, kPanelGraph, b.graph);
}

// Rewrites the panel's file and start-step texts from the job, and does nothing while there is no
// panel.
void RefreshPanelTexts(const SeepageJob& job) {
    vh::Dialog* panel = g_solverWindows.panel;
    if (!panel) return;
    const SeepageRunState& run = job.run;
    vh::SetDlgItemText(panel, 157, vh::LoadResString(kStrDataFile));
    vh::SetDlgItemText(panel, 158, GetFileTitleOrNone(job.problem.dataFilePath));
    vh::SetDlgItemText(panel, 159, vh::LoadResString(kStrHeadFile));
    vh::SetDlgItemText(panel, 160, GetFileTitleOrNone(run.initialHeadFile));
    // Controls 161/162 serve two files: kind 2 shows the K-from file, kinds 3 and 4 the
    // pore-pressure file. Other kinds, such as 1 (head only), show the pore-pressure caption with
    // the no-file text, whatever path initialPwpFile still holds.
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
    // A start step of 0 shows the steady-state text, while 3 shows "3".
    vh::SetDlgItemText(
        panel, 204, run.startStep < 1 ? vh::LoadResString(kStrSteadyStart) : vh::Format("%d", run.startStep));
}

}  // namespace vh::seepage
