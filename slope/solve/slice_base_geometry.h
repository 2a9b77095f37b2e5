#pragma once
// A slice's base: its angle, its length (the arc of a plain circle, else the chord) and the arms of the
// base forces about the moment axis.
#include "slope/solve/slice_state.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

// kSliceDone, or kSliceUnanalysable when the moment axis lies below the base centre. The base y and its
// raised flag at the centre must be set.
int ComputeSliceBaseGeometry(const SlopeSolverProblem& problem, const TrialSurface& surface,
                             SliceState& slice);

}  // namespace vh::slope
