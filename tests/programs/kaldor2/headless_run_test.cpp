// Kaldor2 run as a batch step: a script opens a thermal problem, presses Start (Stop, Halt Iteration),
// waits for the end of the run and quits; the exit code, the panel lines, the result files and the lock
// file are checked.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ipc/lock_file.h"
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

}  // namespace
