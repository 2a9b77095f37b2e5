#pragma once

namespace vh::seepage {
// The global skyline system of one iteration from the element matrices and the step's boundary values.

// Sizes the diagonal addresses of the profile (which nodes own an equation), the matrix and the
// right-hand side for the loaded mesh. Returns 1, or 0 after 1138.
int AllocateSkylineStorage();

// K h = Q (steady state). Returns 1, or 0 when stopped or an element failed.
int AssembleSteadySeepageSystem();

// (dt K + M) h = M h_prev + dt Q (implicit Euler over the current step's increment). Returns 1 or 0.
int AssembleTransientSeepageSystem();

// Solves the assembled system with the prescribed heads imposed, in double; the solution replaces the
// right-hand side. Returns 1, or 0 when the solver failed (its message shown) or the run was stopped.
int SolveSeepageSystem();

}  // namespace vh::seepage
