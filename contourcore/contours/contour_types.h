#pragma once
// What contour generation produces: the segments of every level and the polygons of every band.
#include <cstdint>
#include <vector>

namespace vh::contourcore {

// A point of an element's contour triangles: world position, value and the value rounded to 6
// significant digits (taken once per point, since every level and band compares the rounded value).
struct ContourPoint {
    float x = 0;
    float y = 0;
    float value = 0;
    float rounded = 0;
};

struct ContourSegment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t labelled = 0;  // set by Contour Labels
};

struct ShadingPolygon {
    std::int32_t pointCount = 0;  // 3 to 5
    float x[5] = {};
    float y[5] = {};
};

using ContourLineSet = std::vector<ContourSegment>;     // the segments of one level
using ShadingPolygonSet = std::vector<ShadingPolygon>;  // the polygons of one band

}  // namespace vh::contourcore
