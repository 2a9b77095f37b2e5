#pragma once
// A boundary function of time (a head, flux or temperature that a boundary follows through a run): its
// fitted curve read at the elapsed time, or, when the function repeats, at the time within its cycle.
#include "numerics/function_point.h"

namespace vh::numerics {

// The abscissa of a function of time: the elapsed time, or for a repeating function (cycleFlag 1) the
// remainder of the time divided by the cycle's length, which keeps the sign of the time.
float BoundaryFunctionTime(float elapsedTime, int cycleFlag, float cycleLength);

// The fitted curve of the `count` points (slopes fitted) at BoundaryFunctionTime, x held inside the points.
float EvaluateBoundaryFunction(const FunctionPoint* points, int count, float elapsedTime, int cycleFlag,
                               float cycleLength);

}  // namespace vh::numerics
