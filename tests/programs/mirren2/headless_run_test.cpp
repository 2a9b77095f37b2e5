// Mirren2 run as a batch step: a script answers the seepage file's question, presses Start (Stop), waits
// for the end of the run and quits; the exit code, the panel lines, the result files and the lock file are
// checked. The flow is the real Wendal2's, solved first beside the transport problem.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ipc/lock_file.h"
#include "tests/programs/mirren2/plume_batch.h"

namespace {

using namespace mirren2_test;

TEST_F(Mirren2Batch, StartWritesEveryResultFileOfEverySavedStep) {
    const RunOutcome run = RunPlume(kStartAndWait);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Solving..."), 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "Done.");
    EXPECT_FALSE(Shows(run, "message:")) << testing::PrintToString(run.lines);
    for (const char* name : {"plume.cin", "plume.cnc", "plume.c01", "plume.n01", "plume.k01", "plume.b01",
                             "plume.q01", "plume.c02", "plume.n02", "plume.k02", "plume.b02", "plume.q02"})
        EXPECT_TRUE(Exists(name)) << name;
    EXPECT_FALSE(Exists("plume.c03"));
    EXPECT_FALSE(Exists("plume.lkc"));
    EXPECT_TRUE(NamesEndingWith(".tmp").empty());
    // A concentration file holds a row per node, as the initial state does.
    EXPECT_EQ(LineCount("plume.cin"), LineCount("plume.c02"));
}

TEST_F(Mirren2Batch, StopEndsTheRunWithWholeStepsNoLockAndAFailureCode) {
    std::ofstream(folder_ + "/plume.mrn", std::ios::binary)
        << WithDays(Text(kFixtures + "/transport/dam-plume.mrn"), 3000);
    const RunOutcome run = RunPlume("click Start\nclick Stop\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Stopping..."), 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "Done.");
    EXPECT_FALSE(Exists("plume.lkc"));
    EXPECT_FALSE(Exists("plume.c3000"));
    EXPECT_TRUE(NamesEndingWith(".tmp").empty());
    // Steps finished before the stop keep all their files, each complete; none is half written.
    const int rows = LineCount("plume.cin");
    ASSERT_GT(rows, 0);
    for (int step = 1; step < 3000; ++step) {
        char c[32];
        std::snprintf(c, sizeof c, "plume.c%02d", step);
        std::string others[] = {c, c, c, c};
        for (int k = 0; k < 4; ++k) others[k][6] = "nkbq"[k];
        if (!Exists(c)) {
            for (const std::string& other : others) EXPECT_FALSE(Exists(other)) << other;
            continue;
        }
        EXPECT_EQ(LineCount(c), rows) << c;
        for (const std::string& other : others) EXPECT_TRUE(Exists(other)) << other;
    }
}

// The plume over a material that adsorbs (a linear isotherm, a dry density): its steps iterate, and Halt
// Iteration ends the current step's iterations; the steps after it iterate again.
std::string AdsorbingPlume(std::string mrn) {
    const auto replace = [&mrn](const std::string& from, const std::string& to) {
        const std::size_t at = mrn.find(from);
        if (at != std::string::npos) mrn.replace(at, from.size(), to);
    };
    replace(" SFUNCTION      0\r\n",
            " SFUNCTION      1\r\n     1     2 +2.5000e-001 +1.5000e+000\r\n Linear\r\n"
            " +0.0000e+000 +0.0000e+000\r\n +1.0000e+000 +2.0000e-003\r\n");
    replace("     1     0     0 +1.0000e+000 +1.0000e-001 +0.0000e+000 +0.0000e+000     1",
            "     1     0     1 +1.0000e+000 +1.0000e-001 +0.0000e+000 +1.6000e+003     1");
    return mrn;
}

TEST_F(Mirren2Batch, HaltEndsTheIterationsOfTheStepOfAnAdsorbingRun) {
    const std::string plume = AdsorbingPlume(WithDays(Text(kFixtures + "/transport/dam-plume.mrn"), 3000));
    ASSERT_NE(plume.find(" SFUNCTION      1"), std::string::npos);
    std::ofstream(folder_ + "/plume.mrn", std::ios::binary) << plume;
    const RunOutcome run =
        RunPlume("click Start\nclick \"Halt Iteration\"\nclick Stop\nwait run-end\nquit\n");
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    // The step it cut short is saved: the panel says that its files are written.
    EXPECT_EQ(Count(run, "Halting iteration and writing files to complete time step..."), 1)
        << testing::PrintToString(run.lines);
    EXPECT_FALSE(Exists("plume.lkc"));
}

// The numbers of a result file's rows (after its rule of '='), in order.
std::vector<double> RowNumbers(const std::string& text) {
    std::vector<double> numbers;
    std::istringstream in(text.substr(text.find("\n=") + 1));
    std::string line;
    std::getline(in, line);  // the rule
    for (double value = 0; in >> value;) numbers.push_back(value);
    return numbers;
}

