#pragma once
// The smooth curve through a property function's data points: a slope fit that joins the points with
// cubic Hermite pieces, an optional smoothing spline under a fit weight, and evaluation of the curve and
// its slope. Compiled into the DEFINE programs and every solver; the messages use the string ids of the
// running program (SetSplineMessageIds), shown through its message function (SetSplineMessageSink).
#include "numerics/function_point.h"

namespace vh::numerics {

struct SplineMessageIds {
    int needTwoPoints = 1259;    // "Functions must contain at least two data points."
    int cannotFit = 1691;        // "Invalid function -- cannot fit data to a smooth spline."
    int notEnoughMemory = 1869;  // "Not enough memory available."
    int functionInvalid = 1272;  // "Function is invalid."
};

// Installs the running program's ids; the DEFINE programs' ids are the default.
void SetSplineMessageIds(const SplineMessageIds& ids);
const SplineMessageIds& ActiveSplineMessageIds();

// The program's way of showing a string-table message (its message function with its owner window).
// Until one is installed the message box service shows the text without an owner.
using SplineMessageSink = void (*)(int stringId);
void SetSplineMessageSink(SplineMessageSink sink);

// Writes the slope of every point (x and y unchanged). 1, or 0 after a message: fewer than two points,
// x not strictly increasing, or a slope system that cannot be solved.
int Weighted_Spline(FunctionPoint* points, int n, float exponent);

// Solves the tridiagonal slope system with a constant diagonal into the slopes of the points.
// 1, or 0 when a pivot is exactly 0 (no message) or memory runs out (message).
int Tridiag_Solver(FunctionPoint* points, int n, const float* lower, float diagonal, const float* upper,
                   const float* rightHandSides);

// Replaces x and y of the points by the smoothing spline's values under the fit weight; two and three
// points stay as they are. 1, or 0 after a message with the points unchanged.
int SmoothFunctionPoints(FunctionPoint* points, float fitWeight, int n);

// Copies the points into target (which may be the source), smooths the copy (ignoring a failure, which
// leaves the copy unsmoothed) and returns the slope fit of the copy.
int SmoothAndFitFunction(const FunctionPoint* source, FunctionPoint* target, int n, float fitWeight,
                         float exponent);

// The curve's value and slope at x; outside the data range the end point's value and slope. No points
// give 0; one point gives its y and slope.
float EvaluateFunctionSpline(const FunctionPoint* points, int n, float x);
float EvaluateFunctionSplineDerivative(const FunctionPoint* points, int n, float x);

}  // namespace vh::numerics
