#pragma once
// The global system of heat conduction for one iteration, K T = Q in a steady state and the implicit
// step (dt K + M) T = dt Q + M T_previous in time, its solution with the prescribed temperatures imposed,
// and the nodal heat flux a finished step reports.
#include "thermal/solve/thermal_job.h"

namespace vh::thermal {

// 1, or 0 when the run was stopped or an element failed (after its message).
int AssembleSteadyThermalSystem(const ThermalJob& job);
int AssembleTransientThermalSystem(const ThermalJob& job);

// Solves the assembled system; the current temperatures take the solution. 1, or 0 when the solver failed
// (its message shown) or the run was stopped.
int SolveThermalSystem(const ThermalJob& job);

// The heat flux at every boundary node, K T plus, in time, M (T - T_previous) / dt, from the properties the
// last iteration recorded, into the right-hand side (0 at the other nodes). A node of a zero nodal-flux
// boundary keeps 0. 1, or 0 when stopped or an element failed.
int ComputeNodalHeatFlux(const ThermalJob& job);

}  // namespace vh::thermal
