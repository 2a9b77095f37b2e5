#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// Creating and forgetting the solver's tables.

// Mode 0 forgets the problem (analysis type, file-name offset, density values); mode 1 creates the empty
// tables and run tables. Both put the current step back to the step the run starts from and clear the
// run flag.
void InitializeModelArrays(const SeepageJob& job, int mode);

// Releases every table of the problem and of the run. Returns 1.
int FreeModelArrays(const SeepageJob& job);

// Sizes the run's tables for the loaded mesh: integration-point offsets, state, previous log10 K,
// velocities and per-point values, the right-hand side. Returns 1, or 0 after 1138.
int PrepareRunTables(const SeepageJob& job);

}  // namespace vh::seepage
