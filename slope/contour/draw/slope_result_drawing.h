#pragma once
// The slope result drawing: the model (soils, lines, mesh, crack and pressure lines, points, pore-water
// pressure, loads, anchors), the slip-surface results over it, the sketch, axes and pictures. The same
// drawing serves the view, printing and the metafiles. It caches each point's, mesh node's, slip
// centre's and block point's page position and whether it lies in the area drawn, for the mouse tools;
// it changes nothing else of the problem.
#include "platform/gdi/device_context.h"
#include "slope/contour/draw/slope_draw_items.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

// clip in logical units (0.1 mm, either order of its corners).
void DrawSlopeResults(vh::DeviceContext& dc, const vh::Rect& clip, SlopeResultProblem& problem,
                      const SlopeDrawItems& items, const SlopeDrawTarget& target);

}  // namespace vh::slope
