#pragma once
// What the DEFINE and CONTOUR programs compute alike from the slope geometry: where an anchor's bonded
// part ends, and where the slip-surface limit markers stand on the ground surface (soil line 1).
#include "slope/files/slope_problem.h"

namespace vh::slope {

// The end of the bonded part: from the inside point towards the outside point by the bonded length, cut to
// the anchor's length (the cut length is stored). On the inside point when the length or the bonded length
// is 0; unchanged when the inside point does not exist.
void LocateAnchorPoint(const ProblemTable<SlopePointRecord>& points, AnchorRecord& anchor);

// The two markers as left x, left y, right x, right y: line 1's ends, or with specified limits the ground
// points at the stored limit x values (a limit outside line 1's range stays at its end). 1 when line 1
// has a valid first and last point, else 0 with what could be found (zeros otherwise). With `endsOnly`
// the ends alone. Nothing is stored: drawing, extents and dragging never change the problem.
int GetSlipSurfaceLimits(const SlopeProblem& problem, float out[4], bool endsOnly);

// The markers where the solver applies the limits, as the CONTOUR program draws them: at the limit x
// values whenever they span a range, whatever the LIMIT line's flag says; at line 1's ends otherwise.
int GetAppliedSlipSurfaceLimits(const SlopeProblem& problem, float out[4]);

// The same, storing the markers' x values as the problem's limits: what the data-file writer and Verify
// do. Returns what GetSlipSurfaceLimits returns.
int StoreSlipSurfaceLimits(SlopeProblem& problem, float out[4]);

}  // namespace vh::slope
