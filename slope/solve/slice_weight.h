#pragma once
// The weight of a slice layer by layer, wet below each layer's piezometric line and dry above it, and the
// unit weights the vertical seismic coefficient scales.
#include "slope/solve/slice_state.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

// Effective unit weights of every soil: (1 + kv) times its unit weights, except soils without strength
// and bedrock, which keep theirs.
void ApplyVerticalSeismicCoefficient(SlopeSolverProblem& problem);

// The y of the soil's piezometric line at x; false when the soil has none (or it is empty).
bool GetPiezometricLineY(const SlopeSolverProblem& problem, int soil, float x, float& y);

// Weight, seismic weight, ground y and seismic arm of the slice whose base (y and soil) is set.
void ComputeSliceWeight(const SlopeSolverProblem& problem, const TrialSurface& surface, SliceState& slice);

}  // namespace vh::slope
