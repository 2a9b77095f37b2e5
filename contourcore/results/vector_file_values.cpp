/*
 * Turns the flux and gradient components of point rows into node words and block values. For
 * nodes, PrepareVectorPointValues runs before the averaging and SetVectorNodeWords undoes its
 * logarithms afterwards.
 */
#include "contourcore/results/vector_file_values.h"

#include <cmath>

namespace vh::contourcore {

void PrepareVectorPointValues(const ElementPointValues& points, ElementPointValues& out) {
    for (int p = 0; p < points.pointCount; ++p) {
        out.values[0][p] = LogOrMarker(std::fabs(points.values[0][p]));
        out.values[1][p] = LogOrMarker(std::fabs(points.values[1][p]));
        for (int q = 0; q < 4; ++q) out.values[2 + q][p] = points.values[q][p];
    }
    // Done once the whole row is filled, as markers are replaced across all the element's points.
    ReplaceLogMarkers(out.values[0], points.pointCount);
    ReplaceLogMarkers(out.values[1], points.pointCount);
}

// Fluxes 10 and 1000, weighted equally, have mean logarithm 2 and give 100, not 505. Signs go only
// after averaging for gradients, so 4 and -4 give 0.
void SetVectorNodeWords(float* words, const float* mean, int first) {
    float* w = words + first;
    w[0] = std::pow(10.0f, mean[0]);
    w[1] = std::pow(10.0f, mean[1]);
    w[2] = mean[2];
    w[3] = mean[3];
    w[4] = std::hypot(w[0], w[1]);
    w[5] = std::fabs(mean[4]);
    w[6] = std::fabs(mean[5]);
    w[7] = std::hypot(w[5], w[6]);
}

void StoreVectorBlockValues(GaussPointBlock& block, int e, const ElementPointValues& points, int first) {
    for (int p = 0; p < points.pointCount; ++p) {
        const float fx = points.values[0][p], fy = points.values[1][p];
        const float gx = points.values[2][p], gy = points.values[3][p];
        block.At(e, first, p) = fx;
        block.At(e, first + 1, p) = fy;
        block.At(e, first + 2, p) = std::hypot(fx, fy);
        block.At(e, first + 3, p) = gx;
        block.At(e, first + 4, p) = gy;
        block.At(e, first + 5, p) = std::hypot(gx, gy);
    }
}

}  // namespace vh::contourcore
