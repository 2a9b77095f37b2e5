#pragma once
// Evaluating the fitted property functions at a pore-water pressure.
#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

// The fitted curve and its slope at x, x held inside the function's points.
float FunctionValue(const std::vector<SolverFunctionPoint>& points, float x);
float FunctionSlope(const std::vector<SolverFunctionPoint>& points, float x);

// The water content at pressure u: the curve inside its points, the end tangents outside them.
float WaterContentAt(const std::vector<SolverFunctionPoint>& points, float u);

// The slope of the water content between the pressures u and up (u != up): a chord, with a pressure
// outside the points valued on its end tangent (never below 0).
float WaterContentChordSlope(const std::vector<SolverFunctionPoint>& points, float u, float up);

}  // namespace vh::seepage
