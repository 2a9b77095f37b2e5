#pragma once
// Contour generation over elements: one nodal field (each node's display value) over the contoured
// elements turned into the segments of every contour level and the polygons of every shading band. Each
// element is cut into triangles over which the field is linear, and the levels and bands are intersected
// with them exactly.
#include <cstdint>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/contours/contour_types.h"
#include "contourcore/contours/triangle_contours.h"
#include "contourcore/problem/result_records.h"

namespace vh::contourcore {

// The tables a run reads: nodes with their display values, elements, materials (material n in slot
// n - 1) and whether infinite elements take part (Element Regions).
struct ContourMesh {
    const std::vector<ResultNode>& nodes;
    const std::vector<ResultElement>& elements;
    const std::vector<ResultMaterial>& materials;
    bool infiniteElementsShown = false;
};

// Rebuilds the lines (when contour lines are shown) and the bands (when contour shading is shown) of the
// current settings. 1 on success or when there is nothing to build (a flat field, no levels, levels the
// settings check refuses), 0 after "Not enough memory available." with no lines and no bands.
int GenerateContours(const ContourMesh& mesh, bool linesShown, bool shadingShown);

// Appends the line of one level of the current display values to the freeze-thaw lines (an empty line
// set when nothing can be built). 1, or 0 after "Not enough memory available.".
int GenerateSingleLevelContour(const ContourMesh& mesh, float level);

// Cuts every contoured element; lines gets one list per level, bands one per band. 1, or 0 after "Not
// enough memory available." with both lists emptied.
int ContourAllElements(const ContourMesh& mesh, ContourBuildParameters& parameters,
                       std::vector<ContourLineSet>& lines, std::vector<ShadingPolygonSet>& bands);

}  // namespace vh::contourcore
