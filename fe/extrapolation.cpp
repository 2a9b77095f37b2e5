#include "fe/extrapolation.h"

#include "fe/matrix_ops.h"

namespace vh::fe {

void GetNodeExtrapolationTable(IntegrationPoint* table, int pointCount) {
    if (pointCount != 4 && pointCount != 9) return;
    // Node positions in the frame where the integration points sit at +-1: the reciprocal of the rule's
    // point coordinate.
    const float r = pointCount == 4 ? 1.7320508f : 1.2909944f;
    const float w5 = pointCount == 4 ? 1.0f : 5.0f / 9.0f;
    const float w8 = pointCount == 4 ? 1.0f : 8.0f / 9.0f;
    table[0] = {r, r, w5, w5};
    table[1] = {-r, r, w5, w5};
    table[2] = {-r, -r, w5, w5};
    table[3] = {r, -r, w5, w5};
    table[4] = {0, r, w8, w5};
    table[5] = {-r, 0, w5, w8};
    table[6] = {0, -r, w8, w5};
    table[7] = {r, 0, w5, w8};
    if (pointCount == 9) table[8] = {0, 0, w8, w8};
}

namespace {

// The shape functions of the artificial element at each of the eight node slots, for one rule.
struct NodeWeights {
    float n[8][8];
};

NodeWeights ComputeNodeWeights(int pointCount) {
    NodeWeights weights{};
    IntegrationPoint table[kMaxIntegrationPoints];
    GetNodeExtrapolationTable(table, pointCount);
    // The integration points themselves form the nodes of an artificial element: four corners for the
    // 4-point rule, the outer eight points for the 9-point rule.
    const int32_t mid = pointCount == 9 ? 1 : 0;
    const int32_t artificialSlots[8] = {1, 1, 1, 1, mid, mid, mid, mid};
    for (int k = 0; k < 8; ++k) ComputeShapeFunctions(weights.n[k], table[k].s, table[k].t, artificialSlots);
    return weights;
}

}  // namespace

void ExtrapolateGaussValuesToNodes(const int32_t* nodeSlots, int pointCount, const float* gaussValues,
                                   float* nodalValues) {
    ZeroFloatArray(nodalValues, 8);
    if (pointCount != 4 && pointCount != 9) return;
    // The same for every element of a rule: worked out once, as a step's files may hold millions of
    // elements.
    static const NodeWeights kFourPoints = ComputeNodeWeights(4);
    static const NodeWeights kNinePoints = ComputeNodeWeights(9);
    const NodeWeights& weights = pointCount == 9 ? kNinePoints : kFourPoints;
    for (int k = 0; k < 8; ++k) {
        if (nodeSlots[k] <= 0) continue;
        // A 4-point element has only four values: the functions of the absent artificial slots are 0,
        // but reading past the fourth value would take in whatever follows it.
        nodalValues[k] = static_cast<float>(DotProduct(weights.n[k], gaussValues, pointCount == 9 ? 8 : 4));
    }
}

void ExtrapolateLowOrderGaussValues(const int32_t* nodeSlots, int pointCount, const float* gaussValues,
                                    const float* nodeX, const float* nodeY, float* nodalValues) {
    ZeroFloatArray(nodalValues, 8);
    if (pointCount == 1) {
        for (int k = 0; k < 8; ++k) nodalValues[k] = gaussValues[0];
        return;
    }
    if (pointCount != 3) return;

    IntegrationPoint points[kMaxIntegrationPoints];
    GetIntegrationPoints(points, 3);
    double xg[3], yg[3];
    for (int p = 0; p < 3; ++p) {
        float n[8];
        ComputeShapeFunctions(n, points[p].s, points[p].t, nodeSlots);
        // Only present slots: the coordinates of absent ones are whatever the caller's buffer held.
        xg[p] = yg[p] = 0.0;
        for (int k = 0; k < 8; ++k) {
            if (nodeSlots[k] <= 0) continue;
            xg[p] += double{n[k]} * nodeX[k];
            yg[p] += double{n[k]} * nodeY[k];
        }
    }
    // The plane through the three values at the three points.
    const double f1 = gaussValues[0], f2 = gaussValues[1], f3 = gaussValues[2];
    const double dx1 = xg[1] - xg[0], dy1 = yg[1] - yg[0];
    const double dx2 = xg[2] - xg[0], dy2 = yg[2] - yg[0];
    const double det = dx1 * dy2 - dx2 * dy1;
    const double a = ((f2 - f1) * dy2 - (f3 - f1) * dy1) / det;
    const double b = (dx1 * (f3 - f1) - dx2 * (f2 - f1)) / det;
    for (int k = 0; k < 8; ++k) {
        if (nodeSlots[k] <= 0) continue;
        nodalValues[k] = static_cast<float>(f1 + a * (nodeX[k] - xg[0]) + b * (nodeY[k] - yg[0]));
    }
}

}  // namespace vh::fe
