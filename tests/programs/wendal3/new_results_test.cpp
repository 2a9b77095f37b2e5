// Wendal CONTOUR and a new run of its problem by the solver: the question whether to view the new results,
// when it comes and when it must not, and what its answers do.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/shell/new_results_check.h"
#include "contourcore/shell/refresh_listener.h"
#include "contourcore/shell/result_commands.h"
#include "framework/app/app_windows.h"
#include "framework/core/data_file_path.h"
#include "platform/ipc/lock_file.h"
#include "platform/ipc/message_endpoint.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "tests/programs/wendal3/wendal3_session.h"

using namespace vh::framework;
using namespace vh::contourcore;

namespace {

const char kQuestion[] =
    "message: Wendal CONTOUR: The problem has been re-analyzed by SOLVE.\\nDo you wish to view the new "
    "results?";

class NewResults : public Wendal3Session {
  protected:
    void SetUp() override {
        Wendal3Session::SetUp();
        // The program's message socket, and a solver's, in a runtime folder of the test's own.
        const std::string runtime = folder_ + "/runtime";
        ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        data_ = folder_ + "/dam.wnd";
        convergence_ = folder_ + "/dam.cnv";
        lock_ = folder_ + "/dam.lkv";
        kept_ = std::filesystem::current_path();
    }
    void TearDown() override {
        // File / Open makes the data file's folder the current one.
        std::filesystem::current_path(kept_);
        Wendal3Session::TearDown();
    }

    // Starts the program with the reload command counted as the frame receives it. The question's tests
    // stop it there; runReload lets the program's reload open the problem again.
    void StartCounting(const std::string& script, bool runReload = false) {
        StartCountingReloads(script, runReload);
    }

    // The state a successful load leaves: the problem named, its convergence time stored, the watch on.
    void Loaded() {
        std::ofstream(data_).close();
        SetDataFilePath(data_);
        UpdateConvergenceFileTime();
        g_resultProblem.watchResults = 1;
    }

    // The convergence file as a solver leaves it, with its modification time.
    void ConvergenceAt(long seconds, long nanoseconds) {
        std::ofstream(convergence_, std::ios::app) << "1\n";
        const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, convergence_.c_str(), times, 0), 0);
    }

    int Questions() const { return LogLines(kQuestion); }

    // The lock file of a solver that died in its run: empty, as every run keeps it, and held by no process.
    void LockLeftByADeadSolver() {
        std::ofstream(lock_).close();
        ASSERT_EQ(vh::CheckRunLockFile(lock_), vh::RunLockState::Stale);
    }

    std::string data_, convergence_, lock_;
    std::filesystem::path kept_;
};

TEST_F(NewResults, AChangedConvergenceFileIsOfferedOnceAndYesReloads) {
    StartCounting("answer yes\n");
    ConvergenceAt(1700000000, 100000000);
    Loaded();
    // The load's own time asks nothing.
    EXPECT_EQ(CheckForNewResults(), 0);
    EXPECT_EQ(Questions(), 0);

    // A second run that ends within the same second as the first still counts.
    ConvergenceAt(1700000000, 400000000);
    Step();
    EXPECT_EQ(CheckForNewResults(), 1);
    backend_->Settle();
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(reloads_, 1);  // through the reload command posted to the frame
    // The same run asks once.
    EXPECT_EQ(CheckForNewResults(), 0);
    EXPECT_EQ(Questions(), 1);
}

TEST_F(NewResults, OnlyALiveRunsLockKeepsTheQuestionBack) {
    StartCounting("answer yes\nanswer yes\n");
    ConvergenceAt(1700000000, 0);
    Loaded();
    ConvergenceAt(1700000001, 0);

    // A run in progress: nothing is asked, and the change waits for the end of the run.
    {
        vh::RunLock run;
        ASSERT_EQ(run.Take(lock_), vh::RunLockResult::Created);
        EXPECT_EQ(CheckForNewResults(), 0);
        EXPECT_EQ(Questions(), 0);
    }
    Step();
    EXPECT_EQ(CheckForNewResults(), 1);
    EXPECT_EQ(Questions(), 1);

    // A lock file whose solver died with it holds nobody back.
    ConvergenceAt(1700000002, 0);
    LockLeftByADeadSolver();
    Step();
    EXPECT_EQ(CheckForNewResults(), 1);
    EXPECT_EQ(Questions(), 2);
    EXPECT_TRUE(std::filesystem::exists(lock_));  // only the next run takes it over
}

