#include "fe/scalar_integration.h"

#include <algorithm>

#include "fe/interpolation.h"
#include "fe/matrix_ops.h"

namespace vh::fe {

namespace {

// The slots x slots matrix term added into the top left of the 8 x 8 matrix a, as AddMatrix adds.
void AddIntoSlots(float* a, const float* term, int slots) {
    for (int r = 0; r < slots; ++r) AddVector(a + 8 * r, term + slots * r, slots);
}

}  // namespace

IntegrationResult IntegrateScalarElement(const ScalarElement& element, PointProperties& properties, float* k,
                                         float* m) {
    ZeroMatrix(k, 8, 8);
    ZeroMatrix(m, 8, 8);
    IntegrationPoint table[kMaxIntegrationPoints];
    GetIntegrationPoints(table, element.pointCount);
    // The terms of the slots past the fourth of an element of corners alone are zeros, which leave every
    // sum (begun at +0) as it is.
    const int slots = CornersOnly(element.view) ? 4 : 8;

    for (int g = 0; g < element.pointCount; ++g) {
        PointGeometry point;
        ComputePointGeometry(element.view, element.coordinates, table[g].s, table[g].t, point);
        const float areaFactor = element.axisymmetric ? point.radius * element.thickness : element.thickness;
        if (!(point.determinant > 0)) return IntegrationResult::kBadJacobian;
        float b[16];
        if (slots == 8) {
            ComputeGlobalShapeDerivatives(b, point.jInverse, point.dN);
        } else {
            float dN[8];
            for (int r = 0; r < 2; ++r) std::copy_n(point.dN + 8 * r, slots, dN + slots * r);
            MultiplyMatrices(b, point.jInverse, dN, 2, 2, slots);
        }
        float tensor[4];
        if (!properties.Tensor(g, point.n, tensor)) return IntegrationResult::kPropertyStopped;
        const double weight = point.determinant * table[g].ws * table[g].wt * areaFactor;
        float cb[16], bt[16], term[64];
        MultiplyMatrices(cb, tensor, b, 2, 2, slots);
        TransposeMatrix(bt, b, 2, slots);
        MultiplyMatrices(term, bt, cb, slots, 2, slots);
        ScaleMatrix(term, weight, slots, slots);
        AddIntoSlots(k, term, slots);
        if (!element.withCapacity) continue;
        float c = 0;
        if (!properties.Capacity(g, point.n, c)) return IntegrationResult::kPropertyStopped;
        ComputeOuterProduct(term, point.n, point.n, slots);
        ScaleMatrix(term, weight * c, slots, slots);
        AddIntoSlots(m, term, slots);
    }
    return IntegrationResult::kDone;
}

}  // namespace vh::fe
