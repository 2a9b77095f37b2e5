#pragma once
// What Start does before the calculation begins, once the data file has been read again: the check of
// the saved steps a restart goes on from, the initial files read, the functions fitted, the initial-state
// files written and the outputs the run replaces deleted. The calculation then runs the driver of the
// analysis.
#include "thermal/solve/thermal_job.h"

namespace vh::thermal {

// 1 when the run may begin, 0 after a message.
int PrepareThermalStart(const ThermalJob& job);

// The driver of the problem's analysis with the result files of every saved step. 1 when the run
// completed, 0 when it failed (after a message) or was stopped.
int RunThermalAnalysis(const ThermalJob& job);

}  // namespace vh::thermal
