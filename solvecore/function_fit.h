#pragma once
// The fit a solver gives every property and boundary function it loads: the slopes of the curve through
// the function's own points, under the function's fit weight and exponent. The function keeps its x and
// y; a smoothing fit changes only the slopes used at the points.
#include <vector>

#include "numerics/function_point.h"
#include "numerics/function_spline.h"

namespace vh::solvecore {

// Writes the fitted slope of every point. False when the curve cannot be fitted; `failures` then holds
// what stopped it. On success it may hold what stopped the smoothing, which the fit passes over.
bool FitFunctionSlopes(std::vector<vh::numerics::FunctionPoint>& points, float fitWeight, float exponent,
                       vh::numerics::SplineFailures& failures);

}  // namespace vh::solvecore
