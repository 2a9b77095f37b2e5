/*
 * Copies the state a step changes out of the run and back, so the step can be solved again from
 * the same start.
 */
#include "stress/solve/stress_step_state.h"

namespace vh::stress {

void SaveStepStartState(const StressJob& job, StressStepStartState& saved) {
    StressPointArrays& points = job.run.points;
    // The stresses stay in the run and not in `saved`, so a later save overwrites them and an
    // older `saved` can no longer bring its own back.
    points.stepStartStress = points.stress;
    saved.strain = points.strain;
    saved.maxPrincipalDifference = points.maxPrincipalDifference;
    saved.state1 = points.state1;
    saved.state2 = points.state2;
    saved.porePressure = points.porePressure;
    saved.excessPorePressure = points.excessPorePressure;
    saved.yieldState = points.yieldState;
    saved.totalDisplacement = job.run.totalDisplacement;
    saved.slipSpringForces = job.run.slipSpringForces;
}

void RestoreStepStartState(const StressJob& job, const StressStepStartState& saved) {
    StressPointArrays& points = job.run.points;
    points.stress = points.stepStartStress;
    // The saved copies go back too, or they would keep values from the abandoned attempt.
    points.savedStress = points.stepStartStress;
    points.strain = saved.strain;
    points.maxPrincipalDifference = saved.maxPrincipalDifference;
    points.state1 = saved.state1;
    points.state2 = saved.state2;
    points.porePressure = saved.porePressure;
    points.savedPorePressure = saved.porePressure;
    points.excessPorePressure = saved.excessPorePressure;
    points.yieldState = saved.yieldState;
    job.run.totalDisplacement = saved.totalDisplacement;
    job.run.slipSpringForces = saved.slipSpringForces;
}

}  // namespace vh::stress
