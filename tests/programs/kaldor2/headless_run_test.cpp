// Kaldor2 run as a batch step: a script opens a thermal problem, presses Start (Stop, Halt Iteration),
// waits for the end of the run and quits; the exit code, the panel lines, the result files and the lock
// file are checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ipc/lock_file.h"
#include "platform/ipc/message_endpoint.h"
#include "testsupport/solver_batch.h"

namespace {

namespace fs = std::filesystem;

using vh::test::RunOutcome;

const std::string kFixtures = std::string(VH_FIXTURES);
const char kStartAndWait[] = "click Start\nwait run-end\nquit\n";

class Kaldor2Batch : public vh::test::SolverBatch {
  protected:
    RunOutcome Run(const std::string& dataFile, const std::string& script) {
        return RunSolver(VH_KALDOR2, dataFile, script);
    }
    static std::string StepName(const char* stem, char letter, int step) {
        char name[64];
        std::snprintf(name, sizeof name, "%s.%c%02d", stem, letter, step);
        return name;
    }
};

TEST_F(Kaldor2Batch, StartWritesEveryResultFileOfASteadyAndATransientProblem) {
    struct Case {
        const char* fixture;
        const char* stem;
        std::vector<std::string> files;
    } const cases[] = {
        {"/thermal/slab.kld", "slab", {"slab.t00", "slab.g00", "slab.r00", "slab.j00", "slab.cnp"}},
        {"/thermal/define/built-column.kld",
         "column",
         {"column.tin", "column.cnp", "column.t01", "column.t10", "column.g10", "column.r10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const RunOutcome run = Run(Copy(kFixtures + c.fixture, std::string(c.stem) + ".kld"), kStartAndWait);
        EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
        EXPECT_EQ(Count(run, "Solving..."), 1);
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines.back(), "Done.");
        for (const std::string& file : c.files) EXPECT_TRUE(Exists(file)) << file;
        EXPECT_FALSE(Exists(std::string(c.stem) + ".lkp"));
        // The column freezes from its top: the region where its water freezes is found.
        EXPECT_EQ(Shows(run, "Phase change region established."), std::string(c.stem) == "column");
    }
    // Every saved step of the transient run has its three files.
    for (int step = 1; step <= 10; ++step)
        for (char letter : {'t', 'g', 'r'}) EXPECT_TRUE(Exists(StepName("column", letter, step))) << step;
    // A step's temperature file holds a row per node, as the initial state does.
    EXPECT_EQ(LineCount("column.tin"), LineCount("column.t10"));
}

// A step whose iterations run out before the tolerance is no failure: its results are written and the run
// ends "Done.", but a batch that relies on the numbers must hear of it, so the exit code is 4.
TEST_F(Kaldor2Batch, AStepThatRunsOutOfIterationsCompletesWithItsOwnExitCode) {
    std::ifstream in(kFixtures + "/kaldor2/endless_steady_column.kld", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string iterations = "  5000 +0.0000e+000     4";
    ASSERT_NE(text.find(iterations), std::string::npos);
    text.replace(text.find(iterations), iterations.size(), "     3 +0.0000e+000     4");
    std::ofstream(folder_ + "/endless.kld", std::ios::binary) << text;
    const RunOutcome run = Run(folder_ + "/endless.kld", kStartAndWait);
    EXPECT_EQ(run.exitCode, 4) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, " Not converged: step 0 used its 3 iterations without reaching the tolerance."), 1)
        << testing::PrintToString(run.lines);
    EXPECT_EQ(run.lines.back(), "Done.");
    EXPECT_TRUE(Exists("endless.t00"));
}

TEST_F(Kaldor2Batch, StopEndsTheRunWithCompleteStepsNoLockAndAFailureCode) {
    const std::string data = Copy(kFixtures + "/kaldor2/long_column.kld", "long.kld");
    const RunOutcome run = Run(data, "click Start\nclick Stop\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Stopping..."), 1);
    EXPECT_EQ(run.lines.back(), "Done.");
    EXPECT_FALSE(Exists("long.lkp"));
    EXPECT_FALSE(Exists("long.t400"));
    // Steps finished before the stop keep all their files, each complete; none is half written.
    const int temperatureLines = LineCount("long.tin");
    ASSERT_GT(temperatureLines, 0);
    for (int step = 1; step < 400; ++step) {
        const std::string t = StepName("long", 't', step);
        const bool g = Exists(StepName("long", 'g', step)), r = Exists(StepName("long", 'r', step));
        if (!Exists(t)) {
            EXPECT_FALSE(g || r) << step;
            continue;
        }
        EXPECT_EQ(LineCount(t), temperatureLines) << t;
        EXPECT_TRUE(g && r) << step;
    }
    EXPECT_TRUE(NamesEndingWith(".tmp").empty());
}

