/*
 * Sums the advection matrix of one element point by point: geometry first, then the global
 * derivatives, then the velocity asked of the caller's object. An early return leaves the sum of
 * the earlier points in the output, so the matrix is complete only with kDone.
 */
#include "fe/advection_integration.h"

#include <algorithm>

#include "fe/interpolation.h"

namespace vh::fe {

IntegrationResult IntegrateAdvection(const ScalarElement& element, PointVelocity& velocity, double* a) {
    std::fill(a, a + 64, 0.0);
    IntegrationPoint table[kMaxIntegrationPoints];
    GetIntegrationPoints(table, element.pointCount);
    for (int g = 0; g < element.pointCount; ++g) {
        PointGeometry point;
        ComputePointGeometry(element.view, element.coordinates, table[g].s, table[g].t, point);
        // Negated so that a determinant that is not a number is refused too.
        if (!(point.determinant > 0)) return IntegrationResult::kBadJacobian;
        float b[16];
        ComputeGlobalShapeDerivatives(b, point.jInverse, point.dN);
        double vx = 0, vy = 0;
        if (!velocity.Velocity(g, point.n, vx, vy)) return IntegrationResult::kPropertyStopped;
        const double areaFactor =
            element.axisymmetric ? double{point.radius} * element.thickness : element.thickness;
        const double weight = double{point.determinant} * table[g].ws * table[g].wt * areaFactor;
        for (int c = 0; c < 8; ++c) {
            // The velocity along the gradient of column c is the same for all eight rows, so it is
            // formed once.
            const double carried = (vx * b[c] + vy * b[8 + c]) * weight;
            for (int r = 0; r < 8; ++r) a[8 * r + c] += double{point.n[r]} * carried;
        }
    }
    return IntegrationResult::kDone;
}

}  // namespace vh::fe
