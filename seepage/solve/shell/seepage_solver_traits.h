#pragma once
// The seepage SOLVE program over the field solvers' shell: the seepage engine's entry points and what the
// program does at each hook of its own. The hooks are carried out in the files of their subject: the
// problem and the menu (seepage_solver_traits.cpp), the run (run_control.cpp), the panel
// (progress_panel.cpp), the start dialogs (start_dialogs.cpp) and the orders of other programs
// (program_messages.cpp). The program gives its ids, texts and resources (Ids) and owns the object, which
// holds the program's one run: its problem, run state and channel to the windows.
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/coupling_partner.h"
#include "seepage/solve/shell/seepage_graph_source.h"
#include "seepage/solve/shell/solve_windows.h"
#include "solvecore/field_solver_traits.h"
#include "solvecore/field_window_channel.h"
#include "solvecore/solver_traits.h"

namespace vh::seepage {

// The windows' side of a seepage run: the shell's half, and the graph points and Halt of the seepage runs.
using SeepageWindowChannel = vh::solvecore::FieldWindowChannel<SeepageRunChannel>;

class SeepageSolverTraits : public vh::solvecore::FieldSolverTraits {
  public:
    // The run the program's windows drive.
    SeepageJob Job() { return {problem_, run_, channel_}; }

    bool StartUp(const vh::solvecore::SolverCommandLine& commandLine) override;
    void WindowsCreated() override;
    void NewProblem() override;
    int LoadHeader(const std::string& path) override;
    int LoadCommandLineFile() override;

    int PrepareRun(int source) override;
    void FinishRun(int result) override;
    vh::solvecore::ConvergenceGraphSource* GraphSource() override { return &graphSource_; }

    bool PanelCommand(vh::Dialog& panel, int command, vh::LPARAM lParam) override;
    bool PanelClose(vh::Dialog& panel) override;
    void UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) override;
    void UpdateMenuState(bool running) override;
    void MenuState(int command, vh::CommandState& state) override;

    void ObeyMessage(const vh::IpcMessage& message) override;
    vh::SessionId MasterSession() const override;

  protected:
    vh::solvecore::FieldRunChannel& FieldChannel() override { return channel_; }
    int WriteEngineStartFiles() override;
    int RunEngine() override;
    void ForgetRunTables() override;
    void ForgetProblemTables() override;
    void RunViewsStarting() override { graphSource_.loadedForGraph = false; }
    void OpenStartTimeDialog() override;
    void OpenInitialConditionsDialog() override;

  private:
    // The files beside the newly loaded problem's data file; false after the message of a name without an
    // extension.
    bool PrepareRunFiles();
    // The panel made ready for a newly loaded problem: its texts, start step, run files and graph.
    void PrepareForNewProblem();

    SolverProblem problem_;
    SeepageRunState run_;
    SolverMenuState menu_;  // what the menu offers, as the shell last updated it
    SeepageWindowChannel channel_{graphMutex_, graph_, {kPanelEnableHalt, 0}};
    SeepageGraphSource graphSource_{Job(), graphMutex_, graph_, ConvergenceFilePath()};
    // The master's exchange when a density-dependent run's master started the program.
    CouplingPartner partner_;
};

// The string id of the program's name, which captions its messages.
constexpr int kStrSeepageSolveName = 1191;

}  // namespace vh::seepage
