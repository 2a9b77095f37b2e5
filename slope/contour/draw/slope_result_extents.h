#pragma once
// What the slope result drawing shows, for Zoom Objects, the page fit, printing and export: whether it
// shows anything of the problem, and the world box of what it shows. The sketch, axes and pictures are
// the shared drawing's and are asked of it.
#include "slope/contour/draw/slope_draw_items.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

// The slip centres and the shown surface count even before a problem is loaded: the view then still
// offers its object tools, as it always has. Factor contours alone never count.
bool AnyVisibleSlopeObjects(const SlopeResultProblem& problem, const SlopeDrawItems& items);

// Widens box (x min, y min, x max, y max, world) by what the drawing shows of the problem: points, lines,
// crack, pressure and pore-pressure lines, anchors, the mesh of a mesh-based pore-pressure option, every
// slip centre and block point, the axis and the shown surface with its factor's label.
void CollectSlopeObjectsExtents(const SlopeResultProblem& problem, const SlopeDrawItems& items, float box[4]);

}  // namespace vh::slope
