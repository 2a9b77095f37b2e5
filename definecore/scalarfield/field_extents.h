#pragma once
// What the field products' Zoom Objects takes in besides the world points of their records: the page
// extent of the node numbers, the margin around the pole, and the corners of the infinite elements where
// only their symbols are shown.
#include "platform/gdi/device_context.h"

namespace vh::definecore {

// The margin the pole's symbol takes around it, in page logical units.
constexpr int kPoleExtentMargin = 30;

// The world point of page offset (dx, dy) from world point (x, y) into the box.
void TakePageOffset(float box[4], float x, float y, int dx, int dy);

// The extent of the highest node slot's number in the node-number font.
vh::Size NodeNumberExtent();

// The pole with its margin into the box; with `corners` also the corner nodes of every infinite element
// (for a drawing that shows no nodes, elements or material colours, where they alone show the mesh).
void TakeInfiniteElementExtents(float box[4], float poleX, float poleY, bool corners);

}  // namespace vh::definecore
