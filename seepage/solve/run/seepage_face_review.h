#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// The review of the nodes marked for a seepage face after a step's iterations: where a reviewed node has
// reached a non-negative pore-water pressure it becomes a prescribed-head node at its own elevation.

// 1 when at least one node was turned (the driver iterates the step again), 0 when none was, -1 after a
// reported failure. Review by elevation is done first, then review by maximum pressure.
int ReviewSeepageFace(const SeepageJob& job);

}  // namespace vh::seepage
