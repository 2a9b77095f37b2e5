/*
 * Checks a cubic curve through function points from slope fit to evaluation, then the optional
 * smoothing of noisy points and the reporting of failures. A fit writes each point's slope, and
 * the evaluators read the curve from x, y and those slopes, so a fit has to come before an
 * evaluation between points. Smoothing rewrites y and leaves second derivatives in the same slope
 * field, so smoothed points need a fit of their own before they are evaluated. Expected values
 * come from hand calculation, an independent double-precision spline and a least-squares line.
 */
#include "numerics/function_spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "testsupport/recorded_messages.h"

using namespace vh::numerics;

namespace {

// Goes by the length of x, so y must hold at least as many values. Slopes start at 0, so a nonzero
// slope later shows that a routine wrote it.
std::vector<FunctionPoint> Points(const std::vector<double>& x, const std::vector<double>& y) {
    std::vector<FunctionPoint> points;
    for (std::size_t i = 0; i < x.size(); ++i) {
        points.push_back({static_cast<float>(x[i]), static_cast<float>(y[i]), 0.0f});
    }
    return points;
}

// A natural cubic spline in its second-derivative form, as the numerical-methods textbooks write it.
struct TextbookSpline {
    // m holds the second derivative at each point; between two points it varies linearly, which is
    // what makes the curve cubic.
    std::vector<double> x, y, m;

    // Solves for the second derivatives that make the slope continuous at each inner point. Needs
    // strictly increasing x, since the interval widths are divisors. For (0,0) (1,1) (2,0) the one
    // inner row is 4·M1 = 6·(-1 - 1) = -12, so M1 = -3.
    TextbookSpline(std::vector<double> xs, std::vector<double> ys) : x(std::move(xs)), y(std::move(ys)) {
        const std::size_t n = x.size();
        m.assign(n, 0.0);
        // The first and last rows keep diagonal 1 and right side 0, which sets the second
        // derivative to zero at both ends: the natural end condition.
        std::vector<double> diag(n, 1.0), upper(n, 0.0), lower(n, 0.0), rhs(n, 0.0);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const double h0 = x[i] - x[i - 1], h1 = x[i + 1] - x[i];
            lower[i] = h0;
            diag[i] = 2.0 * (h0 + h1);
            upper[i] = h1;
            rhs[i] = 6.0 * ((y[i + 1] - y[i]) / h1 - (y[i] - y[i - 1]) / h0);
        }
        // Forward elimination without row exchange. It is enough here because each inner diagonal,
        // 2(h0 + h1), exceeds the sum of its two neighbours. The last row has lower = 0 and passes
        // through unchanged.
        for (std::size_t i = 1; i < n; ++i) {
            const double f = lower[i] / diag[i - 1];
            diag[i] -= f * upper[i - 1];
            rhs[i] -= f * rhs[i - 1];
        }
        // Back substitution from the last row up. The index is unsigned, so the test comes before
        // the decrement and the loop ends after row 0 instead of wrapping round.
        for (std::size_t i = n; i-- > 0;) {
            m[i] = (rhs[i] - (i + 1 < n ? upper[i] * m[i + 1] : 0.0)) / diag[i];
        }
    }

    std::size_t Interval(double at) const {
        // Stops at the last interval, so k + 1 is a valid index for two or more points. An inner
        // point belongs to the interval on its right, and a position outside the data uses the
        // nearest end interval's cubic.
        std::size_t k = 0;
        while (k + 2 < x.size() && at >= x[k + 1]) ++k;
        return k;
    }
    double Value(double at) const {
        const std::size_t k = Interval(at);
        const double h = x[k + 1] - x[k], a = x[k + 1] - at, b = at - x[k];
        // For the three points (0,0) (1,1) (2,0) at 0.5: h = 1, a = b = 0.5, m = 0 and -3, giving
        // -3·0.125/6 + (1 + 0.5)·0.5 = -0.0625 + 0.75 = 0.6875.
        return m[k] * a * a * a / (6 * h) + m[k + 1] * b * b * b / (6 * h) + (y[k] / h - m[k] * h / 6) * a +
               (y[k + 1] / h - m[k + 1] * h / 6) * b;
    }
    double Slope(double at) const {
        const std::size_t k = Interval(at);
        const double h = x[k + 1] - x[k], a = x[k + 1] - at, b = at - x[k];
        // The derivative of Value term by term; a shrinks as the position grows, hence the minus
        // signs on its terms. In the same example: -3·0.25/2 + 1.5 = 1.125.
        return -m[k] * a * a / (2 * h) + m[k + 1] * b * b / (2 * h) - (y[k] / h - m[k] * h / 6) +
               (y[k + 1] / h - m[k + 1] * h / 6);
    }
};

