// A transient field solver built on the shell alone, as the thermal, transport and stress solvers are: its
// own convergence file (another extension and rule), its norm over the equations it counts, its result
// letter, and the shell's graph window, Graph Options, Start Time and Open Initial Conditions, played by a
// script on the headless interface. The panel, menus, dialogs and texts are Wendal2's resources, which the
// skeleton borrows. Beside it a solver of two norms, a displacement and a load, with its own file layout
// and rows, whose graph draws either.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/chart/line_chart.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"
#include "solvecore/convergence_file.h"
#include "solvecore/convergence_graph_window.h"
#include "solvecore/halt_iteration.h"
#include "solvecore/initial_condition_files.h"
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
    int LoadCommandLineFile() override {
        vh::solvecore::UpdatePanelButtons();
        return 1;
    }
    void RunStarting() override {
        std::lock_guard<std::mutex> lock(mutex_);
        ClearGraphPoints(graph_);
    }
    int WriteStartFiles() override {
        DeleteEarlierOutputs(base, {"t", startStep, false, false}, 1084,
                             [](std::string_view line) { AddPanelLine(std::string(line)); });
        return 1;
    }
    int RunBody() override {
        channel_.RunStarted();
        HoldUntilHalt();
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
                    redraw = StoreGraphPoint(graph_, step, iteration, {norm});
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

  protected:
    // Held at the start until Halt Iteration is pressed, as a long first pass would be.
    void HoldUntilHalt() {
        if (!waitForHalt) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!channel_.haltRequested.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        haltSeen = channel_.haltRequested.exchange(0) != 0;
    }

    SolverIds ids_;
    FieldChannel channel_;
    std::mutex mutex_;
    ConvergenceGraphState graph_;
    std::string copy_;
};

// ---- the solver of two norms ----

constexpr int kMsgNotAnInteger = 2163, kStrDisplacementNorm = 2349, kStrLoadNorm = 2350;
constexpr int kDisplacementButton = 1101, kLoadButton = 1102;

// Its texts over Wendal2's: the refusal of a field that is no integer and the two norms' titles.
const vh::StringTable& TwoNormStrings() {
    static const std::vector<vh::StringEntry> entries = [] {
        std::vector<vh::StringEntry> all(g_wendal2StringTable.entries,
                                         g_wendal2StringTable.entries + g_wendal2StringTable.count);
        all.push_back({kMsgNotAnInteger, "Data value must be an integer."});
        all.push_back({kStrDisplacementNorm, "Displacement Norm"});
        all.push_back({kStrLoadNorm, "Unbalanced Load Norm"});
        std::sort(all.begin(), all.end(),
                  [](const vh::StringEntry& a, const vh::StringEntry& b) { return a.id < b.id; });
        return all;
    }();
    static const vh::StringTable table{"twonorm2", entries.data(), entries.size()};
    return table;
}

// Wendal2's interface with a Graph Options dialog that offers the choice of the norm drawn.
constexpr const char* kTwoNormOptionsDialog = R"dialog(dialog 102 "Graph Options"
  combo 205 droplist width=30
  edit 201
  edit 152 inline
  radio 187 "&Manually" group
  radio 150 "&Automatically" inline
  static 153 "E&very"
  edit 183 inline
  static 184 "iteration(s)" inline
  radio 1101 "&Displacement Norm" group
  radio 1102 "Unbalanced Load Norm" inline
  check 230 "S&ymbols"
  check 231 "&Color" inline
  check 232 "&Thick Lines" inline
  button 180 "&Font..."
  static 181 "" inline width=30
  button 1 "&OK" default
  button 2 "Cancel" inline
