#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// The flux through each boundary node after a step, and the volume it has passed since the run began.
// The nodal fluxes are kept in the run's right-hand-side array until the next assembly.

// Returns 1, or 0 when an element matrix cannot be formed (reported by the element routine).
int ComputeNodalFluxes(const SeepageJob& job);

// Adds the current step's increment times the nodal flux to every node's cumulative volume. Returns 1.
int AccumulateNodalVolumes(const SeepageJob& job);

}  // namespace vh::seepage
