#pragma once
// The seepage SOLVE program over the solvers' shell: what it does at each hook. The hooks are carried out
// in the files of their subject: the problem and the menu (seepage_solver_traits.cpp), the run
// (run_control.cpp), the panel (progress_panel.cpp), the start dialogs (start_dialogs.cpp) and the orders
// of other programs (program_messages.cpp). The program gives its ids, texts and resources (Ids) and
// owns the object, which holds the program's one run: its problem, run state and channel to the windows.
#include <mutex>

#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/seepage_graph_source.h"
#include "seepage/solve/shell/solve_windows.h"
#include "solvecore/field_window_channel.h"
#include "solvecore/solver_traits.h"

namespace vh::seepage {

// The windows' side of a seepage run: the shell's half, and the graph points and Halt of the seepage runs.
using SeepageWindowChannel = vh::solvecore::FieldWindowChannel<SeepageRunChannel>;

class SeepageSolverTraits : public vh::solvecore::SolverTraits {
  public:
    // The run the program's windows drive.
    SeepageJob Job() { return {problem_, run_, channel_}; }

    vh::solvecore::SolverRunChannel& RunChannel() override;

    bool StartUp(const vh::solvecore::SolverCommandLine& commandLine) override;
    void WindowsCreated() override;
    void NewProblem() override;
    int LoadHeader(const std::string& path) override;
    int LoadCommandLineFile() override;

    int PrepareRun(int source) override;
    void RunStarting() override;
    int WriteStartFiles() override;
    int RunBody() override;
    void FinishRun(int result) override;
    void RedrawRunView() override;
    vh::solvecore::ConvergenceGraphSource* GraphSource() override;

    bool MainCommand(vh::Window& window, int command) override;
    bool PanelCommand(vh::Dialog& panel, int command, vh::LPARAM lParam) override;
    void PanelCreated(vh::Dialog& panel) override;
    bool PanelClose(vh::Dialog& panel) override;
    void UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) override;
    void UpdateMenuState(bool running) override;
    void MenuState(int command, vh::CommandState& state) override;
    int HelpContext(int id) const override;
    int DialogHelpContext(int dialogKey) const override;
    void MainWindowClosing(bool runAlive) override;

    void ObeyMessage(const vh::IpcMessage& message) override;
    vh::SessionId MasterSession() const override;

  private:
    SolverProblem problem_;
    SeepageRunState run_;
    std::mutex graphMutex_;
    vh::solvecore::ConvergenceGraphState graphState_;
    SeepageWindowChannel channel_{graphMutex_, graphState_, {kPanelEnableHalt, 0}};
    SeepageGraphSource graph_{Job(), graphMutex_, graphState_};
};

// The string id of the program's name, which captions its messages.
constexpr int kStrSeepageSolveName = 1191;

}  // namespace vh::seepage