TEST_F(NewResults, NothingIsAskedWithoutAWatchedProblemOrItsConvergenceFile) {
    StartCounting("answer yes\n");
    Step();
    // Not loaded: no data file, and the watch off.
    ConvergenceAt(1700000000, 0);
    EXPECT_EQ(CheckForNewResults(), 0);
    // Loaded, but no run ever wrote the convergence file.
    std::filesystem::remove(convergence_);
    Loaded();
    EXPECT_EQ(UpdateConvergenceFileTime(), 0);
    EXPECT_EQ(CheckForNewResults(), 0);
    // Watched, then the watch ended by a reset (New).
    ConvergenceAt(1700000000, 0);
    g_resultProblem.watchResults = 0;
    EXPECT_EQ(CheckForNewResults(), 0);
    EXPECT_EQ(Questions(), 0);
    EXPECT_EQ(reloads_, 0);
}

TEST_F(NewResults, NoEndsTheQuestionsUntilTheProblemIsLoadedAgain) {
    StartCounting("answer no\nanswer yes\n");
    ConvergenceAt(1700000000, 0);
    Loaded();
    ConvergenceAt(1700000001, 0);
    Step();
    EXPECT_EQ(CheckForNewResults(), 0);
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(g_resultProblem.watchResults, 0);
    ConvergenceAt(1700000002, 0);
    EXPECT_EQ(CheckForNewResults(), 0);
    EXPECT_EQ(Questions(), 1);

    Loaded();
    ConvergenceAt(1700000003, 0);
    Step();
    EXPECT_EQ(CheckForNewResults(), 1);
    EXPECT_EQ(Questions(), 2);
}

TEST_F(NewResults, CancelAtTheSaveQuestionKeepsTheShownResultsAndDoesNotAskAgainForTheSameRun) {
    StartCounting("answer yes\nanswer cancel\n");
    ConvergenceAt(1700000000, 0);
    Loaded();
    g_resultProblem.document.modified = 1;
    ConvergenceAt(1700000001, 0);
    Step();
    Step();
    EXPECT_EQ(CheckForNewResults(), 0);
    backend_->Settle();
    EXPECT_EQ(Questions(), 1);
    EXPECT_NE(log_.str().find("message: Wendal CONTOUR: Save current changes: dam.wnd"), std::string::npos)
        << log_.str();
    EXPECT_EQ(reloads_, 0);
    EXPECT_EQ(g_resultProblem.watchResults, 1);
    EXPECT_EQ(CheckForNewResults(), 0);
    EXPECT_EQ(Questions(), 1);
}

// The solver's notice reaches a frame that stands maximised, or under a modal dialog: the question waits
// for the view's next focus.
TEST_F(NewResults, ARefreshToAFrameThatIsNotShownNormallyWaitsForTheViewsFocus) {
    StartCounting("answer no\nanswer no\n");
    ConvergenceAt(1700000000, 0);
    Loaded();
    ConvergenceAt(1700000001, 0);
    Step();
    Step();

    vh::SetWindowShowState(g_frameWindow, vh::ShowState::Maximized);
    vh::PostMessage(g_frameWindow, kResultRefreshMessage);
    backend_->Settle();
    EXPECT_EQ(Questions(), 0);
    vh::SetWindowShowState(g_frameWindow, vh::ShowState::Normal);
    vh::EnableWindow(g_frameWindow, false);
    vh::PostMessage(g_frameWindow, kResultRefreshMessage);
    backend_->Settle();
    EXPECT_EQ(Questions(), 0);
    vh::EnableWindow(g_frameWindow, true);

    // While a problem is being opened the view's focus asks nothing.
    vh::SetFocus(nullptr);
    g_resultProblem.openInProgress = 1;
    vh::SetFocus(g_viewWindow);
    EXPECT_EQ(Questions(), 0);
    g_resultProblem.openInProgress = 0;
    vh::SetFocus(nullptr);
    vh::SetFocus(g_viewWindow);
    EXPECT_EQ(Questions(), 1);

    // Normally shown, the frame asks at once.
    Loaded();
    ConvergenceAt(1700000002, 0);
    vh::PostMessage(g_frameWindow, kResultRefreshMessage);
    backend_->Settle();
    EXPECT_EQ(Questions(), 2);
}

// Another program's message of another name is no notice of new results.
TEST_F(NewResults, OnlyTheRefreshMessageOfTheProgramsOwnSolverIsANotice) {
    StartCounting("answer yes\n");
    ASSERT_TRUE(IsRefreshListenerOpen());
    ConvergenceAt(1700000000, 0);
    Loaded();
    ConvergenceAt(1700000001, 0);
    Step();
    const vh::SessionId other = vh::MakeSessionId();
    vh::IpcMessage message;
    message.name = "Bravik SOLVE-CONTOUR Problem Refresh Message";
    EXPECT_EQ(vh::BroadcastIpcMessage(other, message), 1);
    message.name = "Wendal SOLVE-CONTOUR Problem Refresh Message";
    EXPECT_EQ(vh::BroadcastIpcMessage(other, message), 1);
    AwaitReload(std::chrono::seconds(10));
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(reloads_, 1);
}

