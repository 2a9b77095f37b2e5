// Mirren2 run as a batch step: a script answers the seepage file's question, presses Start (Stop), waits
// for the end of the run and quits; the exit code, the panel lines, the result files and the lock file are
// checked. The flow is the real Wendal2's, solved first beside the transport problem.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/seepage_test_problem.h"
#include "testsupport/solver_batch.h"

namespace {

using vh::test::RunOutcome;

const std::string kFixtures = std::string(VH_FIXTURES);

std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The transport problem's time table: `steps` days, each saved.
std::string WithDays(std::string mrn, int steps) {
    const std::size_t begin = mrn.find(" CTIME");
    const std::size_t end = mrn.find(" MATERIAL");
    char line[128];
    std::snprintf(line, sizeof line,
                  " CTIME      %5d +0.0000e+000 +1.0000e+000 +0.0000e+000 +1.0000e+000     0     1     1\r\n",
                  steps);
    std::string table = line;
    for (int s = 1; s <= steps; ++s) {
        std::snprintf(line, sizeof line, "%6d +8.6400e+004 %+.4e     1\r\n", s, 86400.0 * s);
        std::string row = line;
        // Three-digit exponents, as the data file holds them.
        const std::size_t e = row.rfind('e');
        row.insert(e + 2, "0");
        table += row;
    }
    return mrn.replace(begin, end - begin, table);
}

class Mirren2Batch : public vh::test::SolverBatch {
  protected:
    // The plume of the fixture over a 10 m square whose water flows along x from a head of 11 to 10:
    // Wendal2 solves the flow beside it first.
    void SetUp() override {
        vh::test::SolverBatch::SetUp();
        TestProblem square = RectangleProblem(10, 10, 10.0f, 10.0f);
        for (int j = 0; j <= 10; ++j) {
            TestNode& in = square.nodes[static_cast<std::size_t>(RectangleNode(10, 0, j) - 1)];
            in.boundaryType = 1;
            in.boundaryValue = 11;
            TestNode& out = square.nodes[static_cast<std::size_t>(RectangleNode(10, 10, j) - 1)];
            out.boundaryType = 1;
            out.boundaryValue = 10;
        }
        square.conductivityFunctions = {ConstantFunction(1e-5f)};
        square.waterContentFunctions = {ConstantFunction(0.3f)};
        square.materialWaterContent = 1;
        ASSERT_TRUE(WriteTextFile(folder_ + "/plume.wnd", square.DataFileText()));
        const RunOutcome flow = RunSolver(VH_WENDAL2, folder_ + "/plume.wnd", kStartAndWait);
        ASSERT_EQ(flow.exitCode, 0) << testing::PrintToString(flow.lines);
        ASSERT_TRUE(Exists("plume.h00") && Exists("plume.v00") && Exists("plume.m00"));
        std::ofstream(folder_ + "/plume.mrn", std::ios::binary)
            << Text(kFixtures + "/transport/dam-plume.mrn");
    }

    RunOutcome Run(const std::string& dataFile, const std::string& script) {
        return RunSolver(VH_MIRREN2, dataFile, script);
    }
    // Answers the seepage file's question with the square's flow, then the script.
    RunOutcome RunPlume(const std::string& script) {
        return Run(folder_ + "/plume.mrn", "file " + folder_ + "/plume.wnd\n" + script);
    }

    static constexpr const char* kStartAndWait = "click Start\nwait run-end\nquit\n";
};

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

}  // namespace
