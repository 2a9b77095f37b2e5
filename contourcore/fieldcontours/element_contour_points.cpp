/*
 * Turns one element into the points and triangles that are contoured. GetContourElementShape picks
 * a row of kShapes from the node slots in use, GetElementContourPoints checks the element and
 * fills that row's points, and GetSubTriangle then copies three of them for each triangle. The
 * same shape value must be passed through all the calls, and the triangles may be read only after
 * the points were filled successfully.
 */
#include "contourcore/fieldcontours/element_contour_points.h"

#include <algorithm>
#include <cstdint>

#include "fe/interpolation.h"
#include "framework/core/rounding.h"

namespace vh::contourcore {

namespace {

struct ShapeTable {
    // An upper bound for the scan, not a count of points: quad4 uses five points but scans 9
    // positions to reach the centre at 8.
    int positions;  // point positions scanned
    bool used[9];
    int triangleCount;
    int triangles[8][3];
};

// Indexed by ContourShape, so the rows must keep the order of that enum. Mid-side point 4 lies
// between corners 0 and 1, point 5 between 1 and 2, and so on, the last one closing back to corner
// 0. Triangle rows of -1 are filler beyond triangleCount and must not be used as point indices.
constexpr ShapeTable kShapes[4] = {
    {9,
     {true, true, true, true, false, false, false, false, true},
     4,
     {{0, 1, 8}, {1, 2, 8}, {2, 3, 8}, {3, 0, 8}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}},
    {9,
     {true, true, true, true, true, true, true, true, true},
     8,
     {{0, 4, 8}, {4, 1, 8}, {1, 5, 8}, {5, 2, 8}, {2, 6, 8}, {6, 3, 8}, {3, 7, 8}, {7, 0, 8}}},
    {3,
     {true, true, true, false, false, false, false, false, false},
     1,
     {{0, 1, 2},
      {-1, -1, -1},
      {-1, -1, -1},
      {-1, -1, -1},
      {-1, -1, -1},
      {-1, -1, -1},
      {-1, -1, -1},
      {-1, -1, -1}}},
    {7,
     {true, true, true, false, true, true, true, false, false},
     4,
     {{0, 4, 6}, {1, 5, 4}, {2, 6, 5}, {4, 5, 6}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}},
};

// Node numbers count from 1, so node n sits in slot n - 1; a slot whose own number is 0 is free
// and gives nullptr, like a number outside the table.
const ResultNode* UsedNode(const std::vector<ResultNode>& nodes, std::int32_t number) {
    if (number < 1 || number > static_cast<std::int64_t>(nodes.size())) return nullptr;
    const ResultNode& n = nodes[number - 1];
    return n.number != 0 ? &n : nullptr;
}

float Rounded(float v) {
    return framework::RoundToSignificantFloat(v, 6);
}

// The centre of a quadrilateral: the corners' mean position, the value interpolated at (0, 0) and kept
// within the node values, so that a quadratic element's centre does not overshoot its nodes.
ContourPoint CentrePoint(const ResultElement& element, const std::vector<ResultNode>& nodes) {
    double sx = 0, sy = 0;
    for (int i = 0; i < 4; ++i) {
        // Indexed without a check: GetElementContourPoints has already made sure that the four
        // corners are present and name used nodes.
        const ResultNode& n = nodes[element.nodes[i] - 1];
        sx += n.x;
        sy += n.y;
    }
    float weights[8];
    fe::ComputeShapeFunctions(weights, 0.0, 0.0, element.nodes);
    double value = 0;
    float lowest = 0, highest = 0;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        if (element.nodes[i] == 0) continue;
        const float v = nodes[element.nodes[i] - 1].displayValue;
        value += static_cast<double>(weights[i]) * v;
        // The first node in use seeds both limits; starting from 0 would let the clamp admit
        // values outside the nodes' range.
        lowest = first ? v : std::min(lowest, v);
        highest = first ? v : std::max(highest, v);
        first = false;
    }
    ContourPoint p;
    p.x = static_cast<float>(sx * 0.25);
    p.y = static_cast<float>(sy * 0.25);
    // With the usual eight-node weights at the centre, -0.25 for a corner and 0.5 for a mid-side,
    // corners of 0 and mid-sides of 1 interpolate to 2, which is cut back to 1.
    p.value = std::clamp(static_cast<float>(value), lowest, highest);
    p.rounded = Rounded(p.value);
    return p;
}

}  // namespace