TEST(SlopeFit, HandWorkedNaturalSplineThroughThreePoints) {
    // Natural spline through (0,0) (1,1) (2,0): M1 = -3, the slopes are 1.5, 0, -1.5, s(0.5) = 0.6875,
    // s'(0.5) = 1.125.
    auto points = Points({0, 1, 2}, {0, 1, 0});
    ASSERT_EQ(Weighted_Spline(points.data(), 3, 0.0f), 1);
    EXPECT_NEAR(points[0].slope, 1.5f, 1e-6);
    EXPECT_NEAR(points[1].slope, 0.0f, 1e-6);
    EXPECT_NEAR(points[2].slope, -1.5f, 1e-6);
    EXPECT_NEAR(EvaluateFunctionSpline(points.data(), 3, 0.5f), 0.6875f, 1e-6);
    EXPECT_NEAR(EvaluateFunctionSplineDerivative(points.data(), 3, 0.5f), 1.125f, 1e-6);
}

TEST(SlopeFit, ExponentZeroIsTheTextbookNaturalSpline) {
    const std::vector<double> x = {-2.0, 0.5, 1.0, 3.0, 4.5, 8.0};
    const std::vector<double> y = {3.0, -1.0, 0.25, 2.0, 7.5, 1.0};
    const TextbookSpline reference(x, y);
    auto points = Points(x, y);
    ASSERT_EQ(Weighted_Spline(points.data(), 6, 0.0f), 1);
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(points[i].slope, reference.Slope(x[i]), 1e-5) << i;
    for (double at = -2.0; at <= 8.0; at += 0.37) {
        // The reference is read at the rounded float too, so both curves are compared at the same
        // position and rounding of the step does not enter the difference.
        const float xf = static_cast<float>(at);
        EXPECT_NEAR(EvaluateFunctionSpline(points.data(), 6, xf), reference.Value(xf), 2e-5) << at;
        EXPECT_NEAR(EvaluateFunctionSplineDerivative(points.data(), 6, xf), reference.Slope(xf), 2e-5) << at;
    }
}

TEST(SlopeFit, CurvePassesThroughThePointsForEveryExponent) {
    // Interval widths run from 0.1 to 30, and the points at 2.2 and 10 have equal y, so uneven
    // spacing and a flat chord are both covered.
    const std::vector<double> x = {0.0, 0.1, 0.5, 2.0, 2.2, 10.0, 40.0};
    const std::vector<double> y = {5.0, 4.0, 4.5, -3.0, 0.0, 0.0, 12.0};
    for (float exponent : {0.0f, 0.5f, 1.5f, 3.0f}) {
        auto points = Points(x, y);
        ASSERT_EQ(Weighted_Spline(points.data(), 7, exponent), 1);
        for (const FunctionPoint& p : points) {
            EXPECT_FLOAT_EQ(EvaluateFunctionSpline(points.data(), 7, p.x), p.y) << exponent;
            // The reference to the element gives its index by pointer difference, which holds
            // because the loop variable is not a copy.
            EXPECT_FLOAT_EQ(p.x, static_cast<float>(x[&p - points.data()])) << "x must stay";
        }
    }
}

TEST(SlopeFit, LargerExponentFollowsTheFlatterInterval) {
    // At the middle point the left interval is steep and the right one flat.
    auto curved = Points({0, 1, 2}, {0, 10, 10.5});
    auto straight = curved;
    ASSERT_EQ(Weighted_Spline(curved.data(), 3, 0.0f), 1);
    ASSERT_EQ(Weighted_Spline(straight.data(), 3, 3.0f), 1);
    EXPECT_LT(std::fabs(straight[1].slope - 0.5f), std::fabs(curved[1].slope - 0.5f));
}

