#pragma once
// The convergence test after every solution (the vector norm of the temperatures and its change, into the
// ".cnp" file, the panel and the graph) and the admission of a transient step's phase-change region.
#include "thermal/solve/thermal_job.h"

namespace vh::thermal {

// 1 converged, 0 not yet, -1 the run must end (reported). Converged in an established phase-change region,
// it moves the step to its final iteration.
int CheckThermalConvergence(const ThermalJob& job);

// After a converged iteration of a transient step: admits up to the problem's limit of integration points
// per direction whose temperature crossed the phase-change temperature in the step, the warmest thawing
// and the coldest freezing first; when none is left the region is established. 1, or 0 after a message
// or when stopped.
int UpdatePhaseChangeRegion(const ThermalJob& job);

// A step whose iterations ran out without converging is marked in the panel, so its results are not taken
// for converged ones.
void ReportStepNotConverged(const ThermalJob& job, int step, int iterations);

}  // namespace vh::thermal
