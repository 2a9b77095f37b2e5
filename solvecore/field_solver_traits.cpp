/*
 * Carries a field solver's run from its start to its end, and keeps the panel, the menus and the
 * convergence graph in step with it. WriteStartFiles takes the run lock before the engine writes
 * its files, RunBody runs the engine and gives the lock back, and FinishRun resets the run's
 * state. The graph's data is changed here under graphMutex_, while the active and halt flags are
 * atomics in the channel.
 */
#include "solvecore/field_solver_traits.h"

#include "framework/core/file_helpers.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "solvecore/convergence_graph_source.h"
#include "solvecore/convergence_graph_window.h"
#include "solvecore/field_solver_ids.h"
#include "solvecore/run_lock.h"
#include "solvecore/solver_help_contexts.h"
#include "solvecore/solver_shell.h"

namespace vh::solvecore {

namespace {

constexpr int kMsgProblemRunElsewhere = 4040;
constexpr int kMsgLockNotMade = 4043;
constexpr int kPanelColumnHeads = 186;

}  // namespace

void FieldSolverTraits::RunStarting() {
    // A halt asked of an earlier run must not carry over into this one.
    FieldChannel().haltRequested.store(0);
    RunViewsStarting();
    // Locked after RunViewsStarting has returned, as a std::mutex cannot be locked twice by one
    // thread.
    std::lock_guard<std::mutex> lock(graphMutex_);
    ClearGraphPoints(graph_);
}

int FieldSolverTraits::WriteStartFiles() {
    // Before anything of another run's files is read, deleted or written.
    if (!TakeRunLock(lockFilePath_, kMsgProblemRunElsewhere, kMsgLockNotMade, ShowSolverMessage)) return 0;
    return WriteEngineStartFiles();
}

int FieldSolverTraits::RunBody() {
    FieldRunChannel& channel = FieldChannel();
    channel.PanelLine(vh::LoadResString(Ids().strSolving));
    channel.RunStarted();
    const int result = RunEngine();
    // Released before RunEnded, so that whatever reacts to the end of the run finds the lock
    // already given back.
    ReleaseRunLock();
    channel.RunEnded(result);
    return result;
}

// After a normal run RunBody has already released the lock, so ReleaseRunLock must accept a call
// with none held.
void FieldSolverTraits::FinishRun(int) {
    ReleaseRunLock();  // a start that failed after taking it
    FieldChannel().active.store(false);
    FieldChannel().haltRequested.store(0);
    // A run that wrote the convergence file makes the graph of this problem available.
    if (!convergenceFilePath_.empty())
        convergenceFileExists_ = vh::framework::FileExists(convergenceFilePath_.c_str());
    ForgetRunTables();
}

void FieldSolverTraits::RedrawRunView() {
    if (ConvergenceGraphSource* source = GraphSource()) RedrawConvergenceGraph(*source);
}

int FieldSolverTraits::LoadCommandLineFile() {
    // During a run the path is kept for a later call. Otherwise it is cleared before the file is
    // opened, so it is tried once even if opening fails.
    if (IsRunInProgress()) return 1;
    const std::string path = commandLinePath_;
    commandLinePath_.clear();
    if (path.empty()) return 1;
    return OpenCommandLineFile(path);
}

bool FieldSolverTraits::MainCommand(vh::Window&, int command) {
    if (command == Ids().cmdOpenInitialConditions) {
        OpenInitialConditionsDialog();
        return true;
    }
    if (command == Ids().cmdStartTime) {
        OpenStartTimeDialog();
        return true;
    }
    return false;
}

bool FieldSolverTraits::PanelCommand(vh::Dialog&, int command, vh::LPARAM) {
    switch (command) {
        case kFieldPanelGraph:
            if (ConvergenceGraphSource* source = GraphSource()) OpenConvergenceGraph(*source);
            return true;
        case kFieldPanelEnableHalt:
        case kFieldPanelDisableHalt:
            // The general update comes first, so that it cannot switch the halt button on again
            // after it is disabled.
            vh::solvecore::UpdatePanelButtons();
            if (command == kFieldPanelDisableHalt)
                vh::EnableDlgItem(g_solverWindows.panel, Ids().panelHalt, false);
            return true;
        default:
            return false;
    }
}

void FieldSolverTraits::ShowNoProblem(std::initializer_list<int> panelTexts) {
    EmptyPanelList();
    if (vh::Dialog* panel = g_solverWindows.panel)
        for (int id : panelTexts) vh::SetDlgItemText(panel, id, "");
    vh::solvecore::UpdateMenuState();
    vh::solvecore::UpdatePanelButtons();
    vh::InvalidateRect(g_solverWindows.main);
}

void FieldSolverTraits::ShowLoadedProblem() {
    if (vh::Dialog* panel = g_solverWindows.panel) vh::SendMessage(panel, WM_COMMAND, kFieldPanelPrepare);
    vh::solvecore::UpdateMenuState();
    vh::solvecore::UpdatePanelButtons();
}

// The thread may still be alive when the active flag is already cleared; both buttons are then
// disabled until it has ended and the buttons are updated again.
void FieldSolverTraits::EnableStartAndStop(vh::Dialog& panel, bool loaded, bool threadAlive) {
    const bool running = FieldChannel().active.load();
    vh::EnableDlgItem(&panel, Ids().panelStart, loaded && !running && !threadAlive);
    vh::EnableDlgItem(&panel, Ids().panelStop, loaded && running);
}

void FieldSolverTraits::PanelCreated(vh::Dialog& panel) {
    // The column heads get the same tab stops as the list, so that the two line up.
    for (int id : {Ids().panelList, kPanelColumnHeads}) {
        if (vh::Control* control = vh::GetDlgItem(&panel, id)) control->SetTabStops(PanelTabStops());
    }
}

int FieldSolverTraits::HelpContext(int id) const {
    return SolverHelpContextOfItem(id);
}

int FieldSolverTraits::DialogHelpContext(int dialogKey) const {
    return GetSolverDialogHelpContext(dialogKey);
}

void FieldSolverTraits::MainWindowClosing(bool runAlive) {
    CloseConvergenceGraph();
    // A calculation still running keeps its tables.
    if (!runAlive) ForgetProblemTables();
}

void FieldSolverTraits::ResetGraphForProblem(int maxIterations) {
    ConvergenceGraphSource* source = GraphSource();
    // GraphTexts is called with the lock held and so must not take graphMutex_ itself.
    std::lock_guard<std::mutex> lock(graphMutex_);
    SetGraphDefaults(graph_, source ? source->GraphTexts() : ConvergenceGraphTexts{});
    // Set after the defaults, so that they cannot overwrite it.
    graph_.endIteration = maxIterations;
}

void FieldSolverTraits::SetRunFilePaths(const std::string& lockFile, const std::string& convergenceFile) {
    lockFilePath_ = lockFile;
    convergenceFilePath_ = convergenceFile;
    // Finds a file left by an earlier run; FinishRun looks again for one written since.
    convergenceFileExists_ = !convergenceFile.empty() && vh::framework::FileExists(convergenceFile.c_str());
}

// With the convergence path empty, FinishRun leaves convergenceFileExists_ as it is set here.
void FieldSolverTraits::ClearRunFilePaths() {
    lockFilePath_.clear();
    convergenceFilePath_.clear();
    convergenceFileExists_ = false;
}

}  // namespace vh::solvecore
