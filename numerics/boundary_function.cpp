/*
 * Reads a function's fitted curve at the elapsed time, first folded into one cycle when the flag
 * is 1.
 */
#include "numerics/boundary_function.h"

#include <cmath>

#include "numerics/function_spline.h"

namespace vh::numerics {

float BoundaryFunctionTime(float elapsedTime, int cycleFlag, float cycleLength) {
    // With a cycle of 24, a time of 50 is read at 2.
    return cycleFlag == 1 ? std::fmod(elapsedTime, cycleLength) : elapsedTime;
}

float EvaluateBoundaryFunction(const FunctionPoint* points, int count, float elapsedTime, int cycleFlag,
                               float cycleLength) {
    return EvaluateFunctionSpline(points, count, BoundaryFunctionTime(elapsedTime, cycleFlag, cycleLength));
}

bool IsValidFunctionCycle(int cycleFlag, double cycleLength) {
    // The comparison with 0 also rejects a NaN length.
    return cycleFlag == 0 || (cycleFlag == 1 && cycleLength > 0 && std::isfinite(cycleLength));
}

}  // namespace vh::numerics
