#pragma once
// The slices of the surface the slice forces belong to, as the Slice Forces tool finds them: that
// surface put into the viewed slot, and the slice under a point of the world.
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

// Puts the forces' surface into the viewed slot's shown surface, with the slot's critical factor of
// safety, so that the slices the tool picks are those the forces were written for. True when the shown
// surface was another (its factor, centre, radius or number of boundaries differed) and the whole view is
// to be drawn again.
bool ShowForcesSurface(SlopeResultProblem& problem);

// The 1-based number of the slice of the viewed slot's shown surface under (x, y), base and top
// included; a point on a boundary belongs to the slice on its right. -1 when there is none.
int FindSliceAt(const SlopeResultProblem& problem, double x, double y);

// The corners of slice `number` (left top, left base, right base, right top). False when the shown
// surface has no such slice.
bool SliceCorners(const SlopeResultProblem& problem, int number, SliceBoundaryEntry& left,
                  SliceBoundaryEntry& right);

}  // namespace vh::slope