TEST_F(Kaldor2Batch, ABadFileShowsItsMessageAndTheBatchFails) {
    fs::create_directory(folder_ + "/folder.kld", ec_);
    std::ofstream(folder_ + "/empty.kld").close();
    std::ofstream(folder_ + "/old.kld") << " FILEINFO\r\n KALDOR 3.00\r\n";
    struct Case {
        const char* name;
        const char* text;
    } const cases[] = {
        {"absent.kld", "File does not exist.\\n"},
        {"folder.kld", "Cannot open Data file.\\n"},
        {"empty.kld", "Missing line in data file.\\nVerify data file with Kaldor DEFINE.\\n"},
        {"old.kld", "Data file not compatible with present version.\\nUpdate file with Kaldor DEFINE."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOutcome run = Run(folder_ + "/" + c.name, kStartAndWait);
        EXPECT_TRUE(Shows(run, std::string("message: Kaldor SOLVE: ") + c.text))
            << testing::PrintToString(run.lines);
        // Start is greyed without a problem: the script's press fails and nothing runs.
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(Count(run, "Solving..."), 0);
    }

    // A problem that opens but whose start cannot be read fails the run: here an initial temperature file
    // of another mesh, which the dialog takes as another problem's file.
    const std::string column = Copy(kFixtures + "/thermal/define/built-column.kld", "column.kld");
    const std::string slab = Copy(kFixtures + "/thermal/slab.t00", "slab.t00");
    const RunOutcome run =
        Run(column, "command 106\nclick Open\nfile " + slab + "\nclick OK\n" + kStartAndWait);
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(
        Count(run, "message: Kaldor SOLVE: Initial Conditions mesh is not the same as the Data file mesh."),
        1)
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Solving..."), 0);
    EXPECT_FALSE(Exists("column.lkp"));
    EXPECT_FALSE(Exists("column.tin"));
}

// The end of every run is told to the user's programs, as a CONTOUR program listens for it: a stopped
// run's too. Closing the program while a run goes on is refused; the run is then stopped and fails.
TEST_F(Kaldor2Batch, EveryRunEndIsToldToOtherProgramsAndClosingDuringARunIsRefused) {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<vh::IpcMessage> received;
    vh::MessageEndpoint contour;
    ASSERT_TRUE(contour.Open("kaldor3", vh::MakeSessionId(), [&](const vh::IpcMessage& m) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(m);
        arrived.notify_all();
    }));
    const std::string data = Copy(kFixtures + "/kaldor2/long_column.kld", "long.kld");
    const RunOutcome stopped = Run(data, "click Start\nclick Stop\nwait run-end\nquit\n");
    EXPECT_EQ(stopped.exitCode, 1) << testing::PrintToString(stopped.lines);

    const RunOutcome run = Run(data, "click Start\nquit\n");
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_TRUE(Shows(run, "Computation in progress.\\nPress STOP before closing Windows."))
        << testing::PrintToString(run.lines);
    EXPECT_FALSE(Exists("long.lkp"));

    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return !received.empty(); }));
    EXPECT_EQ(received[0].name, "Kaldor SOLVE-CONTOUR Problem Refresh Message");
    EXPECT_EQ(static_cast<vh::SessionId>(received[0].wParam), received[0].sender);
}

