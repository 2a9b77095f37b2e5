#pragma once
// The slip surface each method slot shows: after loading its critical surface; a surface chosen by number,
// a rotation centre or a block pair replaces the surfaces of all four slots at once, each a copy of its
// own.
#include "slope/contour/slip_surface_geometry.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

// Every slot whose critical surface has a radius shows that surface again; the other slots keep theirs.
void RestoreCriticalSurfaces(SlopeResultProblem& problem);

// The slot whose critical surface carries the slice-force file's outline: the own method's, or Bishop's
// when the analysis has no own method or its critical surface has no radius.
int SliceForceSlot(const SlopeResultProblem& problem);

// Once loaded, each slot's critical surface with a radius gets its sliding mass and slices rebuilt (the
// specified or block surface of the slot's least factor) and is shown again; the slice-force file's
// outline stays as the solver wrote it. `geometry` is the pick tolerance in world units.
void RebuildCriticalSurfaces(SlopeResultProblem& problem, PickTolerance geometry);

// Surface `index` (0-based) in every slot, each with its own method's factor. False for an index the
// results do not hold.
bool ShowSlipSurface(SlopeResultProblem& problem, int index);

// Each slot shows the critical surface of rotation centre `centre` (1-based) for its own method. False
// when the centre has no surface.
bool ShowCentreSurfaces(SlopeResultProblem& problem, int centre);

// The block surface joining left point `leftPoint` and right point `rightPoint` (0-based) with the
// smallest factor of the viewed slot. False when the problem has no such pair.
bool ShowBlockPair(SlopeResultProblem& problem, int leftPoint, int rightPoint);

}  // namespace vh::slope
