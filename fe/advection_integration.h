#pragma once
// The advection term of a scalar field carried by a velocity (a concentration moved by the seepage flow):
// A = the integral of N (v . grad N)^T, times the thickness (and the radius in an axisymmetric view). Row r
// is the weight of node r, column c the node whose value is carried; A is not symmetric, and goes into the
// unsymmetric system beside the dispersion's K.
#include "fe/scalar_integration.h"

namespace vh::fe {

// The velocity at the integration points of one element, asked in the order of the points.
class PointVelocity {
  public:
    PointVelocity() = default;
    PointVelocity(const PointVelocity&) = delete;
    PointVelocity& operator=(const PointVelocity&) = delete;
    virtual ~PointVelocity() = default;

    // vx, vy at point `point` (0-based) whose shape functions are n. false stops the integration.
    virtual bool Velocity(int point, const float* n, double& vx, double& vy) = 0;
};

// A (8 x 8, row-major, double) over the element's rule; withCapacity is not looked at.
IntegrationResult IntegrateAdvection(const ScalarElement& element, PointVelocity& velocity, double* a);

}  // namespace vh::fe
