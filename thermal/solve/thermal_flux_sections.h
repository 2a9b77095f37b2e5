#pragma once
// The heat passing each flux section: the elements a section crosses, found once before the iterations,
// and after every written step the heat flowing between the two sides of each crossing with the change
// of the heat stored between them.
#include "thermal/solve/thermal_job.h"

namespace vh::thermal {

// The crossings of every flux section. 1, or 0 after "Insufficient available memory.".
int LocateFluxSectionCrossings(const ThermalJob& job);

// The heat flux and storage of every crossing and section from the current and previous temperatures and
// the properties the last iteration recorded. A crossing whose heat flows from side 1 to side 2 counts its
// storage against it, so that a section's total tells the heat that passes it. 1, or 0 when an element
// failed (after its message) or the run was stopped.
int ComputeFluxSectionFluxes(const ThermalJob& job);

}  // namespace vh::thermal
