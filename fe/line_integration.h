#pragma once
// Gauss rules along a line (an element edge, a beam), s from -1 to +1, and the shape functions of a line
// of two or three nodes: the end nodes 1 and 2 at s = -1 and +1, the mid-side node 3 at s = 0.

namespace vh::fe {

struct LineIntegrationPoint {
    float s;
    float w;
};

constexpr int kMaxLineIntegrationPoints = 3;

// Fills table (room for 3 rows) for 1 point (s = 0, weight 2: a bar without a mid-side node), 2 points
// (+-1/sqrt 3, weights 1) or 3 points (+-sqrt 0.6 and 0, weights 5/9 and 8/9), from +s to -s with the
// centre last, as the element rules order their points; any other count leaves it untouched. Each rule
// integrates polynomials up to degree 2n - 1 exactly.
void GetLineIntegrationPoints(LineIntegrationPoint* table, int pointCount);

// The shape functions n[0 .. nodeCount - 1] of a line of 2 nodes ((1 - s) / 2, (1 + s) / 2) or of 3
// (N3 = 1 - s^2, N1,2 = (1 -+ s) / 2 - N3 / 2) at s, and their derivatives by s in dn; nothing for another
// count.
void GetLineShapeFunctions(double s, int nodeCount, double* n, double* dn);

}  // namespace vh::fe
