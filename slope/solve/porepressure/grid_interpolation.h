#pragma once
// The grid-of-values pore pressures (options 4, 5 and 6) as a smooth surface through the grid points: a
// thin-plate kernel sum with a linear drift, in coordinates scaled by the points' x and y ranges.
#include "slope/solve/solver_messages.h"
#include "slope/solve/solver_problem.h"

namespace vh::slope {

// Sets up problem.gridInterpolation from problem.gridValues: once per run, before the slip surfaces are
// analysed. Points that span no range in x or in y (none, or one) set nothing up, and the slice analysis
// then takes the values from the nearest points itself; so do points that give no interpolant (two at one
// place, or all on one line), after a message. Returns 1.
int SetUpGridInterpolation(SlopeSolverProblem& problem, SlopeMessageSink& messages);

// The interpolant's value at (x, y); only when problem.gridInterpolation.ready.
float GridInterpolatedValueAt(const GridInterpolation& grid, float x, float y);

}  // namespace vh::slope
