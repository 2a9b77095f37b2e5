// The run's fitted functions, their values over the steps, and the evaluations the solution reads.
#include <gtest/gtest.h>

#include <vector>

#include "numerics/function_spline.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_property_functions.h"
#include "tests/stress/solve/stress_solve_test_support.h"

namespace vh::stress::test {

namespace {

// Builds a curve from its points, with slopes left at 0 until a spline is fitted. The list must
// not be empty, because endX is taken from its last point.
StressSolverFunction Function(std::vector<std::pair<float, float>> xy, int kind = 0, int cycle = 0) {
    StressSolverFunction f;
    for (const auto& [x, y] : xy) f.points.push_back({x, y, 0.0f});
    f.pointCount = static_cast<int>(f.points.size());
    f.boundaryKind = kind;
    f.cycle = cycle;
    f.endX = f.points.back().x;
    return f;
}

// One triangle of material 1, steps ending at 1, 2 and 3.
void OneElement(StressProblem& p) {
    p.analysisType = 1;
    p.materials.resize(1);
    p.materials[0].model = kLinearElastic;
    p.materials[0].p[0] = 1e4f;
    p.materials[0].q[0] = 0.3f;
    p.nodes.resize(3);
    StressSolverElement e;
    e.nodes[0] = 1;
    e.nodes[1] = 2;
    e.nodes[2] = 3;
    e.material = 1;
    e.integrationOrder = 3;
    p.elements.push_back(e);
    // The middle value is the elapsed time at which the step ends.
    p.timeSteps = {{1, 1, 1}, {1, 2, 1}, {1, 3, 1}};
}

// Sets up a force, a cyclic displacement and a spring together, then sets them up again to show
// that the result does not drift.
TEST(StressPropertyFunctionsTest, PreparesTheRunsCurvesAndStepValues) {
    StressTestRun run;
    OneElement(run.problem);
    run.problem.boundaryFunctions = {Function({{0, 0}, {3, 15}}, kNodalXForce),
                                     Function({{0, 0}, {5, 3}, {10, 1}}, kNodalYDisplacement, 1),
                                     Function({{0, 100}, {1, 10}, {2, 1000}}, kNodalXSpring)};
    StressEquationLayout layout;
    IndexGaussPoints(run.problem, layout);
    ASSERT_EQ(PrepareStressProblem(run.job, layout), 1);
    EXPECT_FLOAT_EQ(run.run.gaussElasticValues[6], 1e4f);
    EXPECT_FLOAT_EQ(run.run.gaussElasticValues[7], 0.3f);

    // The line climbs 15 over a time of 3, so each unit step adds 5 and the values run 5, 10, 15.
    const auto& force = run.run.stepFunctionValues[0].steps;
    ASSERT_EQ(force.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(force[i].increment, 5.0f, 1e-5f);
        EXPECT_NEAR(force[i].value, 5.0f * (i + 1), 1e-5f);
    }
    // The spring curve is not tabulated over the time steps, so its list stays empty.
    EXPECT_TRUE(run.run.stepFunctionValues[2].steps.empty());

    float at25 = 0, at5 = 0;
    // Function numbers count from 1, so 2 is the displacement curve. Its cycle flag is set and it
    // ends at 10, so 25 wraps twice to 5.
    ASSERT_EQ(EvaluateTableFunction(run.job, run.run.boundaryFunctions, 2, 25.0f, at25), 1);
    ASSERT_EQ(EvaluateTableFunction(run.job, run.run.boundaryFunctions, 2, 5.0f, at5), 1);
    EXPECT_FLOAT_EQ(at25, at5);

    // The spring is fitted in log10 on the run's copy: a second set-up fits the same curve.
    const auto& spring = run.run.boundaryFunctions[2].points;
    EXPECT_FLOAT_EQ(spring[0].y, 2.0f);
    EXPECT_FLOAT_EQ(spring[1].y, 1.0f);
    EXPECT_FLOAT_EQ(spring[2].y, 3.0f);
    // The problem keeps its 100. Had the logarithm replaced it, the second set-up would fit
    // log10(2), about 0.3, in place of 2.
    EXPECT_FLOAT_EQ(run.problem.boundaryFunctions[2].points[0].y, 100.0f);
    // This must be a copy: spring refers to the run's own table, which the next set-up fills
    // again.
    const std::vector<SolverFunctionPoint> first = spring;
    ASSERT_EQ(PrepareStressProblem(run.job, layout), 1);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(run.run.boundaryFunctions[2].points[i].y, first[i].y);
        EXPECT_EQ(run.run.boundaryFunctions[2].points[i].slope, first[i].slope);
    }

