/*
 * Fits a curve on a working copy of the points and copies back only the slopes, whatever the
 * smoothing does to the copy.
 */
#include "solvecore/function_fit.h"

using namespace vh::numerics;

namespace vh::solvecore {

bool FitFunctionSlopes(std::vector<FunctionPoint>& points, float fitWeight, float exponent,
                       SplineFailures& failures) {
    const int n = static_cast<int>(points.size());
    std::vector<FunctionPoint> work(points.begin(), points.end());
    for (FunctionPoint& point : work) point.slope = 0;
    // Leaving here, before the copy back, keeps the caller's old slopes.
    if (Weighted_Spline(work.data(), n, exponent, &failures) != 1) return false;
    if (fitWeight != 0) SmoothAndFitFunction(work.data(), work.data(), n, fitWeight, exponent, &failures);
    for (int i = 0; i < n; ++i) points[i].slope = work[i].slope;
    return true;
}

}  // namespace vh::solvecore
