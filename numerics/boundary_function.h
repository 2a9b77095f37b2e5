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

// Whether a function's cycle flag and the length it repeats over can be run, the one rule every solver
// holds its boundary functions to: the flag is 0 (read as it stands) or 1 (repeats), and a repeating
// function needs a cycle longer than 0 to take the remainder of a time by.
bool IsValidFunctionCycle(int cycleFlag, double cycleLength);

}  // namespace vh::numerics
