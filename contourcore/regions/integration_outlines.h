#pragma once
// The integration-region outlines: for every element a small grid of points whose cells are the areas its
// integration points stand for (one cell per point). The element information view highlights one cell, and
// the field drawing draws the cells in that view.
#include <cstdint>
#include <vector>

#include "contourcore/problem/result_records.h"

namespace vh::contourcore {

// Points of one element's outline, by its number of integration points:
//   3 (triangle): 0-2 the corners, 3 the centroid, 4-6 the mid-sides of sides 1-2, 2-3, 3-1;
//   4 (quadrilateral): a 3 x 3 grid, row by row (corner 1, mid 1-2, corner 2), (mid 4-1, centroid, mid 2-3),
//     (corner 4, mid 3-4, corner 3); a mid-side is the mid-side node, else the middle of the side;
//   9 (quadrilateral): a 4 x 4 grid at thirds of the straight sides, mid-side nodes ignored;
//   any other count (and a 1-point triangle, whose cell is the element itself): all zero.
struct IntegrationRegionOutline {
    float x[16] = {};
    float y[16] = {};
};

// Set while the element information view highlights region r (from 1) of the element.
struct ElementHighlightRecord {
    std::uint8_t regionHighlighted[9] = {};
};

// Replaces both tables by one record per element slot (at least one). 1, or 0 after "Not enough memory
// available." with the tables left as they were.
int BuildIntegrationRegionOutlines(const std::vector<ResultElement>& elements,
                                   const std::vector<ResultNode>& nodes,
                                   std::vector<IntegrationRegionOutline>& outlines,
                                   std::vector<ElementHighlightRecord>& highlights);

// The outline of one element; false (outline untouched) when a corner or mid-side names no used node.
bool FillIntegrationRegionOutline(const ResultElement& element, const std::vector<ResultNode>& nodes,
                                  IntegrationRegionOutline* outline);

}  // namespace vh::contourcore
