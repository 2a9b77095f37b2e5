#include "fe/boundary_weights.h"

#include <cmath>

#include "fe/element_geometry.h"
#include "fe/interpolation.h"
#include "fe/matrix_ops.h"

namespace vh::fe {

EdgeWeights ComputeEdgeWeights(float ax, float ay, float bx, float by, float thickness, bool withMidside,
                               bool axisymmetric) {
    const float t = thickness;
    const float length = std::hypot(bx - ax, by - ay);
    const bool mid = withMidside;
    EdgeWeights w;
    if (axisymmetric) {
        const float ra = ax, rb = bx;
        w.a = mid ? ra * t * length / 6 : (2 * ra + rb) * t * length / 6;
        w.b = mid ? rb * t * length / 6 : (ra + 2 * rb) * t * length / 6;
        if (mid) w.mid = (ra + rb) * t * length / 3;
    } else {
        w.a = w.b = mid ? length * t / 6 : length * t / 2;
        if (mid) w.mid = 4 * length * t / 6;
    }
    return w;
}

bool ComputeLumpedNodalAreas(const ElementView& element, const float* coordinates, int pointCount,
                             float* areas) {
    IntegrationPoint table[kMaxIntegrationPoints];
    GetIntegrationPoints(table, pointCount);
    float lumped[64] = {}, term[64];
    for (int g = 0; g < pointCount; ++g) {
        PointGeometry point;
        ComputePointGeometry(element, coordinates, table[g].s, table[g].t, point);
        if (!(point.determinant > 0)) return false;
        ComputeOuterProduct(term, point.n, point.n, 8);
        ScaleMatrix(term, point.determinant * table[g].ws * table[g].wt, 8, 8);
        AddMatrix(lumped, term, 8, 8);
    }
    // The diagonal is scaled to carry the element's whole area.
    double total = 0, diagonal = 0;
    for (int i = 0; i < 64; ++i) total += lumped[i];
    for (int i = 0; i < 8; ++i) diagonal += lumped[9 * i];
    for (int slot = 0; slot < 8; ++slot)
        areas[slot] = static_cast<float>(lumped[9 * slot] * total / diagonal);
    return true;
}

}  // namespace vh::fe