// A single mid-side node is enough for the quadratic shape, as the absent ones are filled in
// later. Slot 8 counts only when slot 4 is in use, so a triangle with something in slot 8 can
// still be tri3.
int GetContourElementShape(const ResultElement& e) {
    const bool midSide =
        e.nodes[4] != 0 || e.nodes[5] != 0 || e.nodes[6] != 0 || (e.nodes[3] != 0 && e.nodes[7] != 0);
    if (e.nodes[3] != 0) return midSide ? kQuad8 : kQuad4;
    return midSide ? kTri6 : kTri3;
}

int GetSubTriangleCount(int shape) {
    return kShapes[shape].triangleCount;
}

bool GetElementContourPoints(const ResultElement& element, int shape, const std::vector<ResultNode>& nodes,
                             const std::vector<float>& roundedValues, ContourPoint* points) {
    const ShapeTable& table = kShapes[shape];
    const int corners = shape == kQuad4 || shape == kQuad8 ? 4 : 3;
    // Both checks finish before a point is written, so false leaves the caller's points untouched.
    for (int i = 0; i < 8; ++i) {
        // A node slot that names no used node leaves the element out; slot 8 of a triangle is not read.
        if (element.nodes[i] != 0 && (i < 4 || table.used[i]) && !UsedNode(nodes, element.nodes[i]))
            return false;
    }
    for (int i = 0; i < corners; ++i) {
        if (element.nodes[i] == 0) return false;
    }
    // Ascending order matters: the corners are filled before the mid-sides that average them. The
    // caller's array needs room for 9 points when the shape is a quadrilateral.
    for (int i = 0; i < table.positions; ++i) {
        if (!table.used[i]) continue;
        ContourPoint& p = points[i];
        if (i < 8 && element.nodes[i] != 0) {
            const ResultNode& n = nodes[element.nodes[i] - 1];
            // roundedValues runs parallel to the node table and is indexed by the same n - 1.
            p = {n.x, n.y, n.displayValue, roundedValues[element.nodes[i] - 1]};
        } else if (i == 8) {
            p = CentrePoint(element, nodes);
        } else {
            // An absent mid-side node: the mean of the corners of its side.
            const int a = i - 4;
            // The last mid-side closes back to corner 0: in a triangle i = 6 gives corners 2 and
            // 0, in a quadrilateral i = 7 gives 3 and 0, while i = 5 gives 1 and 2 in both.
            const int b = i == 3 + corners ? 0 : i - 3;
            const ContourPoint& ca = points[a];
            const ContourPoint& cb = points[b];
            p.x = static_cast<float>((static_cast<double>(ca.x) + cb.x) * 0.5);
            p.y = static_cast<float>((static_cast<double>(ca.y) + cb.y) * 0.5);
            p.value = static_cast<float>((static_cast<double>(ca.value) + cb.value) * 0.5);
            // Rounded from the unrounded mean, not averaged from the corners' rounded values, so
            // rounding happens once.
            p.rounded = Rounded(p.value);
        }
    }
    return true;
}

// The triangle index must stay below GetSubTriangleCount(shape), as later rows hold -1 and would
// index before the array.
void GetSubTriangle(int shape, int triangle, const ContourPoint* points, ContourPoint* out) {
    const int* t = kShapes[shape].triangles[triangle];
    out[0] = points[t[0]];
    out[1] = points[t[1]];
    out[2] = points[t[2]];
}

}  // namespace vh::contourcore
