#pragma once
// The sliding mass of a shown slip surface, rebuilt from the problem for drawing and picking: its outline
// from the left top down to the slip surface, along it one entry per slice boundary, up to the right top
// and back along the ground. The factor-of-safety file holds only a surface's number, centre and radius,
// so the display finds the surface's ends on the ground and cuts the slices itself; this is the
// display's own construction, kept apart from the solver's.
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

// Two points closer than both distances (world units) are one point.
struct PickTolerance {
    float x = 0;
    float y = 0;
};

// Each builder replaces the record's outline and returns 1; 0 leaves it empty (no ground line, a surface
// that does not cut the ground twice, or no width), and the surface is drawn without a sliding mass.
// Every entry built gets tag 1 and mid height 0.
int BuildCircularSlipSurface(const SlopeProblem& problem, SlipSurfaceRecord& record, PickTolerance tolerance);
// Surface `number` of the problem's specified slip surfaces.
int BuildSpecifiedSlipSurface(const SlopeProblem& problem, SlipSurfaceRecord& record, int number,
                              PickTolerance tolerance);
// Block surface `number` (1-based, in the solver's numbering).
int BuildBlockSlipSurface(const SlopeProblem& problem, SlipSurfaceRecord& record, long long number,
                          PickTolerance tolerance);

// The builder the problem's kind of slip surface takes, for the record's own number.
int BuildShownSlipSurface(const SlopeProblem& problem, SlipSurfaceRecord& record, PickTolerance tolerance);

}  // namespace vh::slope
