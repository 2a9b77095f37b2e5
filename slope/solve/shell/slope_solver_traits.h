#pragma once
// The slope SOLVE program's windows over the solvers' shell: the ids of its resources that they drive, its
// problem (the data file and the result files of other programs its options need) and what it does at each
// hook. The hooks are carried out in the files of their subject: the problem, its opening and the menu
// (slope_solver_traits.cpp), the panel (progress_panel.cpp), the run on the interface thread
// (run_control.cpp) and the calculation thread's work (run_body.cpp). The program gives the rest of its ids,
// its texts and its resources.
#include <cstdint>
#include <string>

#include "slope/solve/shell/slope_run.h"
#include "solvecore/solver_traits.h"

namespace vh::slope {

// Commands of the main window.
constexpr int kCmdClose = 100;
constexpr int kCmdNew = 101;
constexpr int kCmdOpenDataFile = 102;
constexpr int kCmdAbout = 107;
constexpr int kCmdExit = 108;
constexpr int kCmdHelpTopics = 112;
constexpr int kCmdLoadCommandLine = 114;
constexpr int kCmdUsingHelp = 40001;

// Panel commands (and the controls they fill).
constexpr int kPanelHeading = 202;
constexpr int kPanelColumnHeading = 211;
constexpr int kPanelStart = 234;
constexpr int kPanelStop = 235;
constexpr int kPanelShowDataFile = 300;
constexpr int kPanelClearDataFile = 301;
constexpr int kPanelShowHeadFile = 302;
constexpr int kPanelClearHeadFile = 303;
constexpr int kPanelShowPwpFile = 304;
constexpr int kPanelClearPwpFile = 305;
constexpr int kPanelShowStressFile = 306;
constexpr int kPanelClearStressFile = 307;
constexpr int kPanelRunEnded = 309;

constexpr int kIconControl = 2002;
// The help key of the file dialogs.
constexpr int kFileDialogKey = 21101;
constexpr unsigned kIconTimer = 248;
constexpr unsigned kProgressTimer = 249;

// The problem as the interface thread holds it between runs.
struct OpenProblem {
    std::string dataPath;
    std::string headPath;    // seepage heads, pore-water option 7
    std::string pwpPath;     // the stress program's pore pressures, option 8
    std::string stressPath;  // the stress program's stresses, method 8
    int method = 0;
    int poreOption = 0;
    bool fileOpen = false;  // a data file was read (and stays open after every run)
};

// Abstract: the program gives its ids.
class SlopeSolverTraits : public vh::solvecore::SolverTraits {
  public:
    vh::solvecore::SolverRunChannel& RunChannel() override;

    bool StartUp(const vh::solvecore::SolverCommandLine& commandLine) override;
    void NewProblem() override;
    int LoadHeader(const std::string& path) override;
    int LoadCommandLineFile() override;

    int PrepareRun(int source) override;
    void RunStarting() override;
    int WriteStartFiles() override;
    int RunBody() override;
    void FinishRun(int result) override;
    void ShowProgress(vh::Dialog& panel, const vh::solvecore::ProgressBoard& board) override;

    bool MainCommand(vh::Window& window, int command) override;
    bool PanelCommand(vh::Dialog& panel, int command, vh::LPARAM lParam) override;
    void UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) override;
    void UpdateMenuState(bool running) override;
    void MenuState(int command, vh::CommandState& state) override;
    int HelpContext(int id) const override;
    int DialogHelpContext(int dialogKey) const override;

    const OpenProblem& Problem() const { return problem_; }
    // The analysis a run carries out; the program's own unless a test puts another in its place.
    void SetAnalysis(SlopeAnalysis analysis) { analysis_ = analysis; }

  private:
    // Asks for the result file of another program that the options need until a name is accepted;
    // false when the user cancels.
    bool AskResultFile(int titleId, int filterId, std::string& path);
    void RefreshLabels();
    void ClearProgressValues();

    OpenProblem problem_;
    std::string commandLinePath_;
    bool menusEnabled_ = true;
    // Written on the interface thread before the run's thread starts, read by it only.
    SlopeRunRequest request_;
    SlopeAnalysis analysis_ = AnalyseSlope;
    std::uint64_t seenProgress_ = 0;
    bool trialsShown_ = false;  // the heading shows the means of the probabilistic trials
};

}  // namespace vh::slope
