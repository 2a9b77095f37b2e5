// Bravik2's shell in the test process on the headless interface, with the slope analysis and with
// analyses in its place: the lock and the result files while a run lasts and after each way it ends, the
// panel's progress, Stop, and the end of the session refused during a run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ipc/lock_file.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "programs/bravik2/bravik2_traits.h"
#include "solvecore/progress_board.h"
#include "solvecore/run_channel.h"
#include "solvecore/solver_shell.h"

namespace {

using vh::slope::BoardProgress;
using vh::slope::SlopeRunEnd;
namespace fs = std::filesystem;

constexpr int kStart = 234, kStop = 235;

std::atomic<bool> g_started{false};
std::atomic<SlopeRunEnd> g_end{SlopeRunEnd::Completed};

// Reports a surface's factors, then waits for Stop.
SlopeRunEnd ReportThenWaitForStop(const vh::slope::SlopeRunRequest&, const std::atomic<bool>& active,
                                  BoardProgress& progress, vh::slope::SlopeMessageSink&) {
    progress.SetCounter(BoardProgress::kCaption, BoardProgress::kSlipSurfaces);
    progress.SetCounter(BoardProgress::kTotal, 40);
    progress.SetCounter(BoardProgress::kNumber, 5);
    progress.SetMethodValue(BoardProgress::kOrdinaryMoment, 1.2344f);
    progress.SetMethodValue(BoardProgress::kOrdinaryForce, 0);
    progress.SetMethodValue(BoardProgress::kBishopMoment, 995.0f);
    progress.SetMethodValue(BoardProgress::kMethodMoment, 0);
    progress.SetMethodValue(BoardProgress::kMethodForce, 1.5f);
    g_started.store(true);
    while (active.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return SlopeRunEnd::Failed;
}

// Ends as the test asks, the result files as the run left them.
SlopeRunEnd EndsAsAsked(const vh::slope::SlopeRunRequest&, const std::atomic<bool>&, BoardProgress&,
                        vh::slope::SlopeMessageSink&) {
    return g_end.load();
}

class Bravik2Run : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "bravik2_run_XXXXXX";
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        setenv("VARNHOLT_UI", "headless", 1);
        unsetenv("VARNHOLT_SCRIPT");
        data_ = folder_ + "/my slope.brv";
        fs::copy_file(std::string(VH_FIXTURES) + "/slope/base.brv", data_);
        vh::StartUi();
        // Started as a DEFINE program starts it: the path in quotes, blanks and all.
        const std::string quoted = "\"" + data_ + "\"";
        std::string first = quoted.substr(0, quoted.find(' ')), second = quoted.substr(quoted.find(' ') + 1);
        char name[] = "bravik2";
        char* argv[] = {name, first.data(), second.data(), nullptr};
        ASSERT_TRUE(bravik2::CreateSolverWindows(3, argv));
        vh::PumpPendingMessages();
        ASSERT_EQ(bravik2::Bravik2().Problem().dataPath, data_);
        // Set once the interface has started, which installs its own.
        previousBox_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned) {
                shown_.push_back(text);
                return IDOK;
            });
    }
    void TearDown() override {
        if (vh::solvecore::g_solverWindows.main) vh::DestroyWindow(vh::solvecore::g_solverWindows.main);
        vh::solvecore::JoinRunThread();
        vh::ShutdownUi();
        vh::SetMessageBoxHandler(previousBox_);
        bravik2::Bravik2().SetAnalysis(vh::slope::AnalyseSlope);
        fs::remove_all(folder_);
    }

    void Press(int button) {
        vh::SendMessage(vh::solvecore::g_solverWindows.panel, WM_COMMAND, static_cast<vh::WPARAM>(button));
    }
    bool WaitForRunEnd(unsigned long before) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (vh::RunEndCount() == before && std::chrono::steady_clock::now() < deadline) {
            vh::PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return vh::RunEndCount() > before;
    }
    bool Enabled(int id) const {
        return vh::IsWindowEnabled(vh::GetDlgItem(vh::solvecore::g_solverWindows.panel, id));
    }
    std::string Field(int id) const { return vh::GetDlgItemText(vh::solvecore::g_solverWindows.panel, id); }
    bool MenuEnabled(int command) const {
        vh::CommandState state;
        bravik2::Bravik2().MenuState(command, state);
        return state.enabled;
    }
    bool Exists(const char* extension) const { return fs::exists(folder_ + "/my slope" + extension); }
    std::string Text(const char* extension) const {
        std::ifstream in(folder_ + "/my slope" + extension, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Result files of an earlier run.
    void WriteEarlierResults() const {
        for (const char* extension : {".fac", ".frc", ".pro"})
            std::ofstream(folder_ + "/my slope" + extension, std::ios::binary) << "earlier " << extension;
    }

    std::string folder_, data_;
    std::vector<std::string> shown_;
    vh::MessageBoxHandler previousBox_;
};

TEST_F(Bravik2Run, ARunHoldsTheLockShowsItsProgressRefusesTheEndOfTheSessionAndStops) {
    bravik2::Bravik2().SetAnalysis(ReportThenWaitForStop);
    g_started.store(false);
    WriteEarlierResults();
    const unsigned long before = vh::RunEndCount();
    Press(kStart);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!g_started.load() && std::chrono::steady_clock::now() < deadline) vh::PumpPendingMessages();
    ASSERT_TRUE(g_started.load());

    EXPECT_TRUE(vh::IsRunLockHeld(folder_ + "/my slope.lkl"));
    // The earlier results stay until the run has a complete set of its own.
    for (const char* extension : {".fac", ".frc", ".pro"})
        EXPECT_EQ(Text(extension), std::string("earlier ") + extension) << extension;
    EXPECT_FALSE(Enabled(kStart));
    EXPECT_TRUE(Enabled(kStop));
    for (int command : {vh::slope::kCmdNew, vh::slope::kCmdOpenDataFile, vh::slope::kCmdExit,
                        vh::slope::kCmdAbout, vh::slope::kCmdHelpTopics})
        EXPECT_FALSE(MenuEnabled(command)) << command;

    // The panel's timer shows what the calculation wrote, without the calculation waiting for it.
    bravik2::Bravik2().ShowProgress(*vh::solvecore::g_solverWindows.panel, vh::solvecore::RunProgress());
    EXPECT_EQ(Field(220), "1.234");
    EXPECT_EQ(Field(221), "-");
    EXPECT_EQ(Field(222), "No solution");
    EXPECT_EQ(Field(226), "-");
    EXPECT_EQ(Field(218), "1.500");
    EXPECT_EQ(Field(228), "Slip Surface #:");
    EXPECT_EQ(Field(219), "5");
    EXPECT_EQ(Field(227), "of 40");

    // Closing the session is refused while the run goes on.
    shown_.clear();
    EXPECT_EQ(vh::SendMessage(vh::solvecore::g_solverWindows.main, WM_QUERYENDSESSION), 0);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], vh::LoadResString(1620));
    EXPECT_TRUE(vh::solvecore::IsRunThreadAlive());

    Press(kStop);
    ASSERT_TRUE(WaitForRunEnd(before));
    EXPECT_FALSE(fs::exists(folder_ + "/my slope.lkl"));
    for (const char* extension : {".fac", ".frc", ".pro"})
        EXPECT_EQ(Text(extension), std::string("earlier ") + extension) << extension;
    EXPECT_EQ(vh::solvecore::LastRunFailed(), 1);
    EXPECT_TRUE(Enabled(kStart));
    EXPECT_FALSE(Enabled(kStop));
    EXPECT_TRUE(MenuEnabled(vh::slope::kCmdOpenDataFile));
    EXPECT_EQ(Field(vh::slope::kIconControl), "BRAVIK2_RUNNING2");
    EXPECT_EQ(vh::SendMessage(vh::solvecore::g_solverWindows.main, WM_QUERYENDSESSION), 1);
}

