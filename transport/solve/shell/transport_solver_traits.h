#pragma once
// The transport SOLVE program over the field solvers' shell: the transport problem, the seepage problem it
// rests on and its one run, the engine's entry points and what the program does at each hook of its own.
// The hooks are carried out in the files of their subject: the problem, its opening and the menu
// (transport_solver_traits.cpp), the panel (progress_panel.cpp), the run (run_control.cpp) and the start
// dialogs (start_dialogs.cpp). The program gives its ids, texts and resources (Ids).
#include <cstdint>
#include <string>

#include "platform/ipc/coupled_run.h"
#include "solvecore/field_solver_traits.h"
#include "solvecore/field_window_channel.h"
#include "solvecore/solver_traits.h"
#include "transport/solve/transport_density_coupling.h"
#include "transport/solve/transport_initial_state.h"
#include "transport/solve/transport_job.h"
#include "transport/solve/transport_result_files.h"

namespace vh::transport {

// Commands of the main window.
constexpr int kCmdNew = 221;
constexpr int kCmdOpenDataFile = 222;
constexpr int kCmdOpenInitialConditions = 223;
constexpr int kCmdExit = 226;
constexpr int kCmdStartTime = 227;
constexpr int kCmdLoadCommandLine = 228;
constexpr int kCmdHelpTopics = 112;
constexpr int kCmdUsingHelp = 40001;
constexpr int kCmdAbout = 40002;

// The panel: its buttons, list and running icon, and the panel's own commands.
constexpr int kPanelStart = 106;
constexpr int kPanelStop = 105;
constexpr int kPanelHalt = 135;
constexpr int kPanelList = 107;
constexpr int kPanelIcon = 1002;
constexpr unsigned kPanelIconTimer = 117;
constexpr int kPanelPrepare = 250;
constexpr int kPanelEnableHalt = 259;
constexpr int kPanelDisableHalt = 261;

// "(none)": the name shown for a file not chosen.
constexpr int kStrNone = 1029;

// The run's reports on the windows: the Halt Iteration button, which the driver offers at each new pass of
// iterations. The program has no convergence graph: the points go nowhere.
using TransportWindowChannel = vh::solvecore::FieldWindowChannel<TransportRunChannel>;

class TransportSolverTraits : public vh::solvecore::FieldSolverTraits {
  public:
    bool StartUp(const vh::solvecore::SolverCommandLine& commandLine) override;
    void NewProblem() override;
    int LoadHeader(const std::string& path) override;

    int PrepareRun(int source) override;

    bool PanelCommand(vh::Dialog& panel, int command, vh::LPARAM lParam) override;
    void UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) override;
    void MenuState(int command, vh::CommandState& state) override;
    int HelpContext(int id) const override;
    int DialogHelpContext(int dialogKey) const override;

    // The problem, the files a run starts from and the seepage problem, which the windows drive.
    const TransportJob& Job() const { return job_; }
    bool Loaded() const { return loaded_; }
    const InitialStateChoice& Initial() const { return initial_; }
    const std::string& ParticleFile() const { return initial_.particleFile; }
    // The initial concentration and particle files chosen, with "Use Sum Mass" of the concentration file.
    void SetInitialFiles(const std::string& concentration, const std::string& particle, bool useSumMass);
    // The start step; the default initial file of the step before it looked for beside the data file (none
    // for step 1). 1 when found or none is needed.
    int SetStartStep(int step);
    // Whether the seepage solver of a density-dependent problem finds its own initial files for that start
    // step; 1 for the other kinds, and after the message when it cannot be asked.
    int SeepageFoundStartFiles(int step);
    // Reads the data file again into emptied tables, keeping the start step. 1, or 0 after the reader's
    // message.
    int ReloadProblem();
    // Only the time table of the data file, for the start-time choice. 1, or 0 after a message.
    int ReloadTimeTable();
    // Empties the problem's tables between runs; its path, settings and time table stay for the windows.
    void ForgetTables();
    // The panel's texts of the data file, the seepage file, the initial file and the start step.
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
    // A path of the command line that cannot hold a problem leaves the program untitled.
    int OpenCommandLineFile(const std::string& path) override;
    void FinishRun(int result) override;

  private:
    void Forget();
    int OpenDataFile(const std::string& path, bool fromCommandLine);
    // The seepage data file of a problem just read: asked for (advection-dispersion and particle
    // tracking), or the one of the same name beside it (density-dependent). Empty when cancelled or
    // missing (after the message).
    std::string ChooseSeepageFile(const std::string& dataPath, int analysisKind);
    bool ParticleTracking() const { return problem_.analysisKind == kParticleTracking; }
    // The seepage solver of a density-dependent run, started, asked and ordered to start. 1, or 0 after a
    // message (the partner is then ended).
    int ConnectDensityPartner();
    // Ends the exchange and the partner; after a completed run the panel says so when the partner did not
    // end of itself with success.
    void DisconnectDensityPartner(bool runCompleted = false);

    TransportProblem problem_;
    TransportRunState run_;
    TransportWindowChannel channel_{graphMutex_, graph_, {kPanelEnableHalt, kPanelDisableHalt}};
    TransportResultFiles files_;
    TransportJob job_{problem_, run_, channel_, &files_};
    InitialStateChoice initial_;  // the seepage data file and the initial concentration file
    bool loaded_ = false;
    bool iterative_ = false;           // the run's materials adsorb: its steps iterate, and may be halted
    vh::CoupledMaster densityMaster_;  // the seepage solver of a density-dependent run
    DensityLink densityLink_;
};

// The running program's traits (installed by its main).
TransportSolverTraits& TransportSolver();

}  // namespace vh::transport
