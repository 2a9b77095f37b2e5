// A solver built on the shell alone, with a fake engine, on the headless interface: Start and Stop, the lock
// file during a run, the refresh broadcast, the exit codes of batch runs, a thread that cannot start, and
// a run that goes on while the interface thread is busy. The panel, menu and texts are Wendal2's
// resources, which the skeleton borrows.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ipc/lock_file.h"
#include "platform/ipc/message_endpoint.h"
#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"
#include "solvecore/progress_board.h"
#include "solvecore/run_channel.h"
#include "solvecore/run_lock.h"
#include "solvecore/solver_shell.h"
#include "solvecore/solver_traits.h"
#include "solvecore/window_run_channel.h"
#include "testsupport/failing_allocation.h"

extern const vh::StringTable g_wendal2StringTable;
extern const vh::UiResourceText g_wendal2UiResources[];
extern const int g_wendal2UiResourceCount;

namespace {

using namespace vh::solvecore;

// The traits hand these same constants to the shell, so a press or an expected text in a test
// refers to the id the shell was given.
constexpr int kStart = 189, kStop = 206, kList = 185, kLoadCommandLine = 120;
constexpr int kMsgLockHeld = 4040, kMsgLockNotMade = 4043, kStrDone = 1050, kStrNotCompleted = 4041,
              kMsgCannotCreateThread = 4002;
constexpr int kStrRefresh = 1296;

enum class Engine {
    Completes,       // a short run that succeeds
    Fails,           // a run that ends with 0 while the run flag is set
    RunsUntilStop,   // polls the run flag
    ReportsProgress  // writes the progress board many times, sends nothing
};

class SkeletonChannel : public WindowRunChannel<SolverRunChannel> {};

// The fake product. LoadCommandLineFile names the data and lock files, WriteStartFiles takes the
// lock, RunBody plays the chosen engine on the run thread, and FinishRun closes every start,
// including one that never reached RunBody. What RunBody reports to a test while it is running
// goes through atomics.
class SkeletonTraits : public SolverTraits {
  public:
    SkeletonTraits() {
        ids_.program = "skeleton2";
        ids_.strings = &g_wendal2StringTable;
        ids_.uiResources = g_wendal2UiResources;
        ids_.uiResourceCount = g_wendal2UiResourceCount;
        ids_.commandLine = CommandLinePolicy::WholeTail;
        ids_.strProgramName = 1191;
        ids_.strTitlePrefix = 1007;
        ids_.strUntitled = 1134;
        ids_.msgRunInProgress = 1140;
        ids_.msgCannotCreateThread = kMsgCannotCreateThread;
        ids_.strDone = kStrDone;
        ids_.strNotCompleted = kStrNotCompleted;
        ids_.strStopping = 1179;
        ids_.strRefreshMessage = kStrRefresh;
        ids_.cmdExit = 110;
        ids_.cmdAbout = 109;
        ids_.cmdLoadCommandLine = kLoadCommandLine;
        ids_.panelStart = kStart;
        ids_.panelStop = kStop;
        ids_.panelList = kList;
        ids_.iconControl = 1002;
        ids_.runningPictures[0] = "WENDAL2_RUNNING2";
        ids_.runningPictures[1] = "WENDAL2_RUNNING";
        ids_.iconTimer = 209;
        ids_.progressTimer = 211;
    }

    const SolverIds& Ids() const override { return ids_; }
    SolverRunChannel& RunChannel() override { return channel_; }