#ifdef VH_WENDAL2

// Wendal2 as the user runs it beside the open Wendal CONTOUR: a batch run of the solver in a process of
// its own. Returns its exit code.
int RunWendal2(const std::string& folder, const std::string& data) {
    const std::string script = folder + "/solve.script";
    std::ofstream(script) << "click Start\nwait run-end\nquit\n";
    const std::string command = "cd '" + folder + "' && VARNHOLT_UI=headless VARNHOLT_SCRIPT='" + script +
                                "' '" VH_WENDAL2 "' '" + data + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(NewResults, AWendal2RunThatEndsWhileTheResultsAreShownOffersThemAndYesReadsThemAgain) {
    for (const char* extension : {".wnd", ".wn2"})
        std::filesystem::copy_file(std::string(VH_EXAMPLES "/dam") + extension, folder_ + "/dam" + extension);
    ASSERT_EQ(RunWendal2(folder_, data_), 0);
    // The steady state of the dam opened through File / Open.
    StartCounting("command 102\nfile " + data_ + "\nanswer yes\n", true);
    Step();
    Step();
    ResultProblem& problem = g_resultProblem;
    ASSERT_EQ(g_dataFilePath, data_) << log_.str();
    ASSERT_EQ(FieldOf(problem).loadedStep, 0);
    ASSERT_EQ(problem.watchResults, 1);
    std::vector<float> heads;
    for (ResultNode& node : problem.nodes) {
        heads.push_back(node.primaryValue);
        node.primaryValue = -999;  // what the reload must replace
    }
    ASSERT_FALSE(heads.empty());

    EXPECT_EQ(RunSolverAwaitingReload([this] { return RunWendal2(folder_, data_); }), 0);
    EXPECT_EQ(Questions(), 1) << log_.str();
    ASSERT_EQ(reloads_, 1);
    EXPECT_FALSE(std::filesystem::exists(lock_));
    // The program's reload opened the problem again with its step, read from the new run's files.
    EXPECT_EQ(g_dataFilePath, data_);
    ASSERT_EQ(problem.steps.size(), 1u);
    EXPECT_EQ(problem.steps[0].stepNumber, kStepSteadyState);
    EXPECT_EQ(FieldOf(problem).loadedStep, 0);
    std::vector<float> reloaded;
    for (const ResultNode& node : problem.nodes) reloaded.push_back(node.primaryValue);
    EXPECT_EQ(reloaded, heads);
    EXPECT_EQ(problem.watchResults, 1);
    // The reload stored the run's time: the view's next focus asks nothing.
    vh::SetFocus(nullptr);
    vh::SetFocus(g_viewWindow);
    EXPECT_EQ(Questions(), 1);
}

// A solver killed in the middle of its run leaves its lock file behind; the results it wrote so far are
// offered all the same.
TEST_F(NewResults, TheLockFileOfAKilledSolverDoesNotKeepTheQuestionBack) {
    const std::string data = folder_ + "/long.wnd";
    std::filesystem::copy_file(VH_FIXTURES "/wendal2/long_drainage.wnd", data);
    lock_ = folder_ + "/long.lkv";
    StartCounting("answer yes\n");
    Step();
    SetDataFilePath(data);
    UpdateConvergenceFileTime();
    g_resultProblem.watchResults = 1;

    const std::string script = folder_ + "/solve.script";
    std::ofstream(script) << "click Start\nwait run-end\nquit\n";
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    environment.push_back("VARNHOLT_UI=headless");
    environment.push_back("VARNHOLT_SCRIPT=" + script);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = VH_WENDAL2;
    std::vector<char*> argv = {program.data(), const_cast<char*>(data.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t solver = 0;
    ASSERT_EQ(posix_spawn(&solver, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Killed while its run holds the lock, once it has saved a step: nothing is asked meanwhile.
    bool running = false;
    for (int i = 0; i < 3000 && !running; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        running = vh::CheckRunLockFile(lock_) == vh::RunLockState::Held &&
                  std::filesystem::exists(folder_ + "/long.h01");
    }
    EXPECT_TRUE(running);
    EXPECT_EQ(CheckForNewResults(), 0);
    ::kill(solver, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(solver, &status, 0), solver);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(vh::CheckRunLockFile(lock_), vh::RunLockState::Stale);
    EXPECT_EQ(CheckForNewResults(), 1);
    backend_->Settle();
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(reloads_, 1);
}

#endif

}  // namespace
