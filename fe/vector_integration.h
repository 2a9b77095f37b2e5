#pragma once
// The element matrices of a displacement field, two unknowns per node slot (x then y of slot 1, then of
// slot 2, ...: the rows of an ElementEquationTable of the x and y fields): the stiffness K = the integral
// of B^T D B, the nodal forces equivalent to a stress field (the integral of B^T s) and those of a load per
// unit volume (the integral of N^T b), each times the thickness, and the radius in an axisymmetric view.
// Worked in double.
//
// Strains and stresses have four components in this order: x, y, z (the hoop strain u_x / r in an
// axisymmetric view, 0 in plane strain, where D still gives a z stress) and the engineering shear xy.
#include "fe/element_geometry.h"
#include "fe/scalar_integration.h"

namespace vh::fe {

constexpr int kStrainComponents = 4;
constexpr int kVectorElementOrder = 16;

struct VectorElement {
    ElementView view;
    const float* coordinates = nullptr;  // 8 rows of x, y (GetElementNodeCoordinates)
    int pointCount = 0;                  // integration points: 1, 3, 4 or 9 (another count: kBadJacobian)
    double thickness = 1;
    bool axisymmetric = false;  // the hoop strain counts, and the volume of a point takes its radius
    // Strains and stresses count positive in compression: every term of B changes sign.
    bool compressionPositive = false;
};

// The strain matrix at one integration point, and what the point stands for.
struct StrainPoint {
    double n[8];                                        // shape functions
    double b[kStrainComponents * kVectorElementOrder];  // B (4 x 16, row-major): strain = B u
    double radius;  // the axisymmetric radius (raised to 1e-19 on the axis), 1 in plane strain
    double volume;  // det J x weight x thickness (x radius): the point's share of the element
};

// The strain matrix at (s, t) of the element's rule point `point`. kBadJacobian when the Jacobian there is
// zero or negative (the element is turned inside out), or the rule has no such point.
IntegrationResult ComputeStrainPoint(const VectorElement& element, int point, StrainPoint& out);

// The product's material at the integration points of one element, asked in the order of the points; a
// product may update its per-point state (a plastic state) as it answers.
class PointMaterial {
  public:
    PointMaterial() = default;
    PointMaterial(const PointMaterial&) = delete;
    PointMaterial& operator=(const PointMaterial&) = delete;
    virtual ~PointMaterial() = default;

    // D (4 x 4, row-major; unsymmetric for a non-associated flow) at point `point` (0-based). false stops
    // the integration (the product has said why).
    virtual bool Matrix(int point, const StrainPoint& at, double* d) = 0;
};

// K (16 x 16, row-major), zero where the element has no node.
IntegrationResult IntegrateStiffness(const VectorElement& element, PointMaterial& material, double* k);

// The nodal forces (16) of the stresses at the element's points: 4 components a point, in the points' order.
IntegrationResult IntegrateStressForces(const VectorElement& element, const double* stresses, double* forces);

// The nodal forces (16) of a load per unit volume (bx, by) over the element, self-weight for one.
IntegrationResult IntegrateBodyForce(const VectorElement& element, double bx, double by, double* forces);

}  // namespace vh::fe
