#pragma once
// One contour triangle against the levels and bands: where a level cuts it (a segment) and which part of
// it lies in a band (a polygon of 3 to 5 points). The field is linear over the triangle; whether a vertex
// lies below, on or above a value is decided on 6 significant digits, where the crossing lies on the
// values as they are.
#include <cstdint>
#include <vector>

#include "contourcore/contours/contour_types.h"

namespace vh::contourcore {

// The levels and bands of one run, with their values rounded once for the whole run.
struct ContourBuildParameters {
    float firstLevel = 0;
    std::int32_t levelCount = 0;
    std::int32_t bandCount = 0;  // (levels - 1) x shades
    float increment = 0;
    std::int32_t shadesPerInterval = 1;
    bool linesWanted = false;
    bool bandsWanted = false;

    // Filled by PrepareContourBuild.
    float roundedFirst = 0;     // the first level rounded: the lines count from it
    float roundedLast = 0;      // first + (levels - 1) x increment, rounded
    std::vector<float> levels;  // level k: k x increment + rounded first
    std::vector<float> roundedLevels;
    std::vector<float> bandValues;  // value b: b x band width + first, b = 0 .. bandCount
    std::vector<float> roundedBandValues;
};

// Computes the level and band values of the run. Throws std::bad_alloc.
void PrepareContourBuild(ContourBuildParameters& p);

// Signs -1, 0, +1 of the rounded vertex values against the rounded level; true when the level cuts: two
// points of the triangle's boundary lie on it and the triangle does not lie in it.
bool ClassifyTriangleVertices(const ContourPoint* triangle, float roundedLevel, int* signs);

// The segment of a level that cuts the triangle: vertices on the level and edge crossings, in vertex
// order. False when that does not give exactly two points.
bool BuildTriangleSegment(const ContourPoint* triangle, float level, const int* signs,
                          ContourSegment* segment);

// The part of the triangle between two band values, from combined signs -2 below lower, -1 on lower,
// 0 between, +1 on upper, +2 above upper. False unless it has 3 to 5 points.
bool BuildBandPolygon(const ContourPoint* triangle, float lower, float upper, const int* combinedSigns,
                      ShadingPolygon* polygon);

// Append the triangle's segments to the levels' lists and its polygons to the bands' lists, trying only
// the levels and bands that its value range can meet. Throw std::bad_alloc when a list cannot grow.
void AddTriangleContourSegments(const ContourBuildParameters& p, const ContourPoint* triangle,
                                std::vector<ContourLineSet>& lines);
void AddTriangleShadingPolygons(const ContourBuildParameters& p, const ContourPoint* triangle,
                                std::vector<ShadingPolygonSet>& bands);

// Adds to counts[b] the polygons AddTriangleShadingPolygons would append to band b.
void CountTriangleShadingPolygons(const ContourBuildParameters& p, const ContourPoint* triangle,
                                  std::vector<std::int64_t>& counts);

}  // namespace vh::contourcore