    bool StartUp(const SolverCommandLine& commandLine) override {
        commandLinePath = commandLine.path;
        return true;
    }
    int LoadCommandLineFile() override {
        dataFile = commandLinePath;
        // The extension after the last dot is replaced: "my slope.brv" gives "my slope.lks".
        lockFile = dataFile.substr(0, dataFile.rfind('.')) + ".lks";
        // The qualified name is needed, as the two-argument member of the same name would hide the
        // shell's function. dataFile is set first because Start stays disabled while it is empty.
        vh::solvecore::UpdatePanelButtons();
        return 1;
    }
    int WriteStartFiles() override {
        // Returning 0 refuses the start before any thread exists; the reason reaches the user
        // through the channel's message.
        if (!TakeRunLock(lockFile, kMsgLockHeld, kMsgLockNotMade,
                         [this](int id, std::string_view extra) { channel_.ShowMessage(id, extra); }))
            return 0;
        // The next allocation is the thread's own.
        if (threadCannotStart) FailAllocationAfter(0);
        return 1;
    }
    int RunBody() override {
        // The progress engine sends no panel line, since its test leaves the interface thread's
        // messages unserved until the surfaces are done.
        if (engine != Engine::ReportsProgress) channel_.PanelLine("Solving...");
        channel_.RunStarted();
        // Sampled from inside the run, because by the time a test looks the lock has been
        // released.
        lockDuringRun.store(vh::CheckRunLockFile(lockFile) == vh::RunLockState::Held);
        int result = 1;
        switch (engine) {
            case Engine::Completes:
                break;
            case Engine::Fails:
                // The run flag is still set here, which is what tells a failure from a stop: both
                // return 0, but only this one ends with the "not completed" line.
                result = 0;
                break;
            case Engine::RunsUntilStop:
                while (channel_.IsRunActive()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                result = 0;
                break;
            case Engine::ReportsProgress:
                for (int surface = 1; surface <= kSurfaces && channel_.IsRunActive(); ++surface) {
                    RunProgress().SetCounter(0, surface);
                    // Climbs from just above 1 to 2; surface 100000 gives 1.5.
                    RunProgress().SetMethodValue(0, 1.0f + static_cast<float>(surface) / kSurfaces);
                    // Stored after the board is written, so a test that reads the last surface
                    // here knows the board already holds it.
                    surfacesDone.store(surface);
                }
                break;
        }
        // Released before the end is announced, so whoever hears of the end finds no lock file.
        ReleaseRunLock();
        channel_.RunEnded(result);
        return result;
    }
    // Also reached when the start was refused or the thread could not be created. In the second
    // case WriteStartFiles already holds the lock and RunBody never gets to release it, so this
    // release is the one that removes the file. The cleared flag lets Start be enabled again.
    void FinishRun(int result) override {
        ReleaseRunLock();
        channel_.active.store(false);
        finishedWith = result;
    }
    void ShowProgress(vh::Dialog&, const ProgressBoard& board) override {
        ProgressBoard::Snapshot snapshot;
        // The snapshot is used only when the board has moved past the generation last seen;
        // otherwise the surface shown before stays.
        if (board.ReadIfNew(seenGeneration_, snapshot)) shownSurface = snapshot.counters[0];
    }
    void UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) override {
        // Between a press of Stop and the end of the thread the flag is down but the thread is
        // alive, so both buttons are disabled and a second run cannot overlap the first.
        const bool active = channel_.active.load() != 0;
        vh::EnableDlgItem(&panel, kStart, !dataFile.empty() && !active && !threadAlive);
        vh::EnableDlgItem(&panel, kStop, active);
    }

    static constexpr int kSurfaces = 200000;
    // Plain, not atomic: tests set it before the start, while no run thread is alive to read it.
    Engine engine = Engine::Completes;
    bool threadCannotStart = false;
    std::string commandLinePath, dataFile, lockFile;
    std::atomic<bool> lockDuringRun{false};
    std::atomic<int> surfacesDone{0};
    // -1 means no run has finished yet; 0 and 1 are results FinishRun can receive.
    int finishedWith = -1;
    int shownSurface = 0;

