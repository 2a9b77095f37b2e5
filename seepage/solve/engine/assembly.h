#pragma once
// The global skyline system of one iteration from the element matrices and the step's boundary values.

// Sizes the diagonal addresses, the matrix (single or double precision by the problem's flag) and the
// right-hand side for the loaded mesh. Returns 1, or 0 after 1138.
int AllocateSkylineStorage();

// K h = Q (steady state). Returns 1, or 0 when stopped or an element failed.
int AssembleSteadySeepageSystem();

// (dt K + M) h = M h_prev + dt Q (implicit Euler over the current step's increment). Returns 1 or 0.
int AssembleTransientSeepageSystem();
