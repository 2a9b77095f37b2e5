#pragma once
// Where slice sides must fall on a trial surface (ground and bedrock vertices, pressure-boundary points,
// crossings with soil lines), the thinned and trimmed list of them, and the slices laid out between them.
#include "slope/solve/solver_messages.h"
#include "slope/solve/surface_work.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

// 1 when the point lies within the segment's x and y ranges (or on an end), 2 when only its x does, 3 when
// only its y does, else 0. The point's coordinates are snapped to an end's within 0.00001 of them.
int PointWithinSegmentBox(Point2& point, const Point2& a, const Point2& b);

// Collects the candidate sides in the order of the search (the two ends first). 1, or 0 after 1648 when
// more than 400 would be needed.
int CollectSliceBoundaries(const SlopeSolverProblem& problem, const TrialSurface& surface, SurfaceWork& work,
                           SlopeMessageSink& messages);

// Sorts, thins (sides closer than 1% of the nominal slice width merge) and trims the candidates to the two
// ends, with the ground's y at each; fewer than two sides flag the surface.
void PrepareSliceBoundaries(const SlopeSolverProblem& problem, const TrialSurface& surface,
                            SurfaceWork& work);

// Slices of nearly the nominal width between each pair of sides; their number may exceed the requested one.
void LayOutSlices(const SlopeSolverProblem& problem, SurfaceWork& work);

}  // namespace vh::slope
