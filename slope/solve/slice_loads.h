#pragma once
// The external forces on a trial surface's sliding mass: water on its two end faces, point loads over the
// surface and on each slice.
#include "slope/solve/surface_work.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

// Horizontal water forces on the end faces (negative where they push against the movement) and their arms
// measured down from the moment axis.
struct EndWaterForces {
    float left = 0, right = 0;
    float armLeft = 0, armRight = 0;
};

EndWaterForces ComputeEndWaterForces(const SlopeSolverProblem& problem, const TrialSurface& surface);

// The moment about the axis and the horizontal force of every load over the surface.
struct PointLoadSums {
    float moment = 0, force = 0;
};

PointLoadSums SumPointLoadsOnSurface(const SlopeSolverProblem& problem, const TrialSurface& surface,
                                     const SurfaceWork& work);

// The loads on one slice: normal to its base, vertical and horizontal sums, and for the slice-force file
// the negated horizontal and vertical sums of each kind of load.
struct SliceLoads {
    float normal = 0, vertical = 0, horizontal = 0;
    float lineX = 0, lineY = 0, anchorX = 0, anchorY = 0, pressureX = 0, pressureY = 0;
};

// `alpha` is the slice's base angle in radians.
SliceLoads ComputeSliceLoads(const SlopeSolverProblem& problem, const TrialSurface& surface,
                             const SurfaceWork& work, const Slice& slice, float alpha);

}  // namespace vh::slope
