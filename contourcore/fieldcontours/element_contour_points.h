#pragma once
// How an element is cut into the triangles that are contoured, and the points (nodes, filled-in
// mid-sides, the centre) those triangles are made of.
//
// Point i (0..7) belongs to node slot i + 1; point 8 is the centre of a quadrilateral. Shapes:
//   0 quad4: corners and centre, 4 triangles; 1 quad8: corners, mid-sides and centre, 8 triangles;
//   2 tri3: one triangle; 3 tri6: corners and mid-sides, 4 triangles.
#include <vector>

#include "contourcore/contours/contour_types.h"
#include "contourcore/problem/result_records.h"

namespace vh::contourcore {

enum ContourShape { kQuad4 = 0, kQuad8 = 1, kTri3 = 2, kTri6 = 3 };

int GetContourElementShape(const ResultElement& element);
int GetSubTriangleCount(int shape);

// Fills the points the shape uses (others are left as they are): a node's position and display value, an
// absent mid-side as the mean of its two corners, the centre as the element's interpolation at (0, 0) kept
// within its node values. `roundedValues` holds every node slot's display value rounded to 6 significant
// digits. False when a node slot names no used node: such an element is not contoured.
bool GetElementContourPoints(const ResultElement& element, int shape, const std::vector<ResultNode>& nodes,
                             const std::vector<float>& roundedValues, ContourPoint* points);

// The three points of triangle j of the shape.
void GetSubTriangle(int shape, int triangle, const ContourPoint* points, ContourPoint* out);

}  // namespace vh::contourcore
