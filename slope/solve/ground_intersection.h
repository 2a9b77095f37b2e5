#pragma once
// Where a trial surface enters and leaves the slope: its crossings with the ground, the pair of them that
// bounds the sliding mass, the straight projections and the tension crack of circles, and the codes of
// surfaces that cannot be analysed.
#include "slope/solve/solver_messages.h"
#include "slope/solve/surface_work.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

constexpr int kProblemExceedsLimit = 1648;

enum class Side { Left, Right };

// The y of the circle's lower arc at x.
float CircleYAt(const TrialSurface& surface, float x);

// The point where a line from `point` at `angle` degrees meets the ground (or the crack line), moved one
// unit further along the line; the point itself when no ground segment lies in that direction.
Point2 ProjectToGround(const SlopeSolverProblem& problem, Side side, const Point2& point, float angle);

// The exact crossing of the projection line from a tangent point with the ground; beyond the slip-surface
// limits by one unit at the tangent point's height when no ground segment lies in that direction.
Point2 ProjectTangentToGround(const SlopeSolverProblem& problem, Side side, const Point2& tangent,
                              float angle);

// The reported centre and radius of a polyline surface from its first and last ground crossings.
void ComputeSurfaceCentre(const SlopeSolverProblem& problem, TrialSurface& surface, SurfaceWork& work);

// Finds the two ends. 1, or 0 after 1648 when the surface meets the ground more than 400 times; a
// surface without a proper cut is marked rejected.
int IntersectSurfaceWithGround(const SlopeSolverProblem& problem, TrialSurface& surface, SurfaceWork& work,
                               SlopeMessageSink& messages);

// The circle's projection lines and the tension crack at a given angle move its ends.
void ApplyProjectionsAndCracks(const SlopeSolverProblem& problem, TrialSurface& surface);

// Sets surface.code to the first code that applies (995, 996, 997, 998), or 0.
void CheckSurfaceEnds(const SlopeSolverProblem& problem, TrialSurface& surface);

}  // namespace vh::slope
