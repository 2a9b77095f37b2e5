#pragma once
// The slope CONTOUR drawing file's own sections over the shared ones: FONTVIEW's four label sizes (point
// and line numbers, contour labels, factor-of-safety values, axes), the factor-of-safety contour levels
// (CONTOUR) and the labelled contour segments (CONVALUES). The levels and labels read wait beside the
// problem until its results are loaded, then the contours are traced at those levels and labelled.
#include <memory>
#include <vector>

#include "contourcore/drawingfile/result_drawing_file.h"
#include "contourcore/problem/stored_labels.h"
#include "slope/contour/slope_result_problem.h"
#include "slope/files/soil_property_label.h"

namespace vh::slope {

// What the drawing file keeps for the factor contours until the problem's results are loaded.
struct StoredFactorContours {
    ContourLevels levels;
    std::vector<vh::contourcore::StoredSegmentLabel> labels;
};

// The sections for `problem`, whose levels and labelled segments are written, and `stored`, which a read
// fills; the soil labels read are made for `soilLabels`.
std::unique_ptr<vh::contourcore::ResultDrawingSections> MakeSlopeDrawingSections(
    const SlopeResultProblem& problem, StoredFactorContours& stored,
    std::shared_ptr<const SoilLabelProgram> soilLabels);

// Once the problem is loaded: its factor contours over the grid of centres traced at the stored levels,
// and the stored labels put on their segments (a label naming a level or segment that does not exist is
// passed over). The stored contours are emptied.
void ApplyStoredFactorContours(SlopeResultProblem& problem, StoredFactorContours& stored);

}  // namespace vh::slope
