#pragma once
// The plume of the transport fixtures over a 10 m square whose flow the real Wendal2 solves first, in a
// folder of the test's own, and Mirren2 run on it as a batch step.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "testsupport/seepage_test_problem.h"
#include "testsupport/solver_batch.h"

namespace mirren2_test {

using vh::test::RunOutcome;

inline const std::string kFixtures = std::string(VH_FIXTURES);

inline std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The transport problem's time table: `steps` days, each saved.
inline std::string WithDays(std::string mrn, int steps) {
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

    // A step file's name in the folder: "/plume.c05".
    static std::string Name(const char* stem, int step) {
        char name[64];
        std::snprintf(name, sizeof name, "/%s%02d", stem, step);
        return name;
    }

    static constexpr const char* kStartAndWait = "click Start\nwait run-end\nquit\n";
};

}  // namespace mirren2_test