  private:
    SolverIds ids_;
    SkeletonChannel channel_;
    std::uint64_t seenGeneration_ = 0;
};

// Gives each test its own folder, data file and traits. SetUp leaves the interface unstarted,
// because the batch test has RunSolverProgram do that while the others call Open.
class SkeletonSolver : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "skeleton_XXXXXX";
        // mkdtemp writes the unique name over the six X's in place, so folder_ holds the real path
        // afterwards.
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        setenv("VARNHOLT_UI", "headless", 1);
        // A script named in the caller's environment would otherwise drive the interactive tests.
        unsetenv("VARNHOLT_SCRIPT");
        data_ = folder_ + "/my slope.brv";
        std::ofstream(data_) << "FILEINFO\n";
        InstallSolverTraits(&traits_);
    }
    void TearDown() override {
        // The window and the run thread go before the folder and before traits_, which both of
        // them use.
        if (g_solverWindows.main) vh::DestroyWindow(g_solverWindows.main);
        JoinRunThread();
        vh::ShutdownUi();
        std::filesystem::remove_all(folder_);
    }

    // The skeleton started as from a DEFINE program: the path in quotes, blanks and all.
    void Open() {
        vh::StartUi();
        const std::string quoted = "\"" + data_ + "\"";
        // Split at the first blank, as a shell unaware of the quotes would do: one argument ends
        // in "my", the next is slope.brv with the closing quote. The WholeTail policy has to join
        // them again.
        std::string first = quoted.substr(0, quoted.find(' ')), second = quoted.substr(quoted.find(' ') + 1);
        char name[] = "skeleton2";
        char* argv[] = {name, first.data(), second.data(), nullptr};
        ASSERT_TRUE(CreateSolverWindows(3, argv));
        vh::PumpPendingMessages();
        // Shows that the load command has run and that the path came through whole and without its
        // quotes.
        ASSERT_EQ(traits_.dataFile, data_);
    }
    void Press(int button) {
        // Sent, not posted: the tests look at the thread and the buttons right after the press,
        // without pumping in between.
        vh::SendMessage(g_solverWindows.panel, WM_COMMAND, static_cast<vh::WPARAM>(button));
    }
    // `before` must be read ahead of the press, or a short run could end unnoticed and the wait
    // would last the full 30 seconds. Messages are pumped while waiting, since the end of a run is
    // handled on this thread.
    bool WaitForRunEnd(unsigned long before) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (vh::RunEndCount() == before && std::chrono::steady_clock::now() < deadline) {
            vh::PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return vh::RunEndCount() > before;
    }
    std::string LastPanelLine() const {
        vh::Control* list = vh::GetDlgItem(g_solverWindows.panel, kList);
        return list && list->Count() > 0 ? list->RowText(list->Count() - 1) : std::string();
    }
    bool Enabled(int id) const { return vh::IsWindowEnabled(vh::GetDlgItem(g_solverWindows.panel, id)); }
    // Spelled out apart from the traits' own lockFile, so that a wrong derivation there would fail
    // the tests.
    std::string LockFile() const { return folder_ + "/my slope.lks"; }

    SkeletonTraits traits_;
    std::string folder_, data_;
};

TEST_F(SkeletonSolver, ARunHoldsTheLockAndTellsListenersOfTheNewResults) {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> received;
    // Declared after the mutex, the condition and the vector its handler uses, so it is destroyed
    // before them.
    vh::MessageEndpoint contour;
    // Opened before the run starts, so the broadcast cannot come too early to be heard.
    ASSERT_TRUE(contour.Open("contour", vh::MakeSessionId(), [&](const vh::IpcMessage& m) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(m.name);
        arrived.notify_all();
    }));
    Open();
    const unsigned long before = vh::RunEndCount();
    Press(kStart);
    ASSERT_TRUE(WaitForRunEnd(before));

    EXPECT_TRUE(traits_.lockDuringRun.load());
    EXPECT_FALSE(std::filesystem::exists(LockFile()));
    EXPECT_EQ(traits_.finishedWith, 1);
    EXPECT_EQ(LastRunFailed(), 0);
    EXPECT_EQ(LastPanelLine(), vh::LoadResString(kStrDone));
    EXPECT_TRUE(Enabled(kStart));
    EXPECT_FALSE(Enabled(kStop));
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate covers a message that arrived before the wait began; the lock is still held
    // when received is read below.
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(10), [&] { return !received.empty(); }));
    EXPECT_EQ(received.front(), vh::LoadResString(kStrRefresh));
}

