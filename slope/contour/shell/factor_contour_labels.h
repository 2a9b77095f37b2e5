#pragma once
// The Contour Labels tool of the slope CONTOUR program: a click on a factor-contour label takes it off, a
// click beside a contour line puts the level's value on the segment nearest the click.
#include "platform/gdi/geometry.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

// The click at a world point. 0 when there are no contours (the tool ends); else 1, with `changed` set and
// `repaint` the device rectangle of the label put on or taken off (empty when it could not be placed: the
// whole view then), or nothing changed when no line is near.
int ToggleFactorContourLabel(SlopeResultProblem& problem, double x, double y, bool& changed,
                             vh::Rect& repaint);

}  // namespace vh::slope
