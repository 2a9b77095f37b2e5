// A transient field solver built on the shell alone, as the thermal, transport and stress solvers are: its
// own convergence file (another extension and rule), its norm over the equations it counts, its result
// letter, and the shell's graph window, Graph Options, Start Time and Open Initial Conditions, played by a
// script on the headless interface. The panel, menus, dialogs and texts are Wendal2's resources, which the
// skeleton borrows.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"
#include "solvecore/convergence_file.h"
#include "solvecore/convergence_graph_window.h"
#include "solvecore/halt_iteration.h"
#include "solvecore/result_file_names.h"
#include "solvecore/result_housekeeping.h"
#include "solvecore/run_channel.h"
#include "solvecore/solver_shell.h"
#include "solvecore/solver_traits.h"
#include "solvecore/start_dialogs.h"
#include "solvecore/window_run_channel.h"

extern const vh::StringTable g_wendal2StringTable;
extern const vh::UiResourceText g_wendal2UiResources[];
extern const int g_wendal2UiResourceCount;

// Named apart from the skeleton's test, which the unity build compiles with this one.
namespace field_solver_test {
namespace {

using namespace vh::solvecore;

constexpr int kStart = 189, kStop = 206, kHalt = 207, kGraph = 182, kList = 185;
constexpr int kCmdInitialConditions = 106, kCmdStartTime = 124;
constexpr int kSteps = 3, kIterations = 4;
constexpr ConvergenceFileLayout kLayout{".cnk", 60, 1025, 1038, 1193};

// Step s, iteration i: the counted equations hold 3i and 4i (norm 5i + 1); the third is not counted.
struct Field {
    std::vector<float> values;
    std::vector<int> codes;
};
Field FieldOf(int iteration) {
    return {{3.0f * iteration, 4.0f * iteration, 1000.0f}, {0, 0, 9}};
}

class FieldChannel : public WindowRunChannel<SolverRunChannel> {
  public:
    void Redraw() { SendRedraw(); }
};

class FieldSolver : public SolverTraits,
                    public ConvergenceGraphSource,
                    public StartTimeSource,
                    public InitialConditionsSource {
  public:
    FieldSolver() {
        ids_.program = "field2";
        ids_.strings = &g_wendal2StringTable;
        ids_.uiResources = g_wendal2UiResources;
        ids_.uiResourceCount = g_wendal2UiResourceCount;
        ids_.commandLine = CommandLinePolicy::PathAndMaster;
        ids_.strProgramName = 1191;
        ids_.strTitlePrefix = 1007;
        ids_.strUntitled = 1134;
        ids_.msgRunInProgress = 1140;
        ids_.msgHelpNotAvailable = 1290;
        ids_.msgCannotCreateThread = 4002;
        ids_.strDone = 1050;
        ids_.strNotCompleted = 4041;
        ids_.strStopping = 1179;
        ids_.strRefreshMessage = 1296;
        ids_.cmdExit = 110;
        ids_.cmdLoadCommandLine = 120;
        ids_.panelStart = kStart;
        ids_.panelStop = kStop;
        ids_.panelList = kList;
        ids_.iconControl = 1002;
        ids_.runningPictures[0] = "WENDAL2_RUNNING2";
        ids_.runningPictures[1] = "WENDAL2_RUNNING";
        ids_.iconTimer = 209;
    }

    // ---- the shell's hooks ----
    const SolverIds& Ids() const override { return ids_; }
    SolverRunChannel& RunChannel() override { return channel_; }
    bool StartUp(const SolverCommandLine& commandLine) override {
        dataFile = commandLine.path;
        base = dataFile.substr(0, dataFile.rfind('.'));
        return true;
    }
    void LoadCommandLineFile() override { vh::solvecore::UpdatePanelButtons(); }
    void RunStarting() override {
        std::lock_guard<std::mutex> lock(mutex_);
        graph_.pointCount = 0;
        graph_.iterations.clear();
        graph_.norms.clear();
    }
    int WriteStartFiles() override {
        DeleteEarlierOutputs(base, {"t", startStep, false, false}, 1084,
                             [](std::string_view line) { AddPanelLine(std::string(line)); });
        return 1;
    }
    int RunBody() override {
        channel_.RunStarted();
        // Held at the start until Halt Iteration is pressed, as a long first pass would be.
        if (waitForHalt) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!channel_.haltRequested.load() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            haltSeen = channel_.haltRequested.exchange(0) != 0;
        }
        ConvergenceFile file(kLayout);
        int result = 1;
        for (int step = startStep; step <= kSteps && result; ++step) {
            float previous = 0;
            for (int iteration = 1; iteration <= kIterations && result; ++iteration) {
                if (step == startStep && iteration == 1 &&
                    file.Create(channel_, file.PathFor(base), {"Field", "skeleton", "01/02/26", "10:00:00"}) <
                        0)
                    result = 0;
                const Field field = FieldOf(iteration);
                const float norm = ConvergenceVectorNorm(
                    static_cast<int>(field.values.size()), [&](int i) { return field.values[i]; },
                    [&](int i) { return field.codes[i] != 9; });
                float change = kFirstIterationChange;
                if (iteration > 1 && !NormPercentChange(previous, norm, change)) result = 0;
                previous = norm;
                bool redraw = false;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    redraw = StoreGraphPoint(graph_, step, iteration, norm);
                }
                if (redraw) channel_.Redraw();
                const IterationRows rows = FormatIterationRows(step, iteration, norm, change);
                channel_.PanelLine(rows.panel);
                if (result && file.AppendIteration(channel_, rows, iteration) < 0) result = 0;
            }
            std::ofstream(ResultFileName(base, 't', step))
                << "Field\r\nskeleton\r\n01/02/26\r\n10:00:00\r\n"
                << vh::Format("%d   %+12.4E  = Step Number, Elapsed time\r\n", step, kElapsed[step - 1]);
        }
        channel_.RunEnded(result);
        return result;
    }
    void FinishRun(int) override { channel_.active.store(false); }
    void RedrawRunView() override { RedrawConvergenceGraph(*this); }
    ConvergenceGraphSource* GraphSource() override { return this; }
    bool MainCommand(vh::Window&, int command) override {
        if (command == kCmdStartTime) return RunStartTimeDialog(g_solverWindows.panel, *this), true;
        if (command == kCmdInitialConditions)
            return RunInitialConditionsDialog(g_solverWindows.panel, *this), true;
        return false;
    }
    bool PanelCommand(vh::Dialog&, int command, vh::LPARAM) override {
        if (command == kHalt) {
            channel_.stepWillBeSaved.store(1);
            HaltIteration(channel_);
            return true;
        }
        if (command != kGraph) return false;
        OpenConvergenceGraph(*this);
        return true;
    }
    void UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) override {
        const bool active = channel_.active.load();
        vh::EnableDlgItem(&panel, kStart, !active && !threadAlive);
        vh::EnableDlgItem(&panel, kStop, active);
        vh::EnableDlgItem(&panel, kHalt, HaltAvailable(true, active, channel_.haltRequested.load() != 0));
        vh::EnableDlgItem(&panel, kGraph, g_solverWindows.graph == nullptr);
    }
    void MenuState(int, vh::CommandState& state) override { state.enabled = !channel_.active.load(); }

    // ---- the graph ----
    std::mutex& GraphMutex() override { return mutex_; }
    ConvergenceGraphState& Graph() override { return graph_; }
    bool SteadyState() const override { return false; }
    int MaxIterations() const override { return kIterations; }
    int TimeStepCount() const override { return kSteps; }
    float ElapsedTimeOf(int step) const override {
        return step >= 1 && step <= kSteps ? kElapsed[step - 1] : 0;
    }
    std::string ConvergenceFilePath() const override { return base + kLayout.extension; }
    ConvergenceFileKind FileKind() const override { return ConvergenceFileKind::TimeSteps; }
    bool RunActive() const override { return channel_.active.load(); }
    int RunStep() const override { return 0; }
    bool LoadTablesForGraph() override { return tablesLoaded = true; }
    void ForgetTablesLoadedForGraph() override { tablesLoaded = false; }

    // ---- Start Time and Open Initial Conditions ----
    bool EnsureTimeTable() override { return true; }
    std::string DataFilePath() const override { return dataFile; }
    std::vector<float> Increments() const override { return {10, 10, 10}; }
    std::vector<float> ElapsedTimes() const override { return {kElapsed, kElapsed + kSteps}; }
    int StartStep() const override { return startStep; }
    int SetStartStep(int step) override {
        startStep = step;
        // The file of the step before is the default initial state.
        initialFile = step > 1 ? ResultFileName(base, 't', step - 1) : std::string();
        return step == 1 || OutputExists(initialFile);
    }
    std::vector<Kind> Kinds() const override { return {{900, 't', 1040, 0, 0, true}}; }
    int TypeSelection() const override { return 0; }
    void KeepTypeSelection(int) override {}
    void CopyRunFiles() override { copy_ = initialFile; }
    void ShowFileNames(vh::Dialog& dialog) override { vh::SetDlgItemText(&dialog, 610, copy_); }
    void FileChosen(int, const std::string& path, int) override { copy_ = path; }
    void ClearKind(int) override { copy_.clear(); }
    void ClearAll() override { copy_.clear(); }
    void Accept() override { initialFile = copy_; }

    static constexpr float kElapsed[kSteps] = {100.0f, 200.0f, 300.0f};
    std::string dataFile, base, initialFile;
    int startStep = 1;
    bool tablesLoaded = false;
    bool waitForHalt = false;
    bool haltSeen = false;

  private:
    SolverIds ids_;
    FieldChannel channel_;
    std::mutex mutex_;
    ConvergenceGraphState graph_;
    std::string copy_;
};

