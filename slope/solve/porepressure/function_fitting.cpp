/*
 * Computes the curve slope at the points of the problem's strength functions by fitting a spline
 * through a working copy. The two function lists go through the same routine and differ in the
 * error number shown on failure.
 */
#include "slope/solve/porepressure/function_fitting.h"

#include <new>
#include <vector>

#include "framework/core/spline_messages.h"
#include "numerics/function_spline.h"

namespace vh::slope {

namespace {

constexpr int kStrengthFunctionError = 1652;
constexpr int kAnisotropicFunctionError = 1653;

// The solver's words for what stops a fit.
constexpr vh::framework::SplineMessageIds kSplineMessages = {1656, 1655, 1551, 1654};

bool FitFunctions(std::vector<StrengthFunction>& functions, int errorId, SlopeMessageSink& messages) {
    for (StrengthFunction& function : functions) {
        const int n = static_cast<int>(function.points.size());
        if (n == 0) continue;
        // Smoothing may move the points, so it works on this copy and the problem keeps its own
        // coordinates.
        std::vector<vh::numerics::FunctionPoint> points;
        vh::numerics::SplineFailures failures;
        int fitted = 0;
        try {
            points.reserve(function.points.size());
            for (const FunctionPoint& p : function.points) points.push_back({p.x, p.y, 0.0f});
            fitted = vh::numerics::Weighted_Spline(points.data(), n, function.exponent, &failures);
            // The second fit runs only after a successful first one and uses the same array as
            // input and output.
            if (fitted && function.fitWeight != 0) {
                fitted = vh::numerics::SmoothAndFitFunction(points.data(), points.data(), n,
                                                            function.fitWeight, function.exponent, &failures);
            }
        } catch (const std::bad_alloc&) {
            failures.Add(vh::numerics::SplineFailure::NotEnoughMemory);
            fitted = 0;
        }
        // Shown before the outcome is looked at, so what the fit recorded reaches the user even if
        // it succeeded.
        for (int k = 0; k < failures.Count(); ++k)
            messages.ShowMessage(vh::framework::SplineMessageId(failures[k], kSplineMessages));
        if (!fitted) {
            messages.ShowMessage(errorId);
            return false;
        }
        // Reached only after success: a failed function keeps its old slopes, while those fitted
        // before it keep their new ones.
        for (int i = 0; i < n; ++i)
            function.points[static_cast<std::size_t>(i)].slope = points[static_cast<std::size_t>(i)].slope;
    }
    return true;
}

}  // namespace

int FitSlopeFunctions(SlopeSolverProblem& problem, SlopeMessageSink& messages) {
    // The && stops at the first failing list, so the anisotropic functions are not tried after a
    // shear/normal failure.
    return FitFunctions(problem.shearNormalFunctions, kStrengthFunctionError, messages) &&
                   FitFunctions(problem.anisotropicFunctions, kAnisotropicFunctionError, messages)
               ? 1
               : 0;
}

}  // namespace vh::slope