TEST(Evaluation, HeldInsideTheDataRange) {
    auto points = Points({1, 2, 4, 5}, {2, 3, 1, 4});
    ASSERT_EQ(Weighted_Spline(points.data(), 4, 1.5f), 1);
    for (float outside : {-100.0f, 0.999f, 1.0f}) {
        EXPECT_EQ(EvaluateFunctionSpline(points.data(), 4, outside), 2.0f);
        // Only the value is held constant outside the data. The derivative there is the end
        // point's slope, not the zero that a constant value would suggest.
        EXPECT_EQ(EvaluateFunctionSplineDerivative(points.data(), 4, outside), points[0].slope);
    }
    for (float outside : {5.0f, 5.001f, 1e30f}) {
        EXPECT_EQ(EvaluateFunctionSpline(points.data(), 4, outside), 4.0f);
        EXPECT_EQ(EvaluateFunctionSplineDerivative(points.data(), 4, outside), points[3].slope);
    }
}

TEST(Evaluation, ExtendedAlongTheEndTangentsOutsideTheDataRange) {
    auto points = Points({1, 2, 4, 5}, {2, 3, 1, 4});
    ASSERT_EQ(Weighted_Spline(points.data(), 4, 1.5f), 1);
    // -1 lies 2 to the left of the first point (1, 2) and 7 lies 2 to the right of the last point
    // (5, 4), so each tangent is followed over a distance of 2.
    EXPECT_FLOAT_EQ(EvaluateFunctionSplineExtended(points.data(), 4, -1.0f), 2.0f - 2.0f * points[0].slope);
    EXPECT_FLOAT_EQ(EvaluateFunctionSplineExtended(points.data(), 4, 7.0f), 4.0f + 2.0f * points[3].slope);
    EXPECT_EQ(EvaluateFunctionSplineExtended(points.data(), 4, 3.0f),
              EvaluateFunctionSpline(points.data(), 4, 3.0f));
}

TEST(Evaluation, TwoPointsWithEqualValuesAreFlat) {
    auto points = Points({0, 3}, {7, 7});
    ASSERT_EQ(Weighted_Spline(points.data(), 2, 1.5f), 1);
    EXPECT_EQ(points[0].slope, 0.0f);
    EXPECT_EQ(points[1].slope, 0.0f);
    for (float at : {-1.0f, 0.0f, 1.3f, 3.0f, 9.0f})
        EXPECT_EQ(EvaluateFunctionSpline(points.data(), 2, at), 7.0f);
}

TEST(Evaluation, TooFewPointsReadNothingBeyondThem) {
    // A function read from a file may hold one point or none.
    const FunctionPoint single{2.0f, 5.0f, 0.25f};
    // A single point gives its own y and stored slope at any position, here 7 past it. With no
    // points both results are 0 and the null pointer is not read.
    EXPECT_EQ(EvaluateFunctionSpline(&single, 1, 9.0f), 5.0f);
    EXPECT_EQ(EvaluateFunctionSplineDerivative(&single, 1, 9.0f), 0.25f);
    EXPECT_EQ(EvaluateFunctionSpline(nullptr, 0, 1.0f), 0.0f);
    EXPECT_EQ(EvaluateFunctionSplineDerivative(nullptr, 0, 1.0f), 0.0f);
}

// Noisy data on x from 0 to 10.
std::vector<FunctionPoint> NoisyPoints() {
    std::vector<double> x, y;
    for (int i = 0; i <= 10; ++i) {
        x.push_back(i);
        // Adds 0.3 at odd and takes it off at even positions. The noise is fixed, not random, so
        // repeated calls return identical points and can serve as an unchanged reference.
        y.push_back(std::sin(i * 0.6) + (i % 2 ? 0.3 : -0.3));
    }
    return Points(x, y);
}

// The integral of the smoothing spline's squared second derivative over the normalised 0..100 range,
// from the second derivatives SmoothFunctionPoints leaves in the slopes (x evenly spaced: h = 10).
double Roughness(const std::vector<FunctionPoint>& smoothed) {
    double sum = 0.0;
    for (std::size_t k = 0; k + 1 < smoothed.size(); ++k) {
        const double a = smoothed[k].slope, b = smoothed[k + 1].slope;
        // The second derivative runs linearly from a to b, so its square integrates over an
        // interval of width h to h(a² + ab + b²)/3. With a = b = 1 and h = 10 that is 10.
        sum += 10.0 * (a * a + a * b + b * b) / 3.0;
    }
    return sum;
}

