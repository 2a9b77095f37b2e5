/*
 * Turns a water-content curve into conductivity points. The curve is fitted with a spline and cut
 * into 49 equal steps of water content, and the pressure of each step goes into a running sum that
 * gives relative conductivities. These are scaled to the saturated value, fitted with a second
 * spline and sampled at the evenly spaced output pressures. A pass from the high end then lowers
 * any sample that lies above its right neighbour, and a sample at or just above pressure 0 is
 * pinned there. The output is first written after the last check that can fail, so a 0 leaves the
 * caller's points as they were.
 */
#include "seepage/define/functions/conductivity_estimate.h"

#include <cmath>

#include "framework/core/messages.h"
#include "framework/core/spline_messages.h"
#include "numerics/function_spline.h"

using vh::numerics::FunctionPoint;

namespace vh::seepage {

namespace {

constexpr int kInvalidWaterContentMessage = 1690;
constexpr int kSamples = 50;
constexpr int kIntervals = kSamples - 1;
// Smaller differences of water content count as a flat curve, which keeps the interpolation from
// dividing by almost 0.
constexpr double kFlat = 1e-10;
constexpr float kConductivityCurveExponent = 3;

void TellSplineFailures(const vh::numerics::SplineFailures& failures) {
    vh::framework::ShowSplineFailures(vh::framework::MessageOwner(), failures);
}

// What stopped a fit first, then what it means for the estimate.
int Fail(const vh::numerics::SplineFailures& failures = {}) {
    TellSplineFailures(failures);
    vh::framework::ShowResourceMessage(vh::framework::MessageOwner(), kInvalidWaterContentMessage);
    return 0;
}

// Points evenly spaced over the pressure range, each with y from the rule.
template <class Value>
void SpreadOverRange(const ConductivityEstimate& in, std::vector<FunctionPoint>& out, Value value) {
    const int n = in.pointCount;
    // n points have n - 1 gaps: -100 to 0 with 11 points gives a step of 10. The caller has
    // already refused counts below 2, which would divide by 0 here.
    const double step = std::fabs(in.maxPressure - in.minPressure) / (n - 1);
    out.assign(static_cast<std::size_t>(n), FunctionPoint{});
    for (int i = 0; i < n; ++i) {
        FunctionPoint& p = out[static_cast<std::size_t>(i)];
        p.x = static_cast<float>(in.minPressure + i * step);
        p.y = value(p.x);
    }
}

// The pressures at which the water content takes 49 evenly spaced values between its residual and
// saturated contents; false when the curve has a flat or falling stretch there.
bool PressuresOfWaterContents(const std::vector<FunctionPoint>& curve, float p0, std::vector<double>& h) {
    const int n = static_cast<int>(curve.size());
    double p[kSamples], theta[kSamples];
    for (int k = 0; k < kSamples; ++k) {
        // A negative p0 runs up to 0: -98 gives -98, -96 and so on.
        p[k] = p0 + k * std::fabs(p0) / kIntervals;
        theta[k] = vh::numerics::EvaluateFunctionSpline(curve.data(), n, static_cast<float>(p[k]));
    }
    const double thetaS = vh::numerics::EvaluateFunctionSpline(curve.data(), n, 0.0f);
    const double thetaR = vh::numerics::EvaluateFunctionSpline(curve.data(), n, p0);
    const double d = (thetaS - thetaR) / kIntervals;
    if (std::fabs(d) < kFlat) return false;
    h.assign(kIntervals, 0.0);
    int k = 0;
    for (int j = 0; j < kIntervals; ++j) {
        // The middle of slice j: contents of 0.05 and 0.54 give d = 0.01 and targets 0.055, 0.065
        // up to 0.535. On a rising curve the targets rise too, so the search for k goes on from
        // the last interval instead of starting again.
        const double t = thetaR + (j + 0.5) * d;
        while (k < kIntervals && !(theta[k] <= t && t <= theta[k + 1])) ++k;
        if (k == kIntervals) break;  // this and every later content lie in no interval
        if (std::fabs(theta[k + 1] - theta[k]) < kFlat) return false;
        // Linear between two samples: pressures -4 and -2 with contents 0.20 and 0.30 put a
        // content of 0.225 at -3.5.
        h[static_cast<std::size_t>(j)] =
            p[k] + std::fabs(p[k + 1] - p[k]) * (t - theta[k]) / (theta[k + 1] - theta[k]);
    }
    // A content that found no interval still holds the 0 from assign. The sum in the caller
    // divides by h squared, so such a curve is refused.
    for (double v : h)
        if (v == 0) return false;
    return true;
}

}  // namespace

int EstimateConductivityPoints(const ConductivityEstimate& in, std::vector<FunctionPoint>& out) {
    const float ks = in.saturatedConductivity;
    if (in.pointCount < 2) return Fail();
    if (in.minPressure > 0) {
        SpreadOverRange(in, out, [&](float) { return ks; });
        return 1;
    }
    const int n = static_cast<int>(in.waterContent.size());
    if (n < 2) return Fail();
    // A copy, because the fits write their results into the points.
    std::vector<FunctionPoint> curve = in.waterContent;
    vh::numerics::SplineFailures failures;
    if (!vh::numerics::Weighted_Spline(curve.data(), n, in.exponent, &failures)) return Fail(failures);
    if (in.fitWeight != 0) {
        vh::numerics::SmoothAndFitFunction(curve.data(), curve.data(), n, in.fitWeight, in.exponent,
                                           &failures);
        // A failed smoothing is shown but does not end the estimate, unlike a failed first fit.
        TellSplineFailures(failures);
    }

    std::vector<double> h;
    if (!PressuresOfWaterContents(curve, in.waterContent.front().x, h)) return Fail();
    std::vector<double> k(kIntervals, 0.0);
    // Each sum weights the driest pressures most: k[0] = 1/h0², k[1] = 3/h0² + 1/h1², k[2] = 5/h0²
    // + 3/h1² + 1/h2².
    for (int i = 0; i < kIntervals; ++i)
        for (int j = 0; j <= i; ++j) k[static_cast<std::size_t>(i)] += (2.0 * (i - j) + 1) / (h[j] * h[j]);
    // The last sum is the largest, so scaling by it makes that one Ks and keeps the others below.
    if (k.back() != 0)
        for (double& v : k) v *= ks / k.back();

    std::vector<FunctionPoint> conductivity(kSamples);
    for (int i = 0; i < kIntervals; ++i)
        conductivity[static_cast<std::size_t>(i)] =
            FunctionPoint{static_cast<float>(h[i]), static_cast<float>(k[i]), 0};
    conductivity.back() = FunctionPoint{0, ks, 0};
    vh::numerics::SplineFailures conductivityFit;
    if (!vh::numerics::Weighted_Spline(conductivity.data(), kSamples, kConductivityCurveExponent,
                                       &conductivityFit))
        return Fail(conductivityFit);

    SpreadOverRange(in, out, [&](float x) {
        return x >= 0 ? ks : vh::numerics::EvaluateFunctionSpline(conductivity.data(), kSamples, x);
    });
    // Conductivity never falls as the pressure rises.
    for (int i = in.pointCount - 2; i >= 0; --i)
        if (out[static_cast<std::size_t>(i)].y > out[static_cast<std::size_t>(i + 1)].y)
            out[static_cast<std::size_t>(i)].y = out[static_cast<std::size_t>(i + 1)].y;
    // The saturated conductivity stands at pressure 0.
    const double step = std::fabs(in.maxPressure - in.minPressure) / (in.pointCount - 1);
    for (FunctionPoint& p : out)
        if (std::fabs(p.x) < 0.01 * step) {
            p = FunctionPoint{0, ks, 0};
            return 1;
        }
    // No sample was near 0, so the first positive one moves there: -95 to 15 with 12 points has
    // samples at -5 and 5, and 5 becomes 0. The last point is not tried, so the end of the range
    // stays.
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i].x > 0) {
            out[i] = FunctionPoint{0, ks, 0};
            break;
        }
    return 1;
}

}  // namespace vh::seepage