end
)dialog";
const std::vector<vh::UiResourceText>& TwoNormUiResources() {
    static std::vector<std::string> names;
    static const std::vector<vh::UiResourceText> texts = [] {
        std::vector<vh::UiResourceText> all;
        names.reserve(static_cast<std::size_t>(g_wendal2UiResourceCount));
        for (int i = 0; i < g_wendal2UiResourceCount; ++i) {
            // Wendal2's own texts become a set the skeleton's dialog lies over.
            const std::string name = g_wendal2UiResources[i].name;
            names.push_back(name.rfind("icons/", 0) == 0 ? name : "wendal2/" + name);
            all.push_back({names.back().c_str(), g_wendal2UiResources[i].text});
        }
        all.push_back({"dialogs.txt", kTwoNormOptionsDialog});
        return all;
    }();
    return texts;
}

// Two heading lines, a rule followed by a line of two blanks, and no line between the steps.
constexpr ConvergenceFileLayout kTwoNormLayout{
    ".cnz", 63, 1025, 1038, 1193, {"Step  Iter.  Movement     %Change      Load", "  (total)"}, "  ", false};

// A step's first row: the total displacement, no change, the applied load and the internal force; a
// later one: the increment, its change, the load left unbalanced and the internal force.
IterationRows TwoNormRows(int step, int iteration, float displacement, float change, float load) {
    constexpr float kInternal = 7;
    if (iteration == 1)
        return {vh::Format("%5d\t%d\t%11.4E\t\t%11.4E", step, iteration, displacement, load),
                vh::Format("%-5d  %-5d %-12.4E              %-12.4E %-12.4E", step, iteration, displacement,
                           load, kInternal)};
    return {vh::Format("%5d\t%d\t%11.4E\t%11.4E\t%11.4E", step, iteration, displacement, change, load),
            vh::Format("%-5d  %-5d %-12.4E %-12.4E %-12.4E %-12.4E", step, iteration, displacement, change,
                       load, kInternal)};
}

// The displacement is the row's first real; the load its second on a first iteration, its third after.
ConvergenceLine ReadTwoNormRow(const char* line, ConvergenceRow& row) {
    long step = 0, iteration = 0;
    float reals[3] = {};
    const int got = std::sscanf(line, "%ld %ld %f %f %f", &step, &iteration, &reals[0], &reals[1], &reals[2]);
    if (got < 2) return ConvergenceLine::Other;
    row.valuesRead = got == 5;
    row.values[0] = reals[0];
    row.values[1] = iteration == 1 ? reals[1] : reals[2];
    return TakeStepAndIteration(step, iteration, row);
}

// Step s, iteration i: displacement 8s / 2^(i - 1), load 100s / 2^(i - 1), change 50 %.
class TwoNormSolver : public FieldSolver {
  public:
    TwoNormSolver() {
        ids_.program = "twonorm2";
        ids_.strings = &TwoNormStrings();
        ids_.uiResources = TwoNormUiResources().data();
        ids_.uiResourceCount = static_cast<int>(TwoNormUiResources().size());
        graphIds_.msgPositiveInteger = kMsgNotAnInteger;
        graphIds_.seriesButtons[0] = kDisplacementButton;
        graphIds_.seriesButtons[1] = kLoadButton;
        texts_.seriesTitles[0] = kStrDisplacementNorm;
        texts_.seriesTitles[1] = kStrLoadNorm;
    }
    int RunBody() override {
        channel_.RunStarted();
        HoldUntilHalt();
        ConvergenceFile file(kTwoNormLayout);
        int result = 1;
        for (int step = startStep; step <= kSteps && result; ++step) {
            for (int iteration = 1; iteration <= kIterations && result; ++iteration) {
                if (step == startStep && iteration == 1 &&
                    file.Create(channel_, file.PathFor(base), {"Two", "norms", "01/02/26", "10:00:00"}) < 0)
                    result = 0;
                const float scale = static_cast<float>(step) / static_cast<float>(1 << (iteration - 1));
                const float displacement = 8 * scale, load = 100 * scale;
                bool redraw = false;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    redraw = StoreGraphPoint(graph_, step, iteration, {displacement, load});
                }
                if (redraw) channel_.Redraw();
                const IterationRows rows = TwoNormRows(step, iteration, displacement, 50, load);
                channel_.PanelLine(rows.panel);
                if (result && file.AppendIteration(channel_, rows, iteration) < 0) result = 0;
            }
        }
        channel_.RunEnded(result);
        return result;
    }
    const ConvergenceGraphIds& GraphIds() const override { return graphIds_; }
    const ConvergenceGraphTexts& GraphTexts() const override { return texts_; }
    std::string ConvergenceFilePath() const override { return base + kTwoNormLayout.extension; }
    ConvergenceFileReading FileReading() const override { return {ReadTwoNormRow}; }

  private:
    ConvergenceGraphIds graphIds_;
    ConvergenceGraphTexts texts_;
};