// Start Time on a later step: the run goes on from the saved files of the step before it, which the panel
// names, and leaves the steps before as they were. A steady state has no steps to choose.
TEST_F(Kaldor2Batch, ARestartFromAChosenStepGoesOnFromTheSavedStepBefore) {
    const std::string data = Copy(kFixtures + "/thermal/define/built-column.kld", "column.kld");
    ASSERT_EQ(Run(data, kStartAndWait).exitCode, 0);
    auto text = [this](const std::string& name) {
        std::ifstream in(folder_ + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string step5 = text("column.t05"), step3 = text("column.t03");
    const auto written = fs::last_write_time(folder_ + "/column.t03");

    const RunOutcome run = Run(data, "command 124\nselect 202 5\nclick OK\n" + std::string(kStartAndWait));
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_FALSE(Shows(run, "message:")) << testing::PrintToString(run.lines);
    bool fromStep6 = false, earlier = false;
    for (const std::string& l : run.lines) {
        fromStep6 = fromStep6 || l.rfind("    6\t1\t", 0) == 0;
        for (const char* step : {"    1\t", "    5\t"}) earlier = earlier || l.rfind(step, 0) == 0;
    }
    EXPECT_TRUE(fromStep6) << testing::PrintToString(run.lines);
    EXPECT_FALSE(earlier);
    EXPECT_EQ(text("column.t03"), step3);
    EXPECT_EQ(fs::last_write_time(folder_ + "/column.t03"), written);
    EXPECT_EQ(text("column.t05"), step5);

    const std::string slab = Copy(kFixtures + "/thermal/slab.kld", "slab.kld");
    const RunOutcome steady = Run(slab, "command 124\ncommand 106\nquit\n");
    EXPECT_EQ(Count(steady, "command 124: disabled"), 1) << testing::PrintToString(steady.lines);
    EXPECT_EQ(Count(steady, "command 106: disabled"), 1);
}

TEST_F(Kaldor2Batch, ASecondRunIsRefusedWhileAnotherHoldsTheLockAndAnEndedOnesLockIsTakenOver) {
    const std::string slab = Copy(kFixtures + "/thermal/slab.kld", "slab.kld");
    vh::RunLock other;
    ASSERT_EQ(other.Take(folder_ + "/slab.lkp"), vh::RunLockResult::Created);
    const RunOutcome run = Run(slab, kStartAndWait);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(Shows(run, "This problem is being analyzed by another Kaldor SOLVE."))
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Solving..."), 0);
    EXPECT_TRUE(Exists("slab.lkp"));
    EXPECT_FALSE(Exists("slab.t00"));

    // The lock file of a program that has ended, empty as every run leaves it, is taken over.
    other.Release();
    std::ofstream(folder_ + "/slab.lkp").close();
    const RunOutcome after = Run(slab, kStartAndWait);
    EXPECT_EQ(after.exitCode, 0) << testing::PrintToString(after.lines);
    EXPECT_FALSE(Exists("slab.lkp"));
    EXPECT_TRUE(Exists("slab.t00"));
}

// A result file's place taken by another user's link in a shared folder: the run refuses to write through
// it and says which file, where it said "Cannot open Temp file." and no more.
TEST_F(Kaldor2Batch, AResultThatIsAnotherUsersLinkIsNamedAndNotWrittenThrough) {
    const std::string slab = Copy(kFixtures + "/thermal/slab.kld", "slab.kld");
    const std::string victim = folder_ + "/profile";
    std::ofstream(victim) << "keep me\n";
    const std::string link = folder_ + "/slab.t00";
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    // Only the superuser can give a link away to set this up.
    if (lchown(link.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "needs to run as root";

    const RunOutcome run = Run(slab, kStartAndWait);
    EXPECT_NE(run.exitCode, 0);
    bool named = false;
    for (const std::string& line : run.lines)
        named = named || (line.find("Cannot open Temp file.") != std::string::npos &&
                          line.find(link) != std::string::npos);
    EXPECT_TRUE(named) << testing::PrintToString(run.lines);
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
    EXPECT_TRUE(fs::is_symlink(link));
}

}  // namespace
