/*
 * Sums stiffness matrices and nodal force vectors over the integration points of one element. Each
 * integrator clears its output, fetches the rule, has StrainAt work out the shape functions,
 * strain matrix and volume of each point, and adds that point's share. Nothing is kept between
 * calls except what a PointMaterial keeps for itself. After a result other than kDone the output
 * may hold the sum of the earlier points and has to be discarded.
 */
#include "fe/vector_integration.h"

#include <algorithm>

#include "fe/interpolation.h"

namespace vh::fe {

namespace {

// Below this the radius of a point on the axis stands in, so that the hoop strain stays finite.
constexpr double kSmallestRadius = 1e-19;

// The points of the element's rule; none for a count no rule has, which the product refuses before a run
// and the integrators refuse as an element they cannot integrate.
int RuleOf(const VectorElement& element, DoubleIntegrationPoint* table) {
    const int count = element.pointCount;
    if (count != 1 && count != 3 && count != 4 && count != 9) return 0;
    GetIntegrationPoints(table, count);
    return count;
}

// Does the geometry for every function below. The compression sign goes into all terms of B but
// not into the shape functions or the volume.
IntegrationResult StrainAt(const VectorElement& element, const DoubleIntegrationPoint& at, StrainPoint& out) {
    DoublePointGeometry geometry;
    ComputePointGeometry(element.view, element.coordinates, at.s, at.t, geometry);
    // Written as a negated comparison so that a determinant that is not a number is refused too.
    if (!(geometry.determinant > 0)) return IntegrationResult::kBadJacobian;
    std::copy_n(geometry.n, 8, out.n);
    out.radius = element.axisymmetric ? std::max(geometry.radius, kSmallestRadius) : 1.0;
    // A determinant of 0.25 with weights 1 and 1, thickness 2 and radius 3 gives 1.5. There is no
    // factor 2 pi, so with thickness 1 an axisymmetric volume is that of one radian.
    out.volume = geometry.determinant * at.ws * at.wt * element.thickness * out.radius;

    const double sign = element.compressionPositive ? -1.0 : 1.0;
    double* b = out.b;
    // The loop sets only the terms that can differ from zero; the hoop row of plane strain, for
    // one, stays as cleared here.
    std::fill_n(b, kStrainComponents * kVectorElementOrder, 0.0);
    const double* j = geometry.jInverse;
    for (int i = 0; i < 8; ++i) {
        const double dx = sign * (j[0] * geometry.dN[i] + j[1] * geometry.dN[8 + i]);
        const double dy = sign * (j[2] * geometry.dN[i] + j[3] * geometry.dN[8 + i]);
        // Slot i owns columns 2i (x) and 2i + 1 (y), and row r starts at 16 r: for i = 3 the x
        // strain term is b[6] and the y strain term b[16 + 7] = b[23].
        b[2 * i] = dx;
        b[kVectorElementOrder + 2 * i + 1] = dy;
        if (element.axisymmetric) b[2 * kVectorElementOrder + 2 * i] = sign * geometry.n[i] / out.radius;
        // The engineering shear is du_x/dy + du_y/dx, so the two derivatives change places against
        // the rows above.
        b[3 * kVectorElementOrder + 2 * i] = dy;
        b[3 * kVectorElementOrder + 2 * i + 1] = dx;
    }
    return IntegrationResult::kDone;
}

}  // namespace

IntegrationResult ComputeStrainPoint(const VectorElement& element, int point, StrainPoint& out) {
    DoubleIntegrationPoint table[kMaxIntegrationPoints];
    // A refused rule gives a count of 0, so the range check below then turns down every point, 0
    // included.
    const int count = RuleOf(element, table);
    // No such point: nothing of the element can be integrated there.
    if (point < 0 || point >= count) return IntegrationResult::kBadJacobian;
    return StrainAt(element, table[point], out);
}

// The material is asked only after a point's geometry is accepted. If a later point has a bad
// Jacobian, the earlier points have already been answered, and any state the material updated for
// them stays updated.
IntegrationResult IntegrateStiffness(const VectorElement& element, PointMaterial& material, double* k) {
    constexpr int kOrder = kVectorElementOrder;
    std::fill_n(k, kOrder * kOrder, 0.0);
    DoubleIntegrationPoint table[kMaxIntegrationPoints];
    const int count = RuleOf(element, table);
    if (count == 0) return IntegrationResult::kBadJacobian;
    for (int g = 0; g < count; ++g) {
        StrainPoint point;
        if (const IntegrationResult result = StrainAt(element, table[g], point);
            result != IntegrationResult::kDone) {
            return result;
        }
        // Not cleared beforehand, so Matrix must fill all 16 terms whenever it returns true.
        double d[kStrainComponents * kStrainComponents];
        if (!material.Matrix(g, point, d)) return IntegrationResult::kPropertyStopped;
        // DB (4 x 16) once, then K += B^T (DB) x volume.
        double db[kStrainComponents * kOrder] = {};
        // Forming DB first takes at most 4 x 4 x 16 + 16 x 4 x 16 = 1280 multiply-adds a point,
        // against 4096 for the triple product term by term.
        for (int r = 0; r < kStrainComponents; ++r) {
            for (int c = 0; c < kStrainComponents; ++c) {
                const double term = d[kStrainComponents * r + c] * point.volume;
                if (term == 0) continue;
                for (int q = 0; q < kOrder; ++q) db[kOrder * r + q] += term * point.b[kOrder * c + q];
            }
        }
        // All 16 x 16 terms are summed, not one triangle copied to the other, because D may be
        // unsymmetric.
        for (int p = 0; p < kOrder; ++p) {
            for (int r = 0; r < kStrainComponents; ++r) {
                const double bp = point.b[kOrder * r + p];
                // Much of B is zero: an x column has no y strain term, and a y column has neither
                // an x strain nor a hoop term.
                if (bp == 0) continue;
                for (int q = 0; q < kOrder; ++q) k[kOrder * p + q] += bp * db[kOrder * r + q];
            }
        }
    }
    return IntegrationResult::kDone;
}

// The stresses must follow the element's sign convention: with compression positive both B and the
// stresses change sign, and the forces come out the same.
IntegrationResult IntegrateStressForces(const VectorElement& element, const double* stresses,
                                        double* forces) {
    std::fill_n(forces, kVectorElementOrder, 0.0);
    DoubleIntegrationPoint table[kMaxIntegrationPoints];
    const int count = RuleOf(element, table);
    if (count == 0) return IntegrationResult::kBadJacobian;
    for (int g = 0; g < count; ++g) {
        StrainPoint point;
        if (const IntegrationResult result = StrainAt(element, table[g], point);
            result != IntegrationResult::kDone) {
            return result;
        }
        // The caller supplies 4 values for each point of the rule; those of point 2 start at index
        // 8.
        const double* stress = stresses + kStrainComponents * g;
        for (int r = 0; r < kStrainComponents; ++r) {
            const double term = stress[r] * point.volume;
            for (int p = 0; p < kVectorElementOrder; ++p)
                forces[p] += point.b[kVectorElementOrder * r + p] * term;
        }
    }
    return IntegrationResult::kDone;
}

// Uses the shape functions and not B, so compressionPositive has no effect: bx and by act along
// the axes with the signs they have.
IntegrationResult IntegrateBodyForce(const VectorElement& element, double bx, double by, double* forces) {
    std::fill_n(forces, kVectorElementOrder, 0.0);
    DoubleIntegrationPoint table[kMaxIntegrationPoints];
    const int count = RuleOf(element, table);
    if (count == 0) return IntegrationResult::kBadJacobian;
    for (int g = 0; g < count; ++g) {
        StrainPoint point;
        if (const IntegrationResult result = StrainAt(element, table[g], point);
            result != IntegrationResult::kDone) {
            return result;
        }
        for (int i = 0; i < 8; ++i) {
            // With n = 0.25, bx = 8 and a volume of 2, the point adds 4 to the x force of the
            // slot.
            forces[2 * i] += point.n[i] * bx * point.volume;
            forces[2 * i + 1] += point.n[i] * by * point.volume;
        }
    }
    return IntegrationResult::kDone;
}

}  // namespace vh::fe
