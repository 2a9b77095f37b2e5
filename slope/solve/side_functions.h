#pragma once
// The interslice side function f(x) at a slice's right side, by the problem's side-function type:
// 1 constant, 2 half-sine, 3 clipped sine, 4 trapezoidal, 5 fully specified, 6 and 7 the Corps of
// Engineers assumptions, 8 Lowe-Karafiath, 9 the finite-element based function.
#include "slope/solve/slice_state.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

float EvaluateSideFunction(const SlopeSolverProblem& problem, const TrialSurface& surface,
                           const SliceState& slice);

// Whether the type's value is one of the whole slice (the ground's slope across it, and for the
// Lowe-Karafiath assumption the base's too) rather than one of its right side: the side between two slices
// then takes the mean of theirs.
inline bool SideFunctionOfTheSlice(int type) {
    return type == 7 || type == 8;
}

// The finite-element based function (type 9) at the slice's right side, from the crest (x1, y1) and toe
// (x2, y2) of the slope.
float FiniteElementSideFunction(const SlopeSolverProblem& problem, const TrialSurface& surface,
                                const SliceState& slice);

}  // namespace vh::slope
