/*
 * Integrates the products of the shape functions over an element and reduces the matrix to one
 * share per node slot. The output is written only after every point has passed the Jacobian test.
 */
#include "fe/boundary_weights.h"

#include "fe/element_geometry.h"
#include "fe/interpolation.h"

namespace vh::fe {

bool ComputeLumpedNodalAreas(const ElementView& element, const float* coordinates, int pointCount,
                             float* areas) {
    IntegrationPoint table[kMaxIntegrationPoints];
    GetIntegrationPoints(table, pointCount);
    double lumped[64] = {};
    for (int g = 0; g < pointCount; ++g) {
        PointGeometry point;
        ComputePointGeometry(element, coordinates, table[g].s, table[g].t, point);
        if (!(point.determinant > 0)) return false;
        const double w = point.determinant * table[g].ws * table[g].wt;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) lumped[8 * r + c] += static_cast<double>(point.n[r]) * point.n[c] * w;
    }
    // The diagonal is scaled to carry the element's whole area.
    double total = 0, diagonal = 0;
    for (int r = 0; r < 8; ++r) {
        diagonal += lumped[9 * r];
        for (int c = 0; c < 8; ++c) total += lumped[8 * r + c];
    }
    // With a total of 12 and a diagonal sum of 4 the ratio is 3, so a diagonal entry of 0.5
    // becomes 1.5. A zero diagonal sum gives zero shares.
    const double ratio = diagonal != 0 ? total / diagonal : 0;
    for (int slot = 0; slot < 8; ++slot) areas[slot] = static_cast<float>(lumped[9 * slot] * ratio);
    return true;
}

}  // namespace vh::fe
