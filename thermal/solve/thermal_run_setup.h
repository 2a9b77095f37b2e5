#pragma once
// What a run needs before its first iteration: the functions fitted, every node's equation code, the
// integration points numbered with their state, the equation system laid out and the q edges' mid-side
// nodes found.
#include "thermal/solve/thermal_job.h"

namespace vh::thermal {

// Fits every property and boundary function and sets the node codes: unused outside the active elements,
// prescribed for a temperature boundary, free otherwise. 1, or 0 after a message.
int FitFunctionsAndSetNodeCodes(const ThermalJob& job);

// Numbers the integration points, zeroes their state and phase flags, lays out the system and finds the
// mid-side node of every q edge. 1, or 0 after a message.
int PrepareThermalSystem(const ThermalJob& job);

}  // namespace vh::thermal
