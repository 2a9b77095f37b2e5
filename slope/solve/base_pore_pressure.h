#pragma once
// The pore-water pressure at a slice's base centre by the problem's pore-pressure option (0 none, 1 Ru,
// 2 piezometric lines, 3 pressure contours, 4-6 grid of heads, pressures or Ru, 7 seepage heads, 8 the
// stress program's pressures).
#include "slope/solve/pore_pressure_source.h"
#include "slope/solve/slice_state.h"

namespace vh::slope {

// Sets slice.u from the slice's weight, width, base and soil. `source` answers options 4-8 (it may be null
// when the problem uses none of them); `headOffset` is a Monte Carlo trial's sampled head offset (0
// outside the trials).
void ComputeBasePoreWaterPressure(const SlopeSolverProblem& problem, SliceState& slice,
                                  PorePressureSource* source, float headOffset = 0);

// The value at (x, y) from the nearest grid point in each quadrant around it (none farther than a squared
// distance of 100000): weighted by distance when two or more quadrants have one.
float NearestGridValue(const std::vector<GridValuePoint>& points, float x, float y);

}  // namespace vh::slope