    float value = 7;
    // Function number 0 is refused with a message. It is the only message in the list, so neither
    // set-up reported anything.
    EXPECT_EQ(EvaluateTableFunction(run.job, run.run.boundaryFunctions, 0, 4.0f, value), 0);
    EXPECT_EQ(run.MessageIds(), std::vector<int>{kMsgFunctionNumberNotPositive});
}

TEST(StressPropertyFunctionsTest, SecantSlopes) {
    StressTestRun run;
    std::vector<StressSolverFunction> table = {Function({{0, 0.5f}, {100, 0.4f}, {200, 0.2f}}),
                                               Function({{0, 0}, {100, 50}, {200, 300}})};
    for (StressSolverFunction& f : table) {
        // These tables do not pass through PrepareStressProblem, so their slopes have to be fitted
        // here before a secant is taken.
        ASSERT_EQ(vh::numerics::Weighted_Spline(f.points.data(), 3, 1.5f), 1);
    }
    float slope = 0;
    ASSERT_EQ(GetFunctionSecantSlope(run.job, table, 2, 100.0f, 100.5f, slope), 1);
    // Over so short a chord, 100 to 100.5, the secant matches the tangent at its middle, 100.25.
    EXPECT_FLOAT_EQ(slope,
                    vh::numerics::EvaluateFunctionSplineDerivative(table[1].points.data(), 3, 100.25f));
    // Beyond the last point the chord follows the end tangent.
    ASSERT_EQ(GetFunctionSecantSlope(run.job, table, 2, 300.0f, 200.0f, slope), 1);
    // The ends are given in falling order, 300 then 200, and the slope still comes out as that of
    // the last point.
    EXPECT_FLOAT_EQ(slope, table[1].points[2].slope);
    // A falling curve's chord is held at the least slope.
    ASSERT_EQ(GetFunctionSecantSlope(run.job, table, 1, 50.0f, 150.0f, slope), 1);
    // The first curve drops from 0.5 to 0.2, so its true chord is negative. The tiny positive
    // floor replaces it, and no message is sent.
    EXPECT_EQ(slope, 1e-25f);
    EXPECT_TRUE(run.channel.messages.empty());
}

TEST(StressPropertyFunctionsTest, PorePressureParameters) {
    StressTestRun run;
    OneElement(run.problem);
    run.problem.materials[0].bFunction = 1;
    run.problem.materials[0].aFunction = 1;
    run.problem.bFunctions = {Function({{0, 1.3f}, {10, 1.3f}})};
    run.problem.aFunctions = {Function({{0, 1.0f / 3}, {10, 1.0f / 3 + 1.0f}})};
    StressEquationLayout layout;
    IndexGaussPoints(run.problem, layout);
    ASSERT_EQ(PrepareStressProblem(run.job, layout), 1);
    float a = -1, b = -1;
    ASSERT_EQ(EvaluatePorePressureParameters(run.job, a, b, 5.0f, 10.0f, 0), 1);
    // The curve gives 1.3 throughout, so b has been held at 1.
    EXPECT_FLOAT_EQ(b, 1.0f);
    // The A curve is about 0.833 at 5 and 4/3 at 10. The result is neither, so a is derived from A
    // and is not A itself.
    EXPECT_NEAR(a, 0.70710678f, 1e-5f);

    // A B function without points generates no pore pressure.
    run.run.bFunctions[0].points.clear();
    ASSERT_EQ(EvaluatePorePressureParameters(run.job, a, b, 5.0f, 10.0f, 0), 1);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(run.MessageIds(), std::vector<int>{kMsgInvalidBFunction});
}

}  // namespace

}  // namespace vh::stress::test
