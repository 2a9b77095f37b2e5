#pragma once
// The run's functions: the fits of every property and boundary function, made on the run's own copies so
// that a second run fits the same curves, the per-step values of the time-dependent node functions, and
// the evaluations the solution reads them through.
#include <vector>

#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_job.h"

namespace vh::stress {

// Seeds each integration point's elastic values from its element's material, fits the run's copies of the
// functions, tabulates the boundary functions over the steps and makes the per-point arrays and the total
// displacements, zero-filled. 1, or 0 after the message of the first function that cannot be fitted.
int PrepareStressProblem(const StressJob& job, const StressEquationLayout& layout);

// Function `number` of `table` at x (taken modulo the function's end x when it cycles). 1, or 0 after
// message 2616 for a number below 1 or a function without points (the value is then x).
int EvaluateTableFunction(const StressJob& job, const std::vector<StressSolverFunction>& table, int number,
                          float x, float& value);

// The chord slope of function `number` between x1 and x2, the curve continued along its end tangents, the
// derivative at the middle when the two lie within 1 % of it; at least 1e-25. 1, or 0 after a message.
int GetFunctionSecantSlope(const StressJob& job, const std::vector<StressSolverFunction>& table, int number,
                           float x1, float x2, float& slope);

// The undrained pore-pressure parameters of element `element`'s material (0-based) from the run's A and
// B functions at xA and xB: B at most 1, and a = (A - 1/3) B / sqrt 2; both 0 without a B function.
int EvaluatePorePressureParameters(const StressJob& job, float& a, float& b, float xB, float xA, int element);

}  // namespace vh::stress