// The shell leaves the result files as the analysis left them, whichever way a run ends (the analysis
// replaces the earlier results only with a complete set), and sets the exit code of a batch run.
TEST_F(Bravik2Run, EachEndOfARunKeepsItsResultFilesAndSetsTheExitCode) {
    bravik2::Bravik2().SetAnalysis(EndsAsAsked);
    struct Case {
        SlopeRunEnd end;
        int failed;
    } const cases[] = {
        {SlopeRunEnd::Completed, 0},
        {SlopeRunEnd::Failed, 1},
        {SlopeRunEnd::FailedInTrials, 1},
        // No surface with a solution: the factors stay to be looked at, but the run has found nothing.
        {SlopeRunEnd::NoCriticalSurface, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        g_end.store(c.end);
        WriteEarlierResults();
        const unsigned long before = vh::RunEndCount();
        Press(kStart);
        ASSERT_TRUE(WaitForRunEnd(before));
        for (const char* extension : {".fac", ".frc", ".pro"})
            EXPECT_EQ(Text(extension), std::string("earlier ") + extension) << extension;
        EXPECT_FALSE(Exists(".lkl"));
        EXPECT_EQ(vh::solvecore::LastRunFailed(), c.failed);
        EXPECT_TRUE(Enabled(kStart));
    }
}

// The slope analysis itself: while it searches, the lock is held and the panel counts the surfaces; Stop
// ends it with nothing said, no result file and a failed batch run.
TEST_F(Bravik2Run, TheAnalysisHoldsTheLockCountsTheSurfacesAndStops) {
    // Ten thousand trial surfaces, read again at Start.
    std::ifstream in(std::string(VH_SLOPE_EXAMPLES) + "/homogeneous.brv", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string grid = "     5     6     7    30    30 0";
    ASSERT_NE(text.find(grid), std::string::npos);
    text.replace(text.find(grid), grid.size(), "     5     6     7   100   100 0");
    std::ofstream(data_, std::ios::binary) << text;

    const unsigned long before = vh::RunEndCount();
    Press(kStart);
    EXPECT_TRUE(vh::IsRunLockHeld(folder_ + "/my slope.lkl"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Field(227) != "of 10201" && std::chrono::steady_clock::now() < deadline) {
        bravik2::Bravik2().ShowProgress(*vh::solvecore::g_solverWindows.panel, vh::solvecore::RunProgress());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Field(227), "of 10201");
    EXPECT_EQ(Field(228), "Slip Surface #:");
    Press(kStop);
    ASSERT_TRUE(WaitForRunEnd(before));
    EXPECT_FALSE(fs::exists(folder_ + "/my slope.lkl"));
    for (const char* extension : {".fac", ".frc", ".pro"}) EXPECT_FALSE(Exists(extension)) << extension;
    EXPECT_EQ(vh::solvecore::LastRunFailed(), 1);
    EXPECT_TRUE(shown_.empty()) << testing::PrintToString(shown_);
}

// At the end of a run the panel shows the least factor of each method of the summary, and "-" where a
// method has no factor of that kind.
TEST_F(Bravik2Run, TheEndOfTheAnalysisShowsTheLeastFactorOfEachMethod) {
    const unsigned long before = vh::RunEndCount();
    Press(kStart);
    ASSERT_TRUE(WaitForRunEnd(before));
    EXPECT_EQ(vh::solvecore::LastRunFailed(), 0);
    EXPECT_TRUE(Exists(".fac"));
    bravik2::Bravik2().ShowProgress(*vh::solvecore::g_solverWindows.panel, vh::solvecore::RunProgress());
    struct Case {
        int field;
        const char* text;
    } const cases[] = {{220, "1.783"}, {221, "-"},     {222, "1.934"}, {223, "-"},
                       {217, "-"},     {225, "1.778"}, {226, " "},     {218, " "}};
    for (const Case& c : cases) EXPECT_EQ(Field(c.field), c.text) << c.field;
    EXPECT_EQ(Field(219), "20");
    EXPECT_EQ(Field(227), "of 20");
}

// The trials of a probabilistic problem take the counter over, and the panel shows their means.
TEST_F(Bravik2Run, TheTrialsOfAProbabilisticRunShowTheirMeans) {
    std::ifstream in(data_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"     1     2     1 +9.8100e+000     0     0",
                                              "     1     2     1 +9.8100e+000     0     1"},
          {"    30 +1.0000e-003  1000", "    30 +1.0000e-003    50"}}) {
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
    }
    std::ofstream(data_, std::ios::binary) << text;
    const unsigned long before = vh::RunEndCount();
    Press(kStart);
    ASSERT_TRUE(WaitForRunEnd(before));
    EXPECT_EQ(vh::solvecore::LastRunFailed(), 0);
    EXPECT_TRUE(Exists(".pro"));
    bravik2::Bravik2().ShowProgress(*vh::solvecore::g_solverWindows.panel, vh::solvecore::RunProgress());
    EXPECT_EQ(Field(202), "Mean Factor of Safety");
    EXPECT_EQ(Field(228), "Monte Carlo Trial #:");
    EXPECT_EQ(Field(219), "50");
    EXPECT_EQ(Field(227), "of 50");
    EXPECT_EQ(Field(221), "-");
}

// Help goes by the command's subject; without a help viewer the user is told so, the command named.
TEST_F(Bravik2Run, HelpContextsOfTheCommandsAndOfTheFileDialog) {
    const bravik2::Bravik2Traits& traits = bravik2::Bravik2();
    struct Case {
        int id, context;
    } const cases[] = {{101, 21100}, {108, 21100},   {102, 21102}, {107, 21200},
                       {112, 21200}, {40001, 21200}, {234, 40000}};
    for (const Case& c : cases) EXPECT_EQ(traits.HelpContext(c.id), c.context) << c.id;
    EXPECT_EQ(traits.DialogHelpContext(21101), 21102);
    EXPECT_EQ(traits.DialogHelpContext(1), 40000);
    shown_.clear();
    vh::SendMessage(vh::solvecore::g_solverWindows.main, WM_COMMAND, vh::slope::kCmdHelpTopics);
    vh::SendMessage(vh::solvecore::g_solverWindows.main, WM_COMMAND, 40001);
    EXPECT_EQ(shown_, (std::vector<std::string>{"No help page is installed for \"Help Topics\".",
                                                "No help page is installed for \"Using Help\"."}));
}

}  // namespace
