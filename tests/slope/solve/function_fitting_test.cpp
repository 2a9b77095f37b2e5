/*
 * Checks slope fitting on strength functions held in a problem: the fit writes a slope into the
 * points in place, returns 1 on success, and on failure returns 0 and reports through the message
 * log. One test reads the fitted points back, the other compares the logged message ids.
 */
#include "slope/solve/porepressure/function_fitting.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/slope/solve/solve_test_support.h"

namespace vh::slope {
namespace {

using test::MessageLog;

StrengthFunction Function(std::vector<FunctionPoint> points, float fitWeight = 0, float exponent = 1) {
    StrengthFunction f;
    // The count is read before the vector is moved from below; taken afterwards it would no longer
    // be reliable.
    f.pointCount = static_cast<int>(points.size());
    f.fitWeight = fitWeight;
    f.exponent = exponent;
    f.points = std::move(points);
    return f;
}

TEST(FitSlopeFunctions, FitsTheSlopesOfEveryFunctionAndKeepsItsPoints) {
    SlopeSolverProblem problem;
    problem.shearNormalFunctions.push_back(Function({{0, 0}, {100, 50}, {200, 80}, {400, 120}}));
    problem.shearNormalFunctions.push_back(
        Function({{0, 0}, {100, 60}, {200, 90}, {300, 140}, {400, 150}}, 1));
    // The values fall from 1 at -90 to 0.8 at 0, a chord of about -0.0022 per unit of x, so the
    // first slope must come out negative.
    problem.anisotropicFunctions.push_back(Function({{-90, 1}, {0, 0.8f}, {90, 1}}));
    MessageLog log;
    ASSERT_EQ(FitSlopeFunctions(problem, log), 1);
    EXPECT_TRUE(log.shown.empty());
    EXPECT_GT(problem.shearNormalFunctions[0].points[0].slope, 0);
    EXPECT_FLOAT_EQ(problem.shearNormalFunctions[0].points[1].y, 50);
    EXPECT_GT(problem.shearNormalFunctions[1].points[0].slope, 0);
    EXPECT_FLOAT_EQ(problem.shearNormalFunctions[1].points[3].y, 140);  // smoothed copy, points kept
    EXPECT_LT(problem.anisotropicFunctions[0].points[0].slope, 0);
}

TEST(FitSlopeFunctions, AFunctionThatCannotBeFittedIsToldByItsKind) {
    struct Case {
        const char* name;
        bool anisotropic;
        StrengthFunction function;
        std::vector<int> shown;
    };
    // The first case repeats x = 100, leaving an interval of zero width; the second has no
    // interval at all.
    const Case cases[] = {
        {"x not increasing", false, Function({{0, 0}, {100, 50}, {100, 60}}), {1654, 1652}},
        {"a single point", true, Function({{0, 1}}), {1654, 1653}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlopeSolverProblem problem;
        (c.anisotropic ? problem.anisotropicFunctions : problem.shearNormalFunctions).push_back(c.function);
        MessageLog log;
        EXPECT_EQ(FitSlopeFunctions(problem, log), 0);
        std::vector<int> ids;
        for (const auto& shown : log.shown) ids.push_back(shown.stringId);
        // Comparing whole vectors fixes the order and number of messages too: 1654 first, then the
        // id that differs between the cases.
        EXPECT_EQ(ids, c.shown);
    }
}

}  // namespace
}  // namespace vh::slope
