/*
 * Sizes and zeroes the run's integration-point arrays, four floats per point for stresses and
 * strain and one entry for scalar values, so a new call discards earlier results.
 */
#include "stress/solve/stress_point_arrays.h"

namespace vh::stress {

void StressPointArrays::Allocate(int pointCount) {
    const std::size_t n = static_cast<std::size_t>(pointCount);
    for (std::vector<float>* v : {&stress, &savedStress, &stepStartStress, &strain}) v->assign(4 * n, 0.0f);
    for (std::vector<float>* v : {&state1, &state2, &maxPrincipalDifference, &porePressure,
                                  &savedPorePressure, &excessPorePressure, &suctionModulus})
        v->assign(n, 0.0f);
    yieldState.assign(n, 0);
}

}  // namespace vh::stress
