#pragma once
// The thermal SOLVE program over the field solvers' shell: the thermal problem and its one run, the engine's
// entry points and what the program does at each hook of its own. The hooks are carried out in the files of
// their subject: the problem, its opening and the menu (thermal_solver_traits.cpp), the panel
// (progress_panel.cpp), the run (run_control.cpp), the start dialogs (start_dialogs.cpp) and the convergence
// graph (thermal_graph_source.cpp). The program gives its ids, texts and resources (Ids).
#include <mutex>
#include <string>

#include "solvecore/convergence_graph.h"
#include "solvecore/convergence_graph_source.h"
#include "solvecore/field_solver_ids.h"
#include "solvecore/field_solver_traits.h"
#include "solvecore/field_window_channel.h"
#include "solvecore/solver_traits.h"
#include "thermal/solve/thermal_job.h"
#include "thermal/solve/thermal_result_files.h"

namespace vh::thermal {

// Commands of the main window.
constexpr int kCmdNew = vh::solvecore::kFieldCmdNew;
constexpr int kCmdOpenDataFile = vh::solvecore::kFieldCmdOpenDataFile;
constexpr int kCmdOpenInitialConditions = vh::solvecore::kFieldCmdOpenInitialConditions;
constexpr int kCmdAbout = vh::solvecore::kFieldCmdAbout;
constexpr int kCmdExit = vh::solvecore::kFieldCmdExit;
constexpr int kCmdStartTime = vh::solvecore::kFieldCmdStartTime;

// Panel buttons and the panel's own commands.
constexpr int kPanelGraph = vh::solvecore::kFieldPanelGraph;
constexpr int kPanelStart = vh::solvecore::kFieldPanelStart;
constexpr int kPanelStop = vh::solvecore::kFieldPanelStop;
constexpr int kPanelHalt = vh::solvecore::kFieldPanelHalt;
constexpr int kPanelPrepare = vh::solvecore::kFieldPanelPrepare;
constexpr int kPanelEnableHalt = vh::solvecore::kFieldPanelEnableHalt;
constexpr int kPanelDisableHalt = vh::solvecore::kFieldPanelDisableHalt;

// "(none)": the name shown for a file not chosen.
constexpr int kStrNone = 4004;

// The run's reports on the windows: the graph's points (redrawn at the chosen iterations) and the Halt
// Iteration button, which the drivers offer at each new pass of iterations.
using ThermalWindowChannel = vh::solvecore::FieldWindowChannel<ThermalRunChannel>;

// What the convergence graph shows of the thermal problem and its run.
class ThermalGraphSource : public vh::solvecore::ConvergenceGraphSource {
  public:
    ThermalGraphSource(const ThermalJob& job, std::mutex& mutex, vh::solvecore::ConvergenceGraphState& graph)
        : job_(job), mutex_(mutex), graph_(graph) {}

    std::mutex& GraphMutex() override { return mutex_; }
    vh::solvecore::ConvergenceGraphState& Graph() override { return graph_; }
    bool SteadyState() const override;
    int MaxIterations() const override;
    int TimeStepCount() const override;
    float ElapsedTimeOf(int step) const override;
    std::string ConvergenceFilePath() const override;
    vh::solvecore::ConvergenceFileKind FileKind() const override;
    bool RunActive() const override;
    int RunStep() const override;
    bool LoadTablesForGraph() override;
    void ForgetTablesLoadedForGraph() override;

    bool loadedForGraph = false;  // the tables hold a problem read only for the graph

  private:
    const ThermalJob& job_;
    std::mutex& mutex_;
    vh::solvecore::ConvergenceGraphState& graph_;
};

class ThermalSolverTraits : public vh::solvecore::FieldSolverTraits {
  public:
    bool StartUp(const vh::solvecore::SolverCommandLine& commandLine) override;
    void WindowsCreated() override;
    void NewProblem() override;
    int LoadHeader(const std::string& path) override;

    int PrepareRun(int source) override;
    vh::solvecore::ConvergenceGraphSource* GraphSource() override { return &graphSource_; }

    bool PanelCommand(vh::Dialog& panel, int command, vh::LPARAM lParam) override;
    void UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) override;
    void MenuState(int command, vh::CommandState& state) override;

    // The problem and its run, which the windows drive.
    const ThermalJob& Job() const { return job_; }
    bool Loaded() const { return loaded_; }
    // Reads the data file again into emptied tables, keeping the start step and the initial files. 1, or
    // 0 after the reader's message.
    int ReloadProblem();
    // Empties the problem's tables between runs; its path, settings and time table stay for the windows.
    void ForgetTables();
    // The panel's texts of the data file, the initial files and the start step.
    void RefreshPanelTexts();
    // Start Time and Open Initial Conditions over the panel.
    void OpenStartTimeDialog() override;
    void OpenInitialConditionsDialog() override;

  protected:
    vh::solvecore::FieldRunChannel& FieldChannel() override { return channel_; }
    int WriteEngineStartFiles() override;
    int RunEngine() override;
    void ForgetRunTables() override;
    void ForgetProblemTables() override;
    void RunViewsStarting() override { graphSource_.loadedForGraph = false; }

  private:
    void Forget();
    int OpenDataFile(const std::string& path);

    ThermalProblem problem_;
    ThermalRunState run_;
    ThermalWindowChannel channel_{graphMutex_, graph_, {kPanelEnableHalt, kPanelDisableHalt}};
    ThermalResultFiles files_;
    ThermalJob job_{problem_, run_, channel_, &files_};
    ThermalGraphSource graphSource_{job_, graphMutex_, graph_};
    bool loaded_ = false;
};

// The running program's traits (installed by its main).
ThermalSolverTraits& ThermalSolver();

}  // namespace vh::thermal
