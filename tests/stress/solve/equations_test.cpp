// The equations of a stress problem and the unit system its unit weight of water names.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "stress/solve/stress_equations.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_unit_system.h"
#include "tests/stress/solve/stress_solve_test_support.h"

namespace vh::stress::test {

namespace {

TEST(StressEquationsTest, NumbersNodeByNodeFieldByField) {
    StressTestRun run;
    run.problem.nodes.resize(10);
    run.problem.analysisType = 1;
    EXPECT_EQ(NumberStressEquations(run.job), 20);
    EXPECT_EQ(run.run.numbering.nodes[1].equation[0], 2);
    // Slot 2 holds the rotation, and -1 marks a node without one.
    EXPECT_EQ(run.run.numbering.nodes[1].equation[2], -1);
    // Eight node slots of two unknowns each, whatever nodes the elements use.
    EXPECT_EQ(run.run.elementMatrixOrder, 16);

    run.problem.nodes[2].rotationUnknown = 1;
    // Numbering starts afresh on every call, so one added rotation gives 21. Node 3 takes 4, 5 and
    // 6, which pushes node 4 on from 6 to 7.
    EXPECT_EQ(NumberStressEquations(run.job), 21);
    const auto& node3 = run.run.numbering.nodes[2];
    EXPECT_EQ(node3.equation[0], 4);
    EXPECT_EQ(node3.equation[1], 5);
    EXPECT_EQ(node3.equation[2], 6);
    EXPECT_EQ(run.run.numbering.nodes[3].equation[0], 7);

    run.problem.nodes[2].rotationUnknown = 0;
    run.problem.analysisType = 4;
    EXPECT_EQ(NumberStressEquations(run.job), 30);
    // The third unknown of type 4 goes in slot 3, since slot 2 stays reserved for the rotation.
    // That is why a node has 4 slots but 3 unknowns, and node 2 holds 3, 4 and 5.
    EXPECT_EQ(run.run.numbering.nodes[1].equation[3], 5);
    EXPECT_EQ(run.run.dofsPerNode, 3);
    EXPECT_EQ(run.run.equationSlotsPerNode, 4);
    EXPECT_EQ(run.run.elementMatrixOrder, 24);

    run.problem.analysisType = 2;
    EXPECT_EQ(NumberStressEquations(run.job), 0);
    EXPECT_EQ(run.MessageIds(), std::vector<int>{kMsgInvalidProblemType});
}

TEST(StressEquationsTest, MemberAngles) {
    StressProblem p;
    p.nodes.resize(5);
    p.nodes[1].x = -3.0f;
    p.nodes[1].y = 1e-6f;
    p.nodes[2].x = 1e-6f;
    p.nodes[2].y = 2.0f;
    p.nodes[3].x = 1.0f;
    p.nodes[3].y = 1.0f;
    // A member pointing along negative x gives -pi even with a tiny positive y, where a plain
    // atan2 would give about +pi.
    EXPECT_FLOAT_EQ(GetMemberAngle(p, 1, 2), static_cast<float>(-std::numbers::pi));
    EXPECT_FLOAT_EQ(GetMemberAngle(p, 1, 3), static_cast<float>(std::numbers::pi / 2));
    EXPECT_FLOAT_EQ(GetMemberAngle(p, 1, 4), static_cast<float>(std::numbers::pi / 4));
    // Node 5 coincides with node 1, and a member of no length gets angle 0.
    EXPECT_FLOAT_EQ(GetMemberAngle(p, 1, 5), 0.0f);
}

TEST(StressEquationsTest, ResetKeepsTheProblemOnlyAtTheEndOfARun) {
    StressTestRun run;
    run.problem.dataFilePath = "a.stv";
    run.problem.nodes.resize(3);
    run.run.startStep = 2;
    run.run.equationCount = 6;
    ResetStressSolverState(run.job, StressReset::Run);
    EXPECT_EQ(run.problem.nodes.size(), 3u);
    EXPECT_EQ(run.run.equationCount, 0);
    // The current step goes back to the start step, which this reset keeps at 2; only the last
    // reset below is checked to return it to 1.
    EXPECT_EQ(run.run.currentStep, 2);
    ResetStressSolverState(run.job, StressReset::Reload);
    EXPECT_TRUE(run.problem.nodes.empty());
    EXPECT_EQ(run.problem.dataFilePath, "a.stv");
    ResetStressSolverState(run.job, StressReset::Problem);
    EXPECT_TRUE(run.problem.dataFilePath.empty());
    EXPECT_EQ(run.run.startStep, 1);
}

TEST(StressUnitSystemTest, TheNearestNominalWeightWithinAFifth) {
    const struct {
        float weight;
        int system;
    } cases[] = {
        {9.807f, 5}, {62.4f, 6}, {9.81e-6f, 8}, {1.0f, 10},    {0.00981f, 0},
        {0.8f, 0},   {1.2f, 0},  {0.0312f, 9},  {0.03611f, 7}, {1000.0f, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindStressUnitSystem(c.weight), c.system) << c.weight;
    }
    EXPECT_FLOAT_EQ(GetStressUnitScale(9), 0.01045f);
    EXPECT_FLOAT_EQ(GetStressUnitScale(5), 1.0f);
}

}  // namespace

}  // namespace vh::stress::test