TEST_F(SkeletonSolver, StopEndsTheRunAndAFailedOrStoppedRunGivesExitCodeOne) {
    Open();
    traits_.engine = Engine::RunsUntilStop;
    unsigned long before = vh::RunEndCount();
    Press(kStart);
    // Certain to be alive, because this engine leaves its loop only when the run flag goes down.
    EXPECT_TRUE(IsRunThreadAlive());
    EXPECT_FALSE(Enabled(kStart));
    EXPECT_TRUE(Enabled(kStop));
    Press(kStop);
    ASSERT_TRUE(WaitForRunEnd(before));
    EXPECT_FALSE(IsRunThreadAlive());
    EXPECT_FALSE(std::filesystem::exists(LockFile()));
    EXPECT_EQ(LastRunFailed(), 1);
    // Stop is no failure to the user.
    EXPECT_EQ(LastPanelLine(), vh::LoadResString(kStrDone));

    traits_.engine = Engine::Fails;
    before = vh::RunEndCount();
    Press(kStart);
    ASSERT_TRUE(WaitForRunEnd(before));
    EXPECT_EQ(LastRunFailed(), 1);
    EXPECT_EQ(LastPanelLine(), vh::LoadResString(kStrNotCompleted));

    traits_.engine = Engine::Completes;
    before = vh::RunEndCount();
    Press(kStart);
    ASSERT_TRUE(WaitForRunEnd(before));
    // A success after a failure brings the exit state back to 0.
    EXPECT_EQ(LastRunFailed(), 0);
}

TEST_F(SkeletonSolver, ALeftoverLockIsTakenOverAndALiveOneRefusesTheRun) {
    Open();
    // The file exists but nobody holds it: existence alone does not make a lock live.
    std::ofstream(LockFile()).close();  // left by a run that crashed
    const unsigned long before = vh::RunEndCount();
    Press(kStart);
    ASSERT_TRUE(WaitForRunEnd(before));
    EXPECT_TRUE(traits_.lockDuringRun.load());
    EXPECT_EQ(traits_.finishedWith, 1);
    EXPECT_FALSE(std::filesystem::exists(LockFile()));
}

// A run that cannot hold its lock does not start: another run could not see it, nor it another.
TEST_F(SkeletonSolver, ALockThatIsHeldOrCannotBeMadeRefusesTheRun) {
    struct Case {
        const char* name;
        int message;
        std::string extra;
    } cases[] = {
        {"another program's live run", kMsgLockHeld, ""},
        {"a folder in the lock's place", kMsgLockNotMade, "\n" + LockFile()},
    };
    Open();
    for (const Case& c : cases) {
        vh::RunLock other;
        if (c.message == kMsgLockHeld) {
            // Created means that no leftover file stood there, so the previous case cleaned up
            // after itself.
            ASSERT_EQ(other.Take(LockFile()), vh::RunLockResult::Created);
        } else {
            ASSERT_TRUE(std::filesystem::create_directory(LockFile()));
        }
        std::vector<std::string> shown;
        auto previous =
            vh::SetMessageBoxHandler([&](vh::Window*, const std::string& text, const std::string&, unsigned) {
                shown.push_back(text);
                return IDOK;
            });
        // Reset so that the 0 expected below can come only from this press.
        traits_.finishedWith = -1;
        const unsigned long before = vh::RunEndCount();
        Press(kStart);
        // Put back before `shown`, which the handler captures by reference, goes out of scope.
        vh::SetMessageBoxHandler(previous);
        EXPECT_GT(vh::RunEndCount(), before) << c.name;  // a refused start has ended too
        EXPECT_FALSE(IsRunThreadAlive()) << c.name;
        EXPECT_EQ(traits_.finishedWith, 0) << c.name;
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0], vh::LoadResString(c.message) + c.extra) << c.name;
        // What stands in the lock's place is left alone.
        if (c.message == kMsgLockHeld) {
            EXPECT_TRUE(vh::IsRunLockHeld(LockFile())) << c.name;
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(LockFile())) << c.name;
        }
        other.Release();
        // Clears the way for the next case: it removes the empty directory, and does nothing if
        // Release has already taken the file away.
        std::filesystem::remove(LockFile());
    }
}

