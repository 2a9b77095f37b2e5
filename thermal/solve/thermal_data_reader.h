#pragma once
// The solver's strict reader of the thermal data file: FILEINFO of version 4.0 or later first, then only
// known sections up to qBOUNDARY, which ends the read. Every number is held to its range before it names
// a record or sizes a table.
#include "thermal/solve/thermal_job.h"

namespace vh::thermal {

// Reads problem.dataFilePath into the job's (empty) problem. 1, or 0 after the program's message; the
// tables then hold what was read so far, for the caller to reset.
int ReadThermalDataForSolver(const ThermalJob& job);

}  // namespace vh::thermal
