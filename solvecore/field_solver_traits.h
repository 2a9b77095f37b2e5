#pragma once
// A field solver over the shell: the hooks of a run that every field solver takes the same way (the lock
// file beside the data file, the "Solving" line, the graph emptied at Start and redrawn while the run goes
// on, the state after the run), carried out over the few entry points of the product's engine. The product
// adds its ids (field_solver_ids.h), its problem and its windows' own commands.
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "solvecore/convergence_graph.h"
#include "solvecore/field_run_channel.h"
#include "solvecore/solver_traits.h"

namespace vh::solvecore {

class FieldSolverTraits : public SolverTraits {
  public:
    SolverRunChannel& RunChannel() override { return FieldChannel(); }

    // Halt cleared and the graph's points emptied, then the product's views of the run.
    void RunStarting() override;
    // The lock file taken (refused while another live run holds it), then the engine's files due before
    // the run. 1, or 0 after a message.
    int WriteStartFiles() override;
    // The calculation thread: "Solving", the engine's run, the lock released, the end posted.
    int RunBody() override;
    // The lock released (a start that failed after taking it), the flags cleared, whether the run left a
    // convergence file, and the engine's tables forgotten until the next Start reads the data file again.
    void FinishRun(int result) override;
    void RedrawRunView() override;

    // The data file named on the command line, opened once through OpenCommandLineFile; a load ordered
    // before a run began leaves the tables its thread now uses alone.
    int LoadCommandLineFile() override;
    // The menu's commands wait while a run goes on.
    void UpdateMenuState(bool running) override { menusIdle_ = !running; }

    // The menu's Start Time and Open Initial Conditions open the product's dialogs over the panel.
    bool MainCommand(vh::Window& window, int command) override;
    // The panel's Graph opens the convergence graph, and Halt Iteration offered again or withdrawn by the
    // drivers brings the buttons up to date; the product answers its own commands first.
    bool PanelCommand(vh::Dialog& panel, int command, vh::LPARAM lParam) override;
    // The progress list and its column heads at the rows' tab stops (PanelTabStops).
    void PanelCreated(vh::Dialog& panel) override;
    int HelpContext(int id) const override;
    int DialogHelpContext(int dialogKey) const override;
    // The graph closed with the main window; the problem's tables freed unless a run still uses them.
    void MainWindowClosing(bool runAlive) override;

  protected:
    // The data file of the command line, kept by StartUp for LoadCommandLineFile.
    void KeepCommandLinePath(const SolverCommandLine& commandLine) {
        commandLinePath_ = commandLine.hasPath ? commandLine.path : std::string();
    }
    bool MenusIdle() const { return menusIdle_; }
    // Opens the data file named on the command line: as Open does, unless the product answers a path of
    // the command line otherwise. 1, or 0 after a message.
    virtual int OpenCommandLineFile(const std::string& path) { return LoadHeader(path); }

    // The panel and the menu with no problem loaded: the panel's list and its `panelTexts` emptied, the
    // commands and buttons brought up to date, the main window repainted.
    void ShowNoProblem(std::initializer_list<int> panelTexts);
    // The panel and the menu for a problem just loaded: the panel prepares its texts, the commands and
    // buttons follow.
    void ShowLoadedProblem();
    // Start while a problem is loaded and no run goes on or still winds down on its thread (its tables are
    // then in use); Stop while a run goes on.
    void EnableStartAndStop(vh::Dialog& panel, bool loaded, bool threadAlive);

    // ---- the engine ------------------------------------------------------------------------------
    // The channel the run reports through.
    virtual FieldRunChannel& FieldChannel() = 0;
    // Interface thread, with the lock taken: the files due before the run. 1, or 0 after a message.
    virtual int WriteEngineStartFiles() { return 1; }
    // Calculation thread: the analysis. 1 completed, 0 failed or stopped.
    virtual int RunEngine() = 0;
    // Interface thread, after the run: the tables emptied, the panel's texts as they are at rest.
    virtual void ForgetRunTables() {}
    // Interface thread, as the main window goes with no run using them: the problem's tables freed.
    virtual void ForgetProblemTables() {}
    // Interface thread, as a run starts: the product's own views of the run to their start.
    virtual void RunViewsStarting() {}
    // Start Time and Open Initial Conditions, for a product whose runs start from an earlier step.
    virtual void OpenStartTimeDialog() {}
    virtual void OpenInitialConditionsDialog() {}

    // The progress list's tab stops in dialog units, which its column heads share.
    virtual std::vector<int> PanelTabStops() const { return {30, 60, 120}; }

    // A newly loaded problem's graph: the defaults, with the problem's most iterations at the axis's end.
    void ResetGraphForProblem(int maxIterations);

    // The files beside the data file, set when a problem is opened (empty: none).
    void SetRunFilePaths(const std::string& lockFile, const std::string& convergenceFile);
    void ClearRunFilePaths();
    const std::string& LockFilePath() const { return lockFilePath_; }
    const std::string& ConvergenceFilePath() const { return convergenceFilePath_; }
    // Whether the problem's convergence file exists: when it was opened, or after its last run.
    bool ConvergenceFileExists() const { return convergenceFileExists_; }

    // The program's one convergence graph and the mutex the calculation and the window share it by.
    std::mutex graphMutex_;
    ConvergenceGraphState graph_;

  private:
    std::string commandLinePath_;
    bool menusIdle_ = true;
    std::string lockFilePath_;
    std::string convergenceFilePath_;
    bool convergenceFileExists_ = false;
};

}  // namespace vh::solvecore
