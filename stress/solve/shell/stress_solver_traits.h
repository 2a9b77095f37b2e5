#pragma once
// The stress SOLVE program over the field solvers' shell: the stress problem and its one run, the engine's
// entry points and what the program does at each hook of its own. The hooks are carried out in the files of
// their subject: the problem, its opening and the menu (stress_solver_traits.cpp), the panel
// (progress_panel.cpp), the run (run_control.cpp), the start dialogs (start_dialogs.cpp) and the convergence
// graph (stress_graph_source.cpp). The program gives its ids, texts and resources (Ids).
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/string_table.h"
#include "platform/ipc/coupled_run.h"
#include "solvecore/convergence_graph.h"
#include "solvecore/convergence_graph_source.h"
#include "solvecore/field_solver_ids.h"
#include "solvecore/field_solver_traits.h"
#include "solvecore/field_window_channel.h"
#include "solvecore/solver_traits.h"
#include "stress/solve/stress_consolidation.h"
#include "stress/solve/stress_job.h"
#include "stress/solve/stress_run.h"

namespace vh::stress {

// Commands of the main window.
constexpr int kCmdNew = vh::solvecore::kFieldCmdNew;
constexpr int kCmdOpenDataFile = vh::solvecore::kFieldCmdOpenDataFile;
constexpr int kCmdOpenInitialConditions = vh::solvecore::kFieldCmdOpenInitialConditions;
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
constexpr int kStrNone = 2109;

// The analysis types a stress data file names.
constexpr int kLoadDeformation = 1;
constexpr int kInSitu = 3;
constexpr int kConsolidation = 4;

// The files a run starts from, as Start Time and Open Initial Conditions chose them (empty: none). A
// pore-pressure file and a seepage head file exclude each other.
struct StressInitialFiles {
    std::string displacement, stress, strain, property, porePressure, head;
    // The five name the previous step's own results, as a restart from a saved step finds them.
    bool restartFromSavedStep = false;
    // The Type box's choice at the last OK (1: Stress, the first choice after a load).
    int typeSelection = 1;

    bool Any() const {
        return !(displacement.empty() && stress.empty() && strain.empty() && property.empty() &&
                 porePressure.empty() && head.empty());
    }
};

// The run's reports on the windows: the graph's two norms (redrawn at the chosen iterations) and the Halt
// Iteration button, which the driver offers at each new pass of iterations.
class StressWindowChannel : public vh::solvecore::FieldWindowChannel<StressRunChannel> {
  public:
    StressWindowChannel(std::mutex& graphMutex, vh::solvecore::ConvergenceGraphState& graph,
                        vh::solvecore::HaltButtonCommands halt)
        : FieldWindowChannel(graphMutex, graph, halt), graphMutex_(graphMutex), graph_(graph) {}

    void GraphNorms(int step, int iteration, float displacement, float load) override;
    // A notice joins the progress list in the string table's words.
    void ProgressNotice(int stringId) override { PanelLine(vh::LoadResString(stringId)); }

  private:
    std::mutex& graphMutex_;
    vh::solvecore::ConvergenceGraphState& graph_;
};

// What the convergence graph shows of the stress problem and its run: the displacement or the unbalanced
// load norm of each iteration of one step.
class StressGraphSource : public vh::solvecore::ConvergenceGraphSource {
  public:
    StressGraphSource(const StressJob& job, std::mutex& mutex, vh::solvecore::ConvergenceGraphState& graph)
        : job_(job), mutex_(mutex), graph_(graph) {}

    const vh::solvecore::ConvergenceGraphIds& GraphIds() const override;
    const vh::solvecore::ConvergenceGraphTexts& GraphTexts() const override;
    std::mutex& GraphMutex() override { return mutex_; }
    vh::solvecore::ConvergenceGraphState& Graph() override { return graph_; }
    bool SteadyState() const override { return false; }
    int MaxIterations() const override;
    int TimeStepCount() const override;
    float ElapsedTimeOf(int step) const override;
    std::string ConvergenceFilePath() const override;
    vh::solvecore::ConvergenceFileKind FileKind() const override;
    vh::solvecore::ConvergenceFileReading FileReading() const override;
    bool RunActive() const override;
    int RunStep() const override;
    bool LoadTablesForGraph() override;
    void ForgetTablesLoadedForGraph() override;

    bool loadedForGraph = false;  // the tables hold a problem read only for the graph

  private:
    const StressJob& job_;
    std::mutex& mutex_;
    vh::solvecore::ConvergenceGraphState& graph_;
};

class StressSolverTraits : public vh::solvecore::FieldSolverTraits {
  public:
    bool StartUp(const vh::solvecore::SolverCommandLine& commandLine) override;
    void WindowsCreated() override;
    void NewProblem() override;
    int LoadHeader(const std::string& path) override;

    int PrepareRun(int source) override;
    void FinishRun(int result) override;
    vh::solvecore::ConvergenceGraphSource* GraphSource() override { return &graphSource_; }

    bool PanelCommand(vh::Dialog& panel, int command, vh::LPARAM lParam) override;
    void UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) override;
    void MenuState(int command, vh::CommandState& state) override;
    int HelpContext(int id) const override;
    int DialogHelpContext(int dialogKey) const override;
    // The seepage solver of a coupled run, named on the command line, is the only program heard.
    void ObeyMessage(const vh::IpcMessage& message) override;
    vh::SessionId MasterSession() const override { return partner_; }
    // The partner's last notice, and whether it reported an error.
    std::time_t LastPartnerMessageTime() const { return lastPartnerMessageTime_; }
    bool SeepageFailed() const { return seepageFailed_; }

    // The problem and its run, which the windows drive.
    const StressJob& Job() const { return job_; }
    bool Loaded() const { return loaded_; }
    StressInitialFiles& InitialFiles() { return initialFiles_; }
    // Reads the data file again into a fresh problem, keeping the start step. 1, or 0 after the reader's
    // message.
    int ReloadProblem();
    // Empties the problem's tables between runs; its path, analysis and time table stay for the windows.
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
    std::vector<int> PanelTabStops() const override;

  private:
    void Forget();
    int OpenDataFile(const std::string& path);
    // The seepage solver of a consolidation run, started, asked and ordered to start, over the laid-out
    // system. 1, or 0 after a message (the partner ended).
    int ConnectSeepagePartner();
    // The exchange ended and the partner with it; a completed run's partner is given time to end well.
    void DisconnectSeepagePartner(bool runCompleted = false);

    StressProblem problem_;
    StressRunState run_;
    StressWindowChannel channel_{graphMutex_, graph_, {kPanelEnableHalt, kPanelDisableHalt}};
    StressJob job_{problem_, run_, channel_};
    std::unique_ptr<StressRunWork> work_;
    StressInitialFiles initialFiles_;
    StressGraphSource graphSource_{job_, graphMutex_, graph_};
    vh::SessionId partner_ = 0;
    vh::CoupledMaster seepageMaster_;  // the seepage solver of a consolidation run
    ConsolidationLink consolidationLink_;
    std::time_t lastPartnerMessageTime_ = 0;
    bool seepageFailed_ = false;
    bool loaded_ = false;
};

// The running program's traits (installed by its main).
StressSolverTraits& StressSolver();

}  // namespace vh::stress
