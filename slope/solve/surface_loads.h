#pragma once
// The point loads a trial surface gets from the anchors it cuts and from the pressure boundaries over its
// slices, appended behind the data file's line loads.
#include "slope/solve/solver_messages.h"
#include "slope/solve/surface_work.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

constexpr int kAnchorLoadError = 1844;
constexpr int kPressureBoundaryError = 1657;

// Starts the surface's load table with the data file's line loads.
void ResetSurfaceLoads(const SlopeSolverProblem& problem, SurfaceWork& work);

// 1, or 0 after 1844 when an anchor names a point the table does not hold.
int AddAnchorLoads(const SlopeSolverProblem& problem, const TrialSurface& surface, SurfaceWork& work,
                   SlopeMessageSink& messages);

// 1, or 0 after 1657 when a pressure boundary names a point the table does not hold.
int AddPressureBoundaryLoads(const SlopeSolverProblem& problem, SurfaceWork& work,
                             SlopeMessageSink& messages);

}  // namespace vh::slope
