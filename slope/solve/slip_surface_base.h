#pragma once
// The y of a trial surface at an x, and the base of a slice there: the soil it lies in, raised to the top
// of bedrock where the surface would cut into it.
#include "slope/solve/trial_surface.h"

namespace vh::slope {

// The surface's y at x: a circle with its projection lines, or a polyline surface.
float SlipSurfaceYAt(const TrialSurface& surface, float x);

struct SliceBase {
    float y = 0;
    int soil = 1;         // the soil the base lies in, 1..50
    bool raised = false;  // the base was raised to the line where the soil walk stopped (bedrock)
};

SliceBase SlipSurfaceBaseY(const SlopeSolverProblem& problem, const TrialSurface& surface, float x);

// The y at x of the tension-crack line.
float CrackLineYAt(const SlopeSolverProblem& problem, float x);

}  // namespace vh::slope
