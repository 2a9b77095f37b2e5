#pragma once
// The contours of the drawing as they stand, whatever they were generated from: drawn, labelled, saved
// with the drawing and reset with it. A product with node fields builds them over its elements
// (contourcore/fieldcontours); another product fills them its own way.
#include <vector>

#include "contourcore/contours/contour_settings.h"
#include "contourcore/contours/contour_types.h"

namespace vh::contourcore {

// The contours of the drawing: its settings, the lines of every level, the shading of every band and the
// freeze-thaw line of every loaded step, kept from one generation to the next.
struct ContourState {
    ContourSettings settings;
    std::vector<ContourLineSet> lines;      // one per level of the last generation
    std::vector<ContourLineSet> timeLines;  // one per loaded step, in step order
    std::vector<ShadingPolygonSet> bands;   // band 0 first
};

extern ContourState g_contours;

// Settings back to those of a new drawing, every line and band freed.
void ResetContourState();

}  // namespace vh::contourcore
