#pragma once
// The state a step starts from, kept so that a driver can repeat the step: every per-point value and the
// total displacements. The stresses are kept as the step-start stresses themselves.
#include <cstdint>
#include <vector>

#include "stress/solve/stress_job.h"

namespace vh::stress {

struct StressStepStartState {
    std::vector<float> strain, maxPrincipalDifference, state1, state2, porePressure, excessPorePressure;
    std::vector<std::int32_t> yieldState;
    std::vector<float> totalDisplacement;
    std::vector<double> slipSpringForces;
};

// Copies the run's present state into `saved` (the stresses into the step-start stresses).
void SaveStepStartState(const StressJob& job, StressStepStartState& saved);

// Puts the saved state back: the stresses from the step-start stresses, into the saved stresses too, and
// the pore pressures into the saved pore pressures too.
void RestoreStepStartState(const StressJob& job, const StressStepStartState& saved);

}  // namespace vh::stress
