#pragma once
// The element matrices of a scalar field (head, temperature, concentration) integrated over an element:
// K = the integral of B^T D B and, for a field that changes in time, M = the integral of N N^T c, each
// times the thickness (and the radius in an axisymmetric view). The product says at every integration
// point what D and c are there.
#include "fe/element_geometry.h"

namespace vh::fe {

// The product's material at the integration points of one element. Called in the order of the points,
// the tensor of a point before its capacity; a product may update its per-point state as it answers.
class PointProperties {
  public:
    PointProperties() = default;
    PointProperties(const PointProperties&) = delete;
    PointProperties& operator=(const PointProperties&) = delete;
    virtual ~PointProperties() = default;

    // The 2 x 2 property tensor D (row-major) at point `point` (0-based) whose shape functions are n.
    // false stops the integration (the product has said why).
    virtual bool Tensor(int point, const float* n, float* tensor) = 0;
    // The capacity c at the point, asked only of a field that changes in time. false stops.
    virtual bool Capacity(int point, const float* n, float& capacity) = 0;
};

struct ScalarElement {
    ElementView view;
    const float* coordinates = nullptr;  // 8 rows of x, y (GetElementNodeCoordinates)
    int pointCount = 0;                  // integration points: 1, 3, 4 or 9
    float thickness = 1;
    bool axisymmetric = false;  // the volume of a point takes its radius too
    bool withCapacity = false;  // M is integrated as well as K
};

enum class IntegrationResult {
    kDone,
    kBadJacobian,      // a point's Jacobian is zero or negative: the element is turned inside out
    kPropertyStopped,  // the product's callback said no
};

// K and M (8 x 8 each, M left zero without capacity). An element of corners alone is integrated on its
// first four slots: the other terms are zeros, and the sums come out the same to the bit.
IntegrationResult IntegrateScalarElement(const ScalarElement& element, PointProperties& properties, float* k,
                                         float* m);

}  // namespace vh::fe