TEST_F(SkeletonSolver, AThreadThatCannotStartLeavesTheProblemReadyToStartAgain) {
    Open();
    std::vector<std::string> shown;
    auto previous =
        vh::SetMessageBoxHandler([&](vh::Window*, const std::string& text, const std::string&, unsigned) {
            shown.push_back(text);
            return IDOK;
        });
    traits_.threadCannotStart = true;
    const unsigned long before = vh::RunEndCount();
    // Called directly, not through Press, to see the 0 returned for a run that did not start.
    EXPECT_EQ(StartRun(kStart), 0);
    vh::SetMessageBoxHandler(previous);
    vh::PumpPendingMessages();

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], vh::LoadResString(kMsgCannotCreateThread));
    EXPECT_GT(vh::RunEndCount(), before);
    EXPECT_FALSE(IsRunThreadAlive());
    EXPECT_FALSE(IsRunThreadWorking());
    EXPECT_FALSE(traits_.RunChannel().active.load());
    EXPECT_EQ(traits_.finishedWith, 0);
    // The lock had been taken before the thread failed, so its absence shows that FinishRun gave
    // it back.
    EXPECT_FALSE(std::filesystem::exists(LockFile()));
    EXPECT_TRUE(Enabled(kStart));
    EXPECT_FALSE(Enabled(kStop));

    // Otherwise WriteStartFiles would arm the failure again on the second start.
    traits_.threadCannotStart = false;
    const unsigned long again = vh::RunEndCount();
    Press(kStart);
    ASSERT_TRUE(WaitForRunEnd(again));
    EXPECT_EQ(traits_.finishedWith, 1);
}

TEST_F(SkeletonSolver, TheRunGoesOnWhileTheInterfaceThreadIsBusy) {
    Open();
    traits_.engine = Engine::ReportsProgress;
    const unsigned long before = vh::RunEndCount();
    Press(kStart);
    // The interface thread serves no message now: a run that waited for it would never finish.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Sleeps without pumping, unlike WaitForRunEnd; that is the point of the test.
    while (traits_.surfacesDone.load() < SkeletonTraits::kSurfaces &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(traits_.surfacesDone.load(), SkeletonTraits::kSurfaces);
    // Messages are served again from here, so the end of the run can be handled.
    ASSERT_TRUE(WaitForRunEnd(before));
    vh::PumpPendingMessages();
    // The end of the run shows the board's last values.
    EXPECT_EQ(traits_.shownSurface, SkeletonTraits::kSurfaces);
}

// The whole program as a batch step: the script's run, then the exit code of the loop.
TEST_F(SkeletonSolver, ABatchRunEndsWithTheExitCodeOfItsRun) {
    struct Case {
        Engine engine;
        const char* script;
        int exitCode;
    } cases[] = {
        {Engine::Completes, "click Start\nwait run-end\nquit\n", 0},
        {Engine::Fails, "click Start\nwait run-end\nquit\n", 1},
        {Engine::RunsUntilStop, "click Start\nclick Stop\nwait run-end\nquit\n", 1},
    };
    for (const Case& c : cases) {
        const std::string script = folder_ + "/run.script";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the program reads it.
        std::ofstream(script) << c.script;
        setenv("VARNHOLT_SCRIPT", script.c_str(), 1);
        traits_.engine = c.engine;
        // Here the path with its blank is one unquoted argument, the other form the command line
        // can take besides the split one in Open.
        std::string path = data_;
        char name[] = "skeleton2";
        char* argv[] = {name, path.data(), nullptr};
        testing::internal::CaptureStdout();
        // Starts the interface and runs its loop by itself, so Open is not called. The stopped
        // case exits with 1 like the failed one, yet its log ends with the "done" text.
        EXPECT_EQ(RunSolverProgram(2, argv), c.exitCode) << c.script;
        const std::string out = testing::internal::GetCapturedStdout();
        // The panel's lines are the batch run's log.
        EXPECT_NE(out.find(vh::LoadResString(c.engine == Engine::Fails ? kStrNotCompleted : kStrDone)),
                  std::string::npos)
            << out;
        EXPECT_FALSE(std::filesystem::exists(LockFile()));
    }
    // The environment outlives the fixture, and the script's folder is about to be removed.
    unsetenv("VARNHOLT_SCRIPT");
}

}  // namespace