TEST_F(Mirren2Batch, ARestartAtAStepGoesOnFromTheSavedStepBeforeAsTheWholeRunDid) {
    std::ofstream(folder_ + "/plume.mrn", std::ios::binary)
        << WithDays(Text(kFixtures + "/transport/dam-plume.mrn"), 10);
    ASSERT_EQ(RunPlume(kStartAndWait).exitCode, 0);
    std::vector<std::string> whole;
    for (int step = 0; step <= 10; ++step)
        whole.push_back(Text(folder_ + (step == 0 ? std::string("/plume.cin") : Name("plume.c", step))));

    // Start Time on step 6: the step-5 file of this problem is its start, and the summed masses go on.
    const RunOutcome run = RunPlume("command 227\nselect 104 5\nclick OK\n" + std::string(kStartAndWait));
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_FALSE(Shows(run, "message:")) << testing::PrintToString(run.lines);
    bool fromStep6 = false, earlier = false;
    for (const std::string& l : run.lines) {
        fromStep6 = fromStep6 || l.rfind("    6\t1\t", 0) == 0;
        for (const char* step : {"    1\t", "    5\t"}) earlier = earlier || l.rfind(step, 0) == 0;
    }
    EXPECT_TRUE(fromStep6) << testing::PrintToString(run.lines);
    EXPECT_FALSE(earlier);
    EXPECT_EQ(Text(folder_ + "/plume.cin"), whole[0]);
    for (int step = 1; step <= 5; ++step)
        EXPECT_EQ(Text(folder_ + Name("plume.c", step)), whole[step]) << step;
    for (int step = 6; step <= 10; ++step) {
        SCOPED_TRACE(step);
        const std::vector<double> again = RowNumbers(Text(folder_ + Name("plume.c", step)));
        const std::vector<double> before = RowNumbers(whole[static_cast<std::size_t>(step)]);
        ASSERT_EQ(again.size(), before.size());
        ASSERT_FALSE(again.empty());
        for (std::size_t i = 0; i < again.size(); ++i)
            EXPECT_NEAR(again[i], before[i], 1e-5 * std::max(1.0, std::fabs(before[i]))) << i;
    }
}

TEST_F(Mirren2Batch, ACommandLineFileThatIsNotThereIsSaid) {
    const RunOutcome run = Run(folder_ + "/absent.mrn", kStartAndWait);
    EXPECT_TRUE(Shows(run, "message: Mirren SOLVE: File does not exist.\\n" + folder_ + "/absent.mrn"))
        << testing::PrintToString(run.lines);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(Count(run, "Solving..."), 0);
}

// The seepage problem of another transport problem not chosen: the problem opened before stays, with its
// own flow, and Start solves it.
TEST_F(Mirren2Batch, ACancelledSeepageChoiceLeavesTheProblemOpenedBefore) {
    Copy(folder_ + "/plume.mrn", "other.mrn");
    const RunOutcome run = RunPlume("command 222\nfile " + folder_ + "/other.mrn\n" + kStartAndWait);
    EXPECT_TRUE(Shows(run, "file: open: cancelled")) << testing::PrintToString(run.lines);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_TRUE(Exists("plume.c02"));
    EXPECT_FALSE(Exists("other.c01"));
    EXPECT_FALSE(Exists("other.cin"));
}

TEST_F(Mirren2Batch, ARunIsRefusedWhileAnotherHoldsTheLockAndAnEndedOnesLockIsTakenOver) {
    vh::RunLock other;
    ASSERT_EQ(other.Take(folder_ + "/plume.lkc"), vh::RunLockResult::Created);
    const RunOutcome run = RunPlume(kStartAndWait);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(Shows(run, "This problem is being analyzed by another Mirren SOLVE."))
        << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Solving..."), 0);
    EXPECT_FALSE(Exists("plume.cin"));

    // The lock file of a program that has ended, empty as every run leaves it, is taken over.
    other.Release();
    std::ofstream(folder_ + "/plume.lkc").close();
    const RunOutcome after = RunPlume(kStartAndWait);
    EXPECT_EQ(after.exitCode, 0) << testing::PrintToString(after.lines);
    EXPECT_FALSE(Exists("plume.lkc"));
    EXPECT_TRUE(Exists("plume.c02"));
}

// A run that fails before it saves a step (the seepage problem's velocity file gone) leaves none of the
// files it wrote.
TEST_F(Mirren2Batch, ARunFailingBeforeASavedStepLeavesNothing) {
    std::remove((folder_ + "/plume.v00").c_str());
    const RunOutcome run = RunPlume(kStartAndWait);
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run.lines);
    EXPECT_TRUE(Shows(run, "message: Mirren SOLVE: ")) << testing::PrintToString(run.lines);
    for (const char* name : {"plume.cin", "plume.c01", "plume.lkc"}) EXPECT_FALSE(Exists(name)) << name;
    EXPECT_TRUE(NamesEndingWith(".tmp").empty());
}