class FieldSolverOnTheShell : public testing::Test {
  protected:
    explicit FieldSolverOnTheShell(std::unique_ptr<FieldSolver> solver = std::make_unique<FieldSolver>())
        : owned_(std::move(solver)), solver_(*owned_) {}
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

    std::unique_ptr<FieldSolver> owned_;
    FieldSolver& solver_;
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
    EXPECT_EQ(g.norms[0], (std::vector<double>{6, 11, 16, 21}));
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

// Start refuses a run whose saved steps no longer match the time table, in the product's own message: the
// step to re-start at is the one after the last step whose file still states its time.
TEST_F(FieldSolverOnTheShell, StartAfterAChangedTimeTableIsRefusedInTheProductsMessage) {
    Play("click Start\nwait run-end\nquit\n");  // field.t01 .. t03 at 100, 200, 300
    struct Said : SolverRunChannel {
        void ShowMessage(int id, std::string_view extra) override {
            said.emplace_back(id, std::string(extra));
        }
        std::vector<std::pair<int, std::string>> said;
    } channel;
    vh::SetActiveStringTable(&g_wendal2StringTable);
    const SavedStepsMessages messages{819, 820, 818};
    EXPECT_TRUE(SavedStepsMatchTimeTable(solver_.base, 't', {100, 200, 300}, 4, messages, channel));
    EXPECT_TRUE(SavedStepsMatchTimeTable(solver_.base, 't', {100, 250, 300}, 2, messages, channel));
    EXPECT_TRUE(channel.said.empty());
    ASSERT_FALSE(SavedStepsMatchTimeTable(solver_.base, 't', {100, 250, 300}, 4, messages, channel));
    ASSERT_FALSE(SavedStepsMatchTimeTable(solver_.base, 't', {150, 250, 350}, 3, messages, channel));
    ASSERT_EQ(channel.said.size(), 2u);
    EXPECT_EQ(channel.said[0], std::make_pair(819, std::string("1 or re-start at time step 2 . ")));
    EXPECT_EQ(channel.said[1], std::make_pair(819, std::string("1 . ")));
}

class TwoNormSolverOnTheShell : public FieldSolverOnTheShell {
  protected:
    TwoNormSolverOnTheShell() : FieldSolverOnTheShell(std::make_unique<TwoNormSolver>()) {}
};

TEST_F(TwoNormSolverOnTheShell, ItsFileKeepsItsLayoutAndTheGraphDrawsTheNormChosen) {
    Play(
        "click Start\nwait run-end\nclick 182\n"
        "command 125 Convergence\nclick 1102\nclick 1\n"
        "command 110 Convergence\nquit\n");

    // Its headings and rule, the line after the rule, its two row layouts and no line between the steps.
    const std::string file = Read("field.cnz");
    const std::string start =
        "Two\r\nnorms\r\n01/02/26\r\n10:00:00\r\n  \r\n  \r\nConvergence information.\r\n"
        "Step  Iter.  Movement     %Change      Load\r\n  (total)\r\n" +
        std::string(63, '=') +
        "\r\n  \r\n"
        "1      1     8.0000E+000               1.0000E+002  7.0000E+000 \r\n"
        "1      2     4.0000E+000  5.0000E+001  5.0000E+001  7.0000E+000 \r\n";
    ASSERT_EQ(file.substr(0, start.size()), start);
    EXPECT_NE(file.find("7.0000E+000 \r\n2      1     1.6000E+001 "), std::string::npos) << file;

    // Both norms of the last step came back from the file; the option chose the load's.
    const ConvergenceGraphState& g = solver_.Graph();
    EXPECT_EQ(g.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g.step, 3);
    EXPECT_EQ(g.norms[0], (std::vector<double>{24, 12, 6, 3}));
    EXPECT_EQ(g.norms[1], (std::vector<double>{300, 150, 75, 37.5}));
    EXPECT_EQ(g.plottedSeries, 1);
    vh::LineChart chart;
    PlotConvergenceGraph(chart, g, false, solver_.GraphTexts());
    EXPECT_EQ(chart.LeftTitle(), "Unbalanced Load Norm");
    EXPECT_EQ(chart.YData(), (std::vector<double>{300, 150, 75, 37.5}));

    // And back to the displacement.
    Play("click 182\ncommand 125 Convergence\nclick 1101\nclick 1\ncommand 110 Convergence\nquit\n");
    EXPECT_EQ(solver_.Graph().plottedSeries, 0);
    PlotConvergenceGraph(chart, solver_.Graph(), false, solver_.GraphTexts());
    EXPECT_EQ(chart.LeftTitle(), "Displacement Norm");
}

// During a run the update is the user's to set: every 0 is refused with the solver's message and the
// dialog stays open, while the run goes on to its end.
TEST_F(TwoNormSolverOnTheShell, GraphOptionsRefuseEveryZero) {
    solver_.waitForHalt = true;
    const std::string out = Play(
        "click Start\nclick 182\ncommand 125 Convergence\nset 183 0\nclick 1\nanswer ok\n"
        "set 183 2\nclick 1\nclick 207\nwait run-end\nquit\n");
    EXPECT_NE(out.find("Data value must be an integer."), std::string::npos) << out;
    EXPECT_EQ(solver_.Graph().updateEvery, 2);
    EXPECT_EQ(solver_.Graph().pointCount, kIterations);
}

// The graph shows only what the file holds now: once it is gone, opening the graph says so, and neither
// the steps nor the points of the run before are left to choose or draw.
TEST_F(TwoNormSolverOnTheShell, AFileThatCannotBeReadAgainLeavesNothingOfAnEarlierReading) {
    Play("click Start\nwait run-end\nclick 182\ncommand 110 Convergence\nquit\n");
    ASSERT_EQ(solver_.Graph().steps, (std::vector<int>{1, 2, 3}));
    std::filesystem::remove(folder_ + "/field.cnz");
    const std::string out = Play("click 182\nanswer ok\ncommand 110 Convergence\nquit\n");
    EXPECT_NE(out.find("Cannot open Convergence file."), std::string::npos) << out;
    const ConvergenceGraphState& g = solver_.Graph();
    EXPECT_TRUE(g.steps.empty());
    EXPECT_EQ(g.pointCount, 0);
    EXPECT_TRUE(g.norms[0].empty());
}

TEST_F(TwoNormSolverOnTheShell, ARunFromALaterStepReplacesTheFile) {
    Play("click Start\nwait run-end\nquit\n");
    solver_.startStep = 3;
    Play("click Start\nwait run-end\nclick 182\ncommand 110 Convergence\nquit\n");
    const std::string file = Read("field.cnz");
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 11 + kIterations) << file;
    EXPECT_EQ(file.find("\n1      1 "), std::string::npos) << file;
    EXPECT_EQ(solver_.Graph().steps, (std::vector<int>{3}));
    EXPECT_EQ(solver_.Graph().norms[1], (std::vector<double>{300, 150, 75, 37.5}));
}

}  // namespace
}  // namespace field_solver_test
