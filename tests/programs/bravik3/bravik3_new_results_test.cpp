// Bravik CONTOUR and a new run of its problem by Bravik SOLVE: the run's end offers the new results and
// Yes opens the problem again; a lock file left by a solver that died holds nothing back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "contourcore/problem/result_problem.h"
#include "contourcore/shell/result_commands.h"
#include "framework/app/app_windows.h"
#include "framework/core/data_file_path.h"
#include "platform/ipc/lock_file.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "tests/programs/bravik3/bravik3_session.h"

using namespace vh::framework;
using namespace vh::contourcore;

namespace {

const char kQuestion[] =
    "message: Bravik CONTOUR: The problem has been re-analyzed by SOLVE.\\nDo you wish to view the new "
    "results?";

class Bravik3NewResults : public Bravik3Solved {
  protected:
    void SetUp() override {
        Bravik3Solved::SetUp();
        if (IsSkipped()) return;
        // The program's message socket and the solver's, in a runtime folder of the test's own.
        if (const char* kept = getenv("XDG_RUNTIME_DIR")) keptRuntime_ = kept;
        runtime_ = folder_ + "/runtime";
        ASSERT_EQ(::mkdir(runtime_.c_str(), 0700), 0);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }

    void TearDown() override {
        Bravik3Solved::TearDown();
        // The folder is gone: later tests keep the runtime folder they had.
        if (keptRuntime_.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", keptRuntime_.c_str(), 1);
    }

    // Starts the program with the reload command counted as the frame receives it.
    void StartCounting(const std::string& script) { StartCountingReloads(script, true); }

    int Questions() const { return LogLines(kQuestion); }

    // Bravik SOLVE as the user runs it beside the open program, in a process of its own.
    int RunBravik2() const {
        const std::string command = "cd '" + work_ +
                                    "' && VARNHOLT_UI=headless VARNHOLT_SCRIPT=start.script '" + VH_BRAVIK2 +
                                    "' homogeneous.brv >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string runtime_;
    std::string keptRuntime_;
};

TEST_F(Bravik3NewResults, ABravik2RunThatEndsWhileTheResultsAreShownOffersThemAndYesReadsThemAgain) {
    StartCounting("command 102\nfile " + Data("homogeneous") + "\nanswer ok\nanswer yes\n");
    Step();
    Step();
    ASSERT_EQ(g_dataFilePath, Data("homogeneous")) << log_.str();
    ASSERT_EQ(g_resultProblem.watchResults, 1);
    vh::slope::SlopeResultProblem& problem = Traits().Problem();
    ASSERT_FALSE(problem.centreMinima.empty());
    const std::vector<float> minima = problem.centreMinima;
    problem.centreMinima.assign(minima.size(), -1.0f);  // what the reload must replace

    EXPECT_EQ(RunSolverAwaitingReload([this] { return RunBravik2(); }), 0);
    EXPECT_EQ(Questions(), 1) << log_.str();
    ASSERT_EQ(reloads_, 1);
    EXPECT_EQ(g_dataFilePath, Data("homogeneous"));
    EXPECT_EQ(problem.centreMinima, minima);
    EXPECT_EQ(g_resultProblem.watchResults, 1);
}

// A solver that died in its run leaves its lock file behind, held by no process: the changed
// factor-of-safety file is offered all the same.
TEST_F(Bravik3NewResults, TheLockFileOfADeadSolverDoesNotKeepTheQuestionBack) {
    StartCounting("command 102\nfile " + Data("homogeneous") + "\nanswer ok\nanswer no\n");
    Step();
    Step();
    ASSERT_EQ(g_resultProblem.watchResults, 1) << log_.str();
    const std::string lock = work_ + "/homogeneous.lkl";
    std::ofstream(lock).close();
    ASSERT_EQ(vh::CheckRunLockFile(lock), vh::RunLockState::Stale);
    const timespec later[2] = {{1900000000, 0}, {1900000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (work_ + "/homogeneous.fac").c_str(), later, 0), 0);
    vh::SetFocus(nullptr);
    vh::SetFocus(g_viewWindow);
    backend_->Settle();
    EXPECT_EQ(Questions(), 1) << log_.str();
    EXPECT_EQ(reloads_, 0) << log_.str();  // No
}

}  // namespace