class FieldSolverOnTheShell : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "field_XXXXXX";
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        setenv("VARNHOLT_UI", "headless", 1);
        data_ = folder_ + "/field.fld";
        std::ofstream(data_) << "FIELD\n";
        InstallSolverTraits(&solver_);
        SetGraphDefaults(solver_.Graph(), solver_.GraphTexts());
    }
    void TearDown() override {
        unsetenv("VARNHOLT_SCRIPT");
        std::filesystem::remove_all(folder_);
    }
    // The program run as a batch step under the script; its standard output.
    std::string Play(const std::string& script, int expectedExitCode = 0) {
        const std::string path = folder_ + "/run.script";
        std::ofstream(path) << script;
        setenv("VARNHOLT_SCRIPT", path.c_str(), 1);
        std::string file = data_;
        char name[] = "field2";
        char* argv[] = {name, file.data(), nullptr};
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunSolverProgram(2, argv), expectedExitCode) << script;
        return testing::internal::GetCapturedStdout();
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(folder_ + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    FieldSolver solver_;
    std::string folder_, data_;
};

TEST_F(FieldSolverOnTheShell, ItsConvergenceFileIsWrittenInItsLayoutAndReadBackByTheGraph) {
    const std::string out = Play(
        "click Start\nwait run-end\nclick 182\n"
        "command 125 Convergence\nset 201 2\nset 152 3\nclick 1\n"
        "command 110 Convergence\nquit\n");

    // The header with the solver's rule, a blank line before each step, the norm over the counted
    // equations (5i + 1) and its change.
    const std::string file = Read("field.cnk");
    const std::string header =
        "Field\r\nskeleton\r\n01/02/26\r\n10:00:00\r\n  \r\n  \r\nConvergence information.\r\n" +
        std::string(60, '=') + "\r\n";
    ASSERT_EQ(file.substr(0, header.size()), header);
    EXPECT_NE(file.find("   \r\n StepNum:     1 ItNum:     1 Vector Norm: 6.000000E+000\r\n"),
              std::string::npos)
        << file;
    EXPECT_NE(file.find(" StepNum:     3 ItNum:     2 Vector Norm: 1.100000E+001 %Change:  8.3333E+001 \r\n"),
              std::string::npos)
        << file;
    EXPECT_NE(out.find("    2\t4\t2.100000E+001\t3.1250E+001"), std::string::npos) << out;

    // The graph window opened after the run read the last step back from the file; the Options dialog
    // kept the range chosen, and the step list's step.
    const ConvergenceGraphState& g = solver_.Graph();
    EXPECT_EQ(g.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g.stepIterations, (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(g.step, 3);
    EXPECT_EQ(g.norms, (std::vector<double>{6, 11, 16, 21}));
    EXPECT_EQ(g.startIteration, 2);
    EXPECT_EQ(g.endIteration, 3);
    EXPECT_FALSE(g.windowOpen);          // closed with the program
    EXPECT_FALSE(solver_.tablesLoaded);  // and gave back what it loaded
}

TEST_F(FieldSolverOnTheShell, GraphOptionsRefuseARangeThatIsNotOne) {
    struct Case {
        const char* fields;
        const char* message;
    } cases[] = {
        {"set 201 0\n", "Starting Iteration must be greater than 0."},
        {"set 201 3\nset 152 3\n", "Ending Iteration must be greater than Starting Iteration."},
        {"set 152 many\n", "Data value must be a positive integer."},
    };
    Play("click Start\nwait run-end\nquit\n");
    for (const Case& c : cases) {
        const std::string out = Play(std::string("click 182\ncommand 125 Convergence\n") + c.fields +
                                     "click 1\nanswer ok\nclick 2\nquit\n");
        EXPECT_NE(out.find(c.message), std::string::npos) << c.fields << out;
        EXPECT_EQ(solver_.Graph().startIteration, 1) << c.fields;  // nothing was kept
    }
}

// Halt Iteration during a pass: the flag reaches the run, the button greys until the next pass, and the
// panel says the step's files will be written.
TEST_F(FieldSolverOnTheShell, HaltIterationReachesTheRunAndSaysWhatItDoes) {
    solver_.waitForHalt = true;
    const std::string out = Play("click Start\nclick 207\nwait run-end\nquit\n");
    EXPECT_TRUE(solver_.haltSeen);
    EXPECT_NE(out.find("Halting iteration and writing files to complete time step..."), std::string::npos)
        << out;
}

// A restart from step 3 takes the saved file of step 2 by default; a picked file of the wrong step or
// of another kind is refused with its message; the run deletes only the outputs it replaces.
TEST_F(FieldSolverOnTheShell, StartTimeAndInitialConditionsCheckThePickedFilesAgainstTheSavedSteps) {
    Play("click Start\nwait run-end\nquit\n");
    const auto step1 = std::filesystem::last_write_time(folder_ + "/field.t01");
    const std::string out = Play(
        "command 124\nselect 202 2\nclick 1\n"
        "command 106\nfile " +
        folder_ + "/field.t01\nanswer ok\nfile " + folder_ + "/field.cnk\nanswer ok\nfile " + folder_ +
        "/field.t02\nclick 658\nclick 1\n"
        "click Start\nwait run-end\nquit\n");
    EXPECT_EQ(solver_.startStep, 3);
    EXPECT_EQ(solver_.initialFile, folder_ + "/field.t02");
    EXPECT_NE(out.find("The initial conditions file time step number must be one less"), std::string::npos)
        << out;
    EXPECT_NE(out.find("This initial conditions file has an invalid extension."), std::string::npos) << out;
    EXPECT_NE(out.find("Deleting old output files...\nfield.t03\n"), std::string::npos) << out;
    EXPECT_EQ(std::filesystem::last_write_time(folder_ + "/field.t01"), step1);
    EXPECT_EQ(FindLastSavedStep(solver_.base, 't', {100, 200, 300}), 3);
}

}  // namespace
}  // namespace field_solver_test