double Residual(const std::vector<FunctionPoint>& data, const std::vector<FunctionPoint>& smoothed) {
    double sum = 0.0;
    for (std::size_t i = 0; i < data.size(); ++i) sum += std::pow(data[i].y - smoothed[i].y, 2);
    return sum;
}

TEST(Smoothing, LowerWeightGivesASmootherCurveFartherFromTheData) {
    const auto data = NoisyPoints();
    // Roughness cannot be negative and the residual stays far below 1e300, so the first weight
    // passes both comparisons. The weights have to stay in ascending order, as each result is
    // compared with the one before.
    double previousRoughness = -1.0, previousResidual = 1e300;
    for (float weight : {1e-6f, 1e-4f, 1e-3f, 1e-2f, 1e-1f, 1.0f, 100.0f}) {
        // Smoothing works in place, so each weight needs a fresh copy; otherwise it would smooth
        // points that are already smoothed.
        auto smoothed = data;
        ASSERT_EQ(SmoothFunctionPoints(smoothed.data(), weight, 11), 1);
        const double roughness = Roughness(smoothed), residual = Residual(data, smoothed);
        EXPECT_GT(roughness, previousRoughness) << weight;
        EXPECT_LT(residual, previousResidual) << weight;
        previousRoughness = roughness;
        previousResidual = residual;
    }
}

TEST(Smoothing, TendsToTheLeastSquaresLineAndToTheData) {
    const auto data = NoisyPoints();
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const FunctionPoint& p : data) {
        sx += p.x;
        sy += p.y;
        sxx += p.x * p.x;
        sxy += p.x * p.y;
    }
    const double n = static_cast<double>(data.size());
    // Slope and intercept from the normal equations of the straight-line fit: the limit of a tiny
    // weight, where any bending costs more than distance from the data.
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx), intercept = (sy - slope * sx) / n;

    auto line = data;
    ASSERT_EQ(SmoothFunctionPoints(line.data(), 1e-9f, 11), 1);
    auto close = data;
    ASSERT_EQ(SmoothFunctionPoints(close.data(), 1e5f, 11), 1);
    for (std::size_t i = 0; i < data.size(); ++i) {
        EXPECT_NEAR(line[i].y, intercept + slope * data[i].x, 2e-3) << i;
        EXPECT_NEAR(close[i].y, data[i].y, 1e-3) << i;
        EXPECT_NEAR(line[i].x, data[i].x, 1e-5) << "x is recomputed from the normalised abscissa";
    }
    // After smoothing the slopes hold second derivatives, and the natural end condition makes
    // these exactly zero at both ends.
    EXPECT_EQ(line.front().slope, 0.0f);
    EXPECT_EQ(line.back().slope, 0.0f);
}

TEST(Smoothing, TwoAndThreePointsAreNeverSmoothed) {
    for (int n : {2, 3}) {
        auto points = Points({0, 1, 5}, {1, -4, 2});
        points.resize(n);
        // A nonzero start value shows that the call clears the slopes even though it leaves x and
        // y as they are.
        points[0].slope = 9.0f;
        const auto before = points;
        ASSERT_EQ(SmoothFunctionPoints(points.data(), 0.5f, n), 1);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(points[i].x, before[i].x);
            EXPECT_EQ(points[i].y, before[i].y);
            EXPECT_EQ(points[i].slope, 0.0f);
        }
    }
}

TEST(Smoothing, FitAfterSmoothingLeavesTheSourceAlone) {
    const auto source = NoisyPoints();
    std::vector<FunctionPoint> target(source.size());
    ASSERT_EQ(SmoothAndFitFunction(source.data(), target.data(), 11, 0.01f, 1.5f), 1);
    EXPECT_EQ(source[3].y, NoisyPoints()[3].y);
    EXPECT_NE(target[3].y, source[3].y);
    // The fitted curve passes through the smoothed points.
    for (const FunctionPoint& p : target)
        EXPECT_FLOAT_EQ(EvaluateFunctionSpline(target.data(), 11, p.x), p.y);
}

struct FailureCase {
    const char* name;
    std::vector<FunctionPoint> points;
    enum { kSlopeFit, kSmoothing, kSmoothAndFit } routine;
    float fitWeight;
    SplineFailure failure;
};

