#pragma once

namespace vh::seepage {
// Darcy velocity and hydraulic gradient at every integration point from the current heads.

// Fills g_seepageRun.velocities, one record per integration point in element order (zeros for inactive
// elements). Returns 1.
int ComputeGaussPointVelocities();

}  // namespace vh::seepage
