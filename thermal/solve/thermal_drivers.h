#pragma once
// The steady-state and transient drivers of a thermal run: the set-up of the run's system, the iterations
// of each step with the admission of its phase-change region, the nodal heat flux and the results of the
// saved steps. Halt Iteration ends the current step's iterations; Stop ends the run.
#include "thermal/solve/thermal_job.h"

namespace vh::thermal {

// The set-up both drivers begin with, after the problem was read and its functions fitted. 1, or 0.
int SetUpThermalRun(const ThermalJob& job);

// 1 when the run completed, 0 when it failed (after a message) or was stopped. A step that used up its
// iterations without converging is marked and its results written; the run goes on.
int RunSteadyStateThermal(const ThermalJob& job);
int RunTransientThermal(const ThermalJob& job);

}  // namespace vh::thermal
