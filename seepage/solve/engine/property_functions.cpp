/*
 * Evaluates fitted curves inside their points and carries the water-content curve beyond them
 * along its end tangents. The chord slope combines both, choosing by where each of the two
 * pressures lies. The functions need at least one point, since the first and last are read without
 * a check.
 */
#include "seepage/solve/engine/property_functions.h"

#include <algorithm>
#include <cmath>

#include "numerics/function_spline.h"

using namespace vh::numerics;

namespace vh::seepage {

float FunctionValue(const std::vector<SolverFunctionPoint>& points, float x) {
    return EvaluateFunctionSpline(points.data(), static_cast<int>(points.size()), x);
}

float FunctionSlope(const std::vector<SolverFunctionPoint>& points, float x) {
    return EvaluateFunctionSplineDerivative(points.data(), static_cast<int>(points.size()), x);
}

float WaterContentAt(const std::vector<SolverFunctionPoint>& points, float u) {
    return EvaluateFunctionSplineExtended(points.data(), static_cast<int>(points.size()), u);
}

namespace {
// Follows the tangent at the first point downwards and stops at 0. With a first point of (-100,
// 0.10) and a slope of 0.001, x = -150 gives 0.05, and x = -250 gives 0 in place of -0.05.
float BelowRange(const std::vector<SolverFunctionPoint>& points, float x) {
    const SolverFunctionPoint& first = points.front();
    return std::max(0.0f, first.y - std::fabs(x - first.x) * FunctionSlope(points, first.x));
}
// The same beyond the last point, where a rising curve goes on rising.
float AboveRange(const std::vector<SolverFunctionPoint>& points, float x) {
    const SolverFunctionPoint& last = points.back();
    return std::max(0.0f, last.y + std::fabs(x - last.x) * FunctionSlope(points, last.x));
}
}  // namespace

float WaterContentChordSlope(const std::vector<SolverFunctionPoint>& points, float u, float up) {
    const float x1 = points.front().x;
    const float xn = points.back().x;
    const float du = u - up;
    // With both pressures inside the points the chord is taken from the curve and keeps its sign.
    // It divides by u - up, so the caller must not pass equal pressures.
    if (u >= x1 && u <= xn && up >= x1 && up <= xn)
        return (FunctionValue(points, u) - FunctionValue(points, up)) / du;
    // With both pressures beyond the same end the tangent's slope is returned directly, without a
    // division.
    if (u <= x1 && up <= x1) return FunctionSlope(points, x1);
    if (u >= xn && up >= xn) return FunctionSlope(points, xn);
    // One pressure lies outside, so the chord joins a tangent value to a curve value. With u =
    // -150 valued 0.05 and up = -50 valued 0.16, the slope is |(0.05 - 0.16) / -100| = 0.0011.
    if (u < x1 && up >= x1) return std::fabs((BelowRange(points, u) - FunctionValue(points, up)) / du);
    if (up < x1 && u >= x1) return std::fabs((FunctionValue(points, u) - BelowRange(points, up)) / du);
    if (u <= xn && up > xn) return std::fabs((FunctionValue(points, u) - AboveRange(points, up)) / du);
    return std::fabs((AboveRange(points, u) - FunctionValue(points, up)) / du);
}

}  // namespace vh::seepage
