#pragma once
// A slice's base: its angle, its length (the arc of a plain circle, else the chord) and the arms of the
// base forces about the moment axis.
#include "slope/solve/slice_state.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

// The base y at a slice side, which the slice to its right starts from: the slices of a surface take it
// from their neighbour instead of finding it again.
struct SideBaseY {
    bool known = false;
    float x = 0, y = 0;
};

// kSliceDone, or kSliceUnanalysable when the moment axis lies below the base centre. The base y and its
// raised flag at the centre must be set. `side` (optional, one per surface, unknown at its first slice)
// holds the base y of the slice's left side when that is the side it kept, and takes its right side's.
int ComputeSliceBaseGeometry(const SlopeSolverProblem& problem, const TrialSurface& surface,
                             SliceState& slice, SideBaseY* side = nullptr);

}  // namespace vh::slope
