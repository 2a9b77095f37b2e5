#pragma once
// The outline of a mesh element on the page, as the DEFINE and CONTOUR drawings fill, hatch and line it,
// and the hatch of an infinite element.
#include <cstdint>
#include <vector>

#include "framework/view/drawing_pass.h"

namespace vh::framework {

// An element's nodes: corners 1-4 (the fourth 0 for a triangle), then the mid-side node after each corner
// (0 when absent). The outline runs through each corner and then its mid-side node, when that names a
// placed node, and is left open: a polygon closes itself, a polyline adds the first point again.
void BuildElementOutline(const DrawingPass& pass, const std::int32_t (&nodes)[8],
                         std::vector<vh::Point>& outline);

// The hatch of an element reaching infinity (xInfinity, yInfinity not both 0): crossed when it reaches
// it both ways, horizontal lines for x alone, vertical for y alone.
int InfiniteElementHatch(int xInfinity, int yInfinity);

// Hatches the outline of an element reaching infinity in grey (black on a two-colour device), without a
// border; an element that does not reach infinity is left as it is.
void HatchInfiniteElement(DrawingPass& pass, const std::vector<vh::Point>& outline, int xInfinity,
                          int yInfinity);

}  // namespace vh::framework
