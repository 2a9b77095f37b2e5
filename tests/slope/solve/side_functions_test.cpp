/*
 * Checks EvaluateSideFunction for the side function types 1 to 9 at points where the value can be
 * worked out by hand. A SideCase holds the problem, the trial surface and one slice; its
 * constructor sets the type and the side points, and At places the slice and evaluates. Types 1 to
 * 8 are compared with a table of values. Type 9 is compared with its fitted formulas on two
 * slopes, then only for being finite and not negative on almost level ground.
 */
#include "slope/solve/side_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "testsupport/slope_test_problem.h"

namespace vh::slope {
namespace {

constexpr float kPi = 3.1415927f;

// A slope from (0, 10) to (20, 0) and a surface between those two points, with a slice of width 2 whose
// right side lies at `right`.
struct SideCase {
    SlopeSolverProblem p = test::MakeProblem({{{-20, 10}, {0, 10}, {20, 0}, {40, 0}}}, 20, 10);
    TrialSurface surface;
    SliceState slice;
    SideCase(int type, std::initializer_list<Point2> points) {
        p.sideFunction = type;
        int k = 0;
        // Fills the slots from the first on, in the order given; slots beyond the list keep the
        // values MakeProblem left there.
        for (const Point2& point : points) p.sidePoints[static_cast<std::size_t>(k++)] = point;
        surface.leftEnd = {0, 10};
        surface.rightEnd = {20, 0};
        surface.centre = {10, 30};
        surface.radius = 25;
        slice.width = 2;
        slice.alpha = 0.3f;
    }
    // Moves the slice and keeps its three x values consistent with the width of 2: a right side at
    // 13 gives a left side at 11 and a middle at 12.
    float At(float right) {
        slice.right = right;
        slice.left = right - slice.width;
        slice.mid = right - 0.5f * slice.width;
        return EvaluateSideFunction(p, surface, slice);
    }
};

TEST(SideFunctions, GiveTheirValuesAtTabulatedPoints) {
    struct Case {
        const char* what;
        int type;
        // An initializer_list does not own its elements. Written in place inside the braces of
        // `cases`, their arrays live as long as `cases` does.
        std::initializer_list<Point2> points;
        float right;
        float expected;
    };
    // Types 2 to 5 work on the position as a fraction of the 20 units between the ends. For the
    // trapezoid, 2.5 / 20 = 0.125 is halfway up the rise to 0.25, hence 0.5. At 24 the fraction is
    // 1.2 and the last segment, falling by 4 per unit, is extended: -4 x 0.2 = -0.8.
    const Case cases[] = {
        {"1 constant", 1, {}, 7, 1},
        {"2 half-sine at the left end", 2, {}, 0, 0},
        {"2 half-sine at the middle", 2, {}, 10, 1},
        {"2 half-sine at the right end", 2, {}, 20, 0},
        {"3 clipped sine at a quarter", 3, {{0, 0.2f}, {1, 0.6f}}, 5, 0.3f + 0.7f * std::sin(kPi / 4)},
        {"3 clipped sine at the middle", 3, {{0, 0.2f}, {1, 0.6f}}, 10, 1},
        {"4 trapezoid on its rise", 4, {{0, 0}, {0.25f, 1}, {0.75f, 1}, {1, 0}}, 2.5f, 0.5f},
        {"4 trapezoid on its top", 4, {{0, 0}, {0.25f, 1}, {0.75f, 1}, {1, 0}}, 10, 1},
        {"4 trapezoid beyond its last point", 4, {{0, 0}, {0.25f, 1}, {0.75f, 1}, {1, 0}}, 24, -0.8f},
        {"5 three points, between the first two", 5, {{0.001f, 0}, {0.5f, 1}, {1, 0.5f}}, 5, 0.4989980f},
        {"5 three points, beyond the third", 5, {{0.001f, 0}, {0.5f, 1}, {1, 0.5f}}, 24, 0.3f},
        {"6 the chord's slope", 6, {}, 13, 0.5f},
        {"7 the ground's slope across the slice", 7, {}, 13, 0.5f},
        {"8 Lowe-Karafiath: the mean of the ground's and the base's slopes",
         8,
         {},
         13,
         0.5f * (0.5f + std::tan(0.3f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SideCase s(c.type, c.points);
        EXPECT_NEAR(s.At(c.right), c.expected, 1e-5f);
    }
}

TEST(SideFunctions, TheFiniteElementFunctionFollowsItsFittedBranches) {
    // The fitted formulas take theta in degrees, while std::atan returns radians.
    const float deg = 57.29578f;
    struct Case {
        const char* what;
        Point2 crest, toe;
        float centreY, radius, right;
        float expected;
    };
    // theta = atan(10 / 20): P = 2 cot theta = 4, M = -0.5 (0.0393 theta - 0.0242)^4,
    // A = (0.0137 theta - 0.0366) exp((D - 1)(-0.661 tan theta - 0.1508)), D = (r - (yc - 10)) / 10.
    const float theta = std::atan(0.5f) * deg;
    // With these numbers D = 0.5, A is about 0.416 and M about -0.541.
    const float d1 = (25 - (30 - 10)) / 10.0f;
    const float a1 = (0.0137f * theta - 0.0366f) * std::exp((d1 - 1) * (-0.661f * 0.5f - 0.1508f));
    const float m1 = -0.5f * std::pow(0.0393f * theta - 0.0242f, 4.0f);
    // A vertical face: the steep branch away from the crest end, D = 0.5 < 1.18.
    const float aSteep = 14.6084f * std::exp(-2.5852f * 0.5f);
    // Both cases raise 0.4 to a power: 14 lies 4 beyond the middle of the slope at x = 10, and 4
    // lies 4 beyond the vertical face at x = 0, with a drop of 10 in both.
    const Case cases[] = {
        {"a 26.6-degree slope", {0, 10}, {20, 0}, 30, 25, 14, a1 * std::exp(m1 * std::pow(0.4f, 4.0f))},
        {"a vertical face", {0, 10}, {0, 0}, 30, 25, 4, aSteep * std::exp(-2.0f * std::pow(0.4f, 1.3f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SideCase s(9, {c.crest, c.toe});
        s.surface.centre.y = c.centreY;
        s.surface.radius = c.radius;
        // The tolerance is relative because the expected values differ in size, about 0.41 and
        // 2.18.
        EXPECT_NEAR(s.At(c.right), c.expected, 1e-4f * c.expected);
    }
}

TEST(SideFunctions, TheFiniteElementFunctionStaysRealAndNotNegativeOnNearlyFlatGround) {
    // 0.3 and 1.7 degrees: below 0.616 the fitted term would be a fractional power of a negative number,
    // below 2.67 its factor A negative.
    for (float drop : {0.1f, 0.6f}) {
        SCOPED_TRACE(drop);
        SideCase s(9, {{0, drop}, {20, 0}});
        // The right sides cover a point near the crest, the middle of the slope and the toe.
        for (float right : {2.0f, 10.0f, 20.0f}) {
            const float f = s.At(right);
            EXPECT_TRUE(std::isfinite(f));
            EXPECT_GE(f, 0);
        }
    }
}

}  // namespace
}  // namespace vh::slope
