#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// The global skyline system of one iteration from the element matrices and the step's boundary values.

// The element conductivity matrix (8 x 8, single precision) in double, given back the two properties its
// exact form has: it is symmetric, and a uniform head drives no flow, so every row sums to zero. The
// system is solved with it, and the nodal fluxes are taken from it, so that they balance the solution.
void ConductivityInDouble(const float* k, double* out);

// Sizes the diagonal addresses of the profile (which nodes own an equation), the matrix and the
// right-hand side for the loaded mesh. Returns 1, or 0 after 1138.
int AllocateSkylineStorage(const SeepageJob& job);

// K h = Q (steady state). Returns 1, or 0 when stopped or an element failed.
int AssembleSteadySeepageSystem(const SeepageJob& job);

// (dt K + M) h = M h_prev + dt Q (implicit Euler over the current step's increment). Returns 1 or 0.
int AssembleTransientSeepageSystem(const SeepageJob& job);

// Solves the assembled system with the prescribed heads imposed, in double; the solution replaces the
// right-hand side. Returns 1, or 0 when the solver failed (its message shown) or the run was stopped.
int SolveSeepageSystem(const SeepageJob& job);

}  // namespace vh::seepage
