#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// The heads (and, from earlier results, fluxes, volumes, conductivities or pore pressures) a run starts
// from, by job.run.initialConditionKind: 0 the data file (water table or node elevations), 1 a head
// file, 2 a head file and a material-property file, 3 a pore-pressure file, 4 a head file plus a
// pore-pressure file.

// Returns 1, or 0 after a message. Every node, element and point number read from a file is checked
// against the mesh before it is used.
int SetInitialConditions(const SeepageJob& job);

}  // namespace vh::seepage
