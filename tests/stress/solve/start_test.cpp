// The run's start without a window: a problem read from its data file is numbered, laid out and prepared,
// and the outputs the run writes again are gone before it begins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/stress_solve_test_support.h"

namespace vh::stress::test {

TEST(StressStartTest, APreparedRunHasItsEquationsPointsAndNoStaleOutputs) {
    StressTestRun t;
    ASSERT_EQ(t.Read(StressFixtureText("define/every_section.stv")), 1) << t.channel.messages.size();
    const std::string base = t.folder + "/problem.";
    for (const char* name : {"d01", "s03", "din"}) std::ofstream(base + name) << "old\r\n";
    StressEquationLayout layout;
    ASSERT_EQ(PrepareStressStart(t.job, layout), 1);
    EXPECT_GT(t.run.equationCount, 0);
    EXPECT_EQ(t.run.equationCodes.size(), static_cast<std::size_t>(t.run.equationCount));
    EXPECT_EQ(t.run.totalDisplacement.size(), static_cast<std::size_t>(t.run.equationCount));
    EXPECT_EQ(t.run.points.PointCount(), layout.gaussPointCount);
    EXPECT_FALSE(std::filesystem::exists(base + "d01"));
    EXPECT_FALSE(std::filesystem::exists(base + "s03"));
    EXPECT_TRUE(std::filesystem::exists(base + "din"));
    EXPECT_TRUE(t.channel.messages.empty());
}

TEST(StressStartTest, AnAnalysisTheSolverHasNoUnknownsForIsRefused) {
    StressTestRun t;
    ASSERT_EQ(t.Read(StressFixtureText("define/every_section.stv")), 1);
    t.problem.analysisType = 2;
    StressEquationLayout layout;
    EXPECT_EQ(PrepareStressStart(t.job, layout), 0);
    EXPECT_EQ(t.MessageIds(), std::vector<int>{kMsgInvalidProblemType});
}

TEST(StressStartTest, ALoadOrConsolidationAnalysisWithoutAStepIsRefusedAndNothingIsWritten) {
    // A step-by-step analysis of no step would solve nothing and say it was done; an in-situ one solves its
    // one state whatever the table holds.
    const struct {
        int type;
        int result;
    } cases[] = {{1, 0}, {4, 0}, {3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        StressTestRun t;
        ASSERT_EQ(t.Read(StressFixtureText("define/every_section.stv")), 1);
        t.problem.analysisType = c.type;
        t.problem.timeSteps.clear();
        StressEquationLayout layout;
        EXPECT_EQ(PrepareStressStart(t.job, layout), c.result);
        if (c.result == 0) EXPECT_EQ(t.MessageIds(), std::vector<int>{kMsgNoTimeStep});
    }
}

}  // namespace vh::stress::test