// The routines show nothing themselves: their caller learns what stopped them and tells the user.
TEST(SplineFailures, AreReportedToTheCallerWithThePointsKept) {
    // In the last case the range of 2e6 is mapped to 0..100, so the gap of 1e-3 becomes 5e-8. Near
    // 50 neighbouring floats are about 4e-6 apart, so the two middle points fall together although
    // their x increase.
    const std::vector<FailureCase> cases = {
        {"one point fit", Points({1}, {2}), FailureCase::kSlopeFit, 0, SplineFailure::FunctionInvalid},
        {"equal x", Points({0, 1, 1, 2}, {0, 1, 2, 3}), FailureCase::kSlopeFit, 0,
         SplineFailure::FunctionInvalid},
        {"decreasing x", Points({0, 2, 1}, {0, 1, 2}), FailureCase::kSlopeFit, 0,
         SplineFailure::FunctionInvalid},
        {"one point smoothing", Points({1}, {2}), FailureCase::kSmoothing, 1, SplineFailure::NeedTwoPoints},
        {"zero weight", NoisyPoints(), FailureCase::kSmoothing, 0, SplineFailure::CannotFit},
        {"weight at the limit", NoisyPoints(), FailureCase::kSmoothing, 1e-20f, SplineFailure::CannotFit},
        {"x closer than the normalised resolution", Points({-1e6, 0, 1e-3, 1e6}, {0, 1, 2, 3}),
         FailureCase::kSmoothing, 1, SplineFailure::CannotFit},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedMessages messages;
        auto points = c.points;
        const int n = static_cast<int>(points.size());
        SplineFailures failures;
        const int result = c.routine == FailureCase::kSlopeFit
                               ? Weighted_Spline(points.data(), n, 1.5f, &failures)
                               : SmoothFunctionPoints(points.data(), c.fitWeight, n, &failures);
        EXPECT_EQ(result, 0);
        ASSERT_EQ(failures.Count(), 1);
        EXPECT_EQ(failures[0], c.failure);
        EXPECT_TRUE(messages.texts.empty()) << testing::PrintToString(messages.texts);
        // Only x and y are promised to survive a failure, so slopes are not compared. The repeated
        // call below relies on this: it gets the same points and must fail again.
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(points[i].x, c.points[i].x);
            EXPECT_EQ(points[i].y, c.points[i].y);
        }
        // Without a place for them the failures are only the result.
        EXPECT_EQ(c.routine == FailureCase::kSlopeFit ? Weighted_Spline(points.data(), n, 1.5f)
                                                      : SmoothFunctionPoints(points.data(), c.fitWeight, n),
                  0);
        EXPECT_TRUE(messages.texts.empty());
    }
}

TEST(SplineFailures, FailedSmoothingStillFitsTheUnsmoothedCopy) {
    RecordedMessages messages;
    const auto source = NoisyPoints();
    auto target = source;
    SplineFailures failures;
    // Source and target are the same array here. The result is 1 although a failure is recorded,
    // so a caller has to look at the failures to learn that the curve is unsmoothed. The nonzero
    // slope below shows that the fit did run.
    EXPECT_EQ(SmoothAndFitFunction(target.data(), target.data(), 11, 0.0f, 1.5f, &failures), 1);
    ASSERT_EQ(failures.Count(), 1);
    EXPECT_EQ(failures[0], SplineFailure::CannotFit);
    EXPECT_TRUE(messages.texts.empty());
    for (std::size_t i = 0; i < source.size(); ++i) EXPECT_EQ(target[i].y, source[i].y);
    EXPECT_NE(target[4].slope, 0.0f);
}

TEST(SplineFailures, TridiagonalSolverRefusesAZeroPivot) {
    RecordedMessages messages;
    auto points = Points({0, 1}, {0, 0});
    // The matrix is [[d, 2], [2, d]] with d the single diagonal argument; lower[0] and upper[1]
    // lie outside it. With d = 0 it has a solution, but the first pivot is zero and the call
    // returns 0.
    const float lower[] = {0, 2}, upper[] = {2, 0}, rhs[] = {1, 1};
    SplineFailures failures;
    EXPECT_EQ(Tridiag_Solver(points.data(), 2, lower, 0.0f, upper, rhs, &failures), 0);
    EXPECT_EQ(Tridiag_Solver(points.data(), 2, lower, 2.0f, upper, rhs, &failures), 0);  // 2 - (2/2)·2 = 0
    EXPECT_EQ(failures.Count(), 0);  // a singular system is the slope fit's to report
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