// No file may grow past the limit, which the first step's concentration file needs; the signal of the limit
// is ignored, so the write fails as on a full disk, and the run says so in its own words.
TEST_F(Mirren2Batch, AFullDiskFailsTheRunWithTheDisksMessage) {
    const RunOutcome run =
        RunSolver(VH_MIRREN2, folder_ + "/plume.mrn", "file " + folder_ + "/plume.wnd\n" + kStartAndWait,
                  "prlimit --fsize=2048 --");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(Shows(run, "Cannot write to disk.")) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "Done."), 0);
    EXPECT_FALSE(Exists("plume.lkc"));
}

// The plume's two particles tracked on the square's flow along x: the initial state and both saved
// steps' particle and property files, the particles counted inside the flow system on the panel.
TEST_F(Mirren2Batch, ParticleTrackingWritesTheParticleFilesOfEverySavedStep) {
    std::string mrn = Text(folder_ + "/plume.mrn");
    const std::string analysis = "     0     1 +9.8070e+000";
    ASSERT_NE(mrn.find(analysis), std::string::npos);
    mrn.replace(mrn.find(analysis), analysis.size(), "     2     1 +9.8070e+000");
    std::ofstream(folder_ + "/plume.mrn", std::ios::binary) << mrn;
    const RunOutcome run = RunPlume(kStartAndWait);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_FALSE(Shows(run, "message:")) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "    1\t\t2\t\t0"), 1) << testing::PrintToString(run.lines);
    EXPECT_EQ(Count(run, "    2\t\t2\t\t0"), 1) << testing::PrintToString(run.lines);
    for (const char* name : {"plume.pin", "plume.p01", "plume.a01", "plume.p02", "plume.a02"})
        EXPECT_TRUE(Exists(name)) << name;
    for (const char* name : {"plume.cin", "plume.c01", "plume.lkc"}) EXPECT_FALSE(Exists(name)) << name;
    EXPECT_NE(Text(folder_ + "/plume.p02").find("2 = Step #, Elapsed time, # of Particles"),
              std::string::npos);
}

// A tracking run taken up again at step 6 goes on from where the step-5 particle file left each particle:
// the later steps' paths end where the whole run's did, as far as the file's digits carry the start.
TEST_F(Mirren2Batch, ATrackingRunTakenUpAtAStepGoesOnFromTheParticlesOfTheStepBefore) {
    std::string mrn = WithDays(Text(folder_ + "/plume.mrn"), 10);
    const std::string analysis = "     0     1 +9.8070e+000";
    ASSERT_NE(mrn.find(analysis), std::string::npos);
    mrn.replace(mrn.find(analysis), analysis.size(), "     2     1 +9.8070e+000");
    std::ofstream(folder_ + "/plume.mrn", std::ios::binary) << mrn;
    ASSERT_EQ(RunPlume(kStartAndWait).exitCode, 0);
    std::vector<std::vector<double>> whole;
    for (int step = 6; step <= 10; ++step) whole.push_back(RowNumbers(Text(folder_ + Name("plume.p", step))));

    const RunOutcome run = RunPlume("command 227\nselect 104 5\nclick OK\n" + std::string(kStartAndWait));
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    EXPECT_FALSE(Shows(run, "message:")) << testing::PrintToString(run.lines);
    EXPECT_FALSE(Shows(run, "    1\t\t")) << testing::PrintToString(run.lines);
    for (int step = 6; step <= 10; ++step) {
        SCOPED_TRACE(step);
        const std::vector<double> again = RowNumbers(Text(folder_ + Name("plume.p", step)));
        const std::vector<double>& before = whole[static_cast<std::size_t>(step - 6)];
        ASSERT_FALSE(before.empty());
        // The last point of each particle's path: its place, element and time.
        const auto lastRow = [](const std::vector<double>& numbers, int particle) {
            std::vector<double> row;
            for (std::size_t i = 0; i + 9 <= numbers.size(); i += 9)
                if (numbers[i] == particle && numbers[i + 1] == numbers[i + 2])
                    row.assign(numbers.begin() + static_cast<long>(i),
                               numbers.begin() + static_cast<long>(i + 9));
            return row;
        };
        for (int particle = 1; particle <= 2; ++particle) {
            const std::vector<double> a = lastRow(again, particle), b = lastRow(before, particle);
            ASSERT_EQ(a.size(), 9u) << particle;
            ASSERT_EQ(b.size(), 9u) << particle;
            EXPECT_NEAR(a[3], b[3], 1e-3) << particle;         // x
            EXPECT_NEAR(a[4], b[4], 1e-3) << particle;         // y
            EXPECT_EQ(a[5], b[5]) << particle;                 // element
            EXPECT_NEAR(a[6], b[6], 1e-3 * b[6]) << particle;  // time
        }
    }
}

}  // namespace
