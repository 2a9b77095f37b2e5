#include "slope/solve/porepressure/grid_interpolation.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/slope/solve/solve_test_support.h"

namespace vh::slope {
namespace {

using test::MessageLog;

SlopeSolverProblem WithGrid(const std::vector<GridValuePoint>& points) {
    SlopeSolverProblem problem;
    problem.gridValues = points;
    problem.gridOfValues = true;
    return problem;
}

float Linear(float x, float y) {
    return 3.0f + 2.0f * x - 0.5f * y;
}

// The drift terms carry any linear field through the kernel untouched: at the points, between them and
// beyond them. The system's drift block is zero, so only a pivoting symmetric factorisation solves it.
TEST(GridInterpolation, ReproducesLinearFieldsEverywhere) {
    const std::vector<std::vector<Point2>> layouts = {
        {{0, 0}, {10, 0}, {0, 10}, {10, 10}},
        {{12, 3}, {15.5f, 8}, {20, 4}, {13, 14}, {18, 11}, {25, 9}, {16, 6}},
        {{100, 50}, {140, 52}, {180, 48}, {105, 60}, {150, 70}},
    };
    for (const auto& layout : layouts) {
        std::vector<GridValuePoint> points;
        for (const Point2& p : layout) points.push_back({p.x, p.y, Linear(p.x, p.y)});
        SlopeSolverProblem problem = WithGrid(points);
        MessageLog log;
        ASSERT_EQ(SetUpGridInterpolation(problem, log), 1);
        EXPECT_TRUE(log.shown.empty());
        ASSERT_TRUE(problem.gridInterpolation.ready);
        for (const Point2& p : layout) {
            for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {1.5f, -2.0f}, {-7.0f, 4.0f}}) {
                const float x = p.x + dx, y = p.y + dy;
                EXPECT_NEAR(GridInterpolatedValueAt(problem.gridInterpolation, x, y), Linear(x, y),
                            1e-4 * (1 + std::abs(Linear(x, y))))
                    << x << ", " << y;
            }
        }
    }
}

TEST(GridInterpolation, PassesThroughItsPointsAndAConstantStaysConstant) {
    const std::vector<GridValuePoint> points = {{0, 0, 4}, {10, 0, 7}, {5, 8, -2}, {2, 3, 1}, {9, 9, 3}};
    SlopeSolverProblem problem = WithGrid(points);
    MessageLog log;
    ASSERT_EQ(SetUpGridInterpolation(problem, log), 1);
    for (const GridValuePoint& p : points)
        EXPECT_NEAR(GridInterpolatedValueAt(problem.gridInterpolation, p.x, p.y), p.value, 1e-4);

    SlopeSolverProblem flat = WithGrid({{0, 0, 6}, {4, 0, 6}, {0, 3, 6}, {4, 3, 6}});
    ASSERT_EQ(SetUpGridInterpolation(flat, log), 1);
    EXPECT_NEAR(GridInterpolatedValueAt(flat.gridInterpolation, 2.2f, 1.1f), 6, 1e-5);
    EXPECT_NEAR(GridInterpolatedValueAt(flat.gridInterpolation, -5, 9), 6, 1e-5);
}

// Points that span nothing leave the nearest-point rule to the slice analysis without a word; points that
// give a singular system (two at one place, all on one line) say so and leave no weights behind.
TEST(GridInterpolation, ASingularGridIsToldAndLeavesNoInterpolant) {
    struct Case {
        const char* name;
        std::vector<GridValuePoint> points;
        bool told;
    };
    const Case cases[] = {
        {"no points", {}, false},
        {"one point", {{3, 4, 5}}, false},
        {"one place twice", {{3, 4, 5}, {3, 4, 6}}, false},
        {"two points", {{0, 0, 1}, {4, 2, 3}}, true},
        {"a point twice", {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {10, 0, 2}}, true},
        {"on one line", {{0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {5, 5, 4}}, true},
        {"along x", {{0, 2, 1}, {1, 2, 2}, {3, 2, 3}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlopeSolverProblem problem = WithGrid(c.points);
        MessageLog log;
        EXPECT_EQ(SetUpGridInterpolation(problem, log), 1);
        EXPECT_FALSE(problem.gridInterpolation.ready);
        EXPECT_TRUE(problem.gridInterpolation.solution.empty());
        ASSERT_EQ(log.shown.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(log.shown[0].stringId, 1890);
        }
    }
}

}  // namespace
}  // namespace vh::slope
