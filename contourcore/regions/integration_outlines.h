#pragma once
// The integration-region outlines: for every element a small grid of points whose cells are the areas its
// integration points stand for (one cell per point). The element information view highlights one cell, and
// the field drawing draws the cells in that view.
#include <cstdint>
#include <vector>

#include "contourcore/fieldtables/field_records.h"
#include "contourcore/problem/result_records.h"

namespace vh::contourcore {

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
