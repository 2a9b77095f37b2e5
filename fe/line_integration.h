#pragma once
// Gauss rules along a line (an element edge, a beam), s from -1 to +1.

namespace vh::fe {

struct LineIntegrationPoint {
    float s;
    float w;
};

constexpr int kMaxLineIntegrationPoints = 3;

// Fills table (room for 3 rows) for 2 points (+-1/sqrt 3, weights 1) or 3 points (+-sqrt 0.6 and 0,
// weights 5/9 and 8/9), from +s to -s with the centre last, as the element rules order their points; any
// other count leaves it untouched. Each rule integrates polynomials up to degree 2n - 1 exactly.
void GetLineIntegrationPoints(LineIntegrationPoint* table, int pointCount);

}  // namespace vh::fe
