#pragma once
// The smooth curve through a property function's data points: a slope fit that joins the points with
// cubic Hermite pieces, an optional smoothing spline under a fit weight, and evaluation of the curve and
// its slope. Compiled into the DEFINE programs and every solver. The routines show nothing: they tell their
// caller what stopped them, and the caller tells the user in its program's words.
#include <array>
#include <cstddef>

#include "numerics/function_point.h"

namespace vh::numerics {

enum class SplineFailure {
    NeedTwoPoints,    // smoothing asked of a single point
    CannotFit,        // no smoothing spline under that fit weight or for x that close
    NotEnoughMemory,  // the scratch arrays could not be had
    FunctionInvalid,  // x not strictly increasing, or a slope system that cannot be solved
};

// The failures of one call in the order they arose. A fit that runs out of memory fails twice (memory,
// then the invalid function), and a call that succeeds may still hold the smoothing failure that
// SmoothAndFitFunction passes over.
class SplineFailures {
  public:
    void Add(SplineFailure failure) {
        if (count_ < static_cast<int>(items_.size())) items_[static_cast<std::size_t>(count_++)] = failure;
    }
    int Count() const { return count_; }
    SplineFailure operator[](int k) const { return items_[static_cast<std::size_t>(k)]; }

  private:
    std::array<SplineFailure, 4> items_{};
    int count_ = 0;
};

// Each routine adds what stopped it to `failures` when the caller passes them.

// Writes the slope of every point (x and y unchanged). 1, or 0: fewer than two points, x not strictly
// increasing, or a slope system that cannot be solved.
int Weighted_Spline(FunctionPoint* points, int n, float exponent, SplineFailures* failures = nullptr);

// Solves the tridiagonal slope system with a constant diagonal into the slopes of the points.
// 1, or 0 when a pivot is exactly 0 (no failure added) or memory runs out.
int Tridiag_Solver(FunctionPoint* points, int n, const float* lower, float diagonal, const float* upper,
                   const float* rightHandSides, SplineFailures* failures = nullptr);

// Replaces x and y of the points by the smoothing spline's values under the fit weight; two and three
// points stay as they are. 1, or 0 with the points unchanged.
int SmoothFunctionPoints(FunctionPoint* points, float fitWeight, int n, SplineFailures* failures = nullptr);

// Copies the points into target (which may be the source), smooths the copy (ignoring a failure, which
// leaves the copy unsmoothed) and returns the slope fit of the copy.
int SmoothAndFitFunction(const FunctionPoint* source, FunctionPoint* target, int n, float fitWeight,
                         float exponent, SplineFailures* failures = nullptr);

// The curve's value and slope at x; outside the data range the end point's value and slope. No points
// give 0; one point gives its y and slope.
float EvaluateFunctionSpline(const FunctionPoint* points, int n, float x);
float EvaluateFunctionSplineDerivative(const FunctionPoint* points, int n, float x);
// The curve's value at x, continued outside the data range along the end points' tangents (as a chord
// across the range's end needs it). At least one point.
float EvaluateFunctionSplineExtended(const FunctionPoint* points, int n, float x);

}  // namespace vh::numerics
