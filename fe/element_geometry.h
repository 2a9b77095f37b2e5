#pragma once
// The geometry an element's integration uses: its node coordinates (for infinite elements the mapping
// nodes relative to the pole) and, per integration point, shape functions, Jacobian and radius.
#include "fe/element_view.h"

namespace vh::fe {

// The coordinates of the element, 8 rows of x, y (absent slots 0). An infinite element takes the
// coordinate of its infinite direction relative to the pole (poleX, poleY), and the nodes that stand for
// infinity lie at twice the distance.
void GetElementNodeCoordinates(const ElementView& element, const NodeTableView& nodes, float poleX,
                               float poleY, float* table);

struct PointGeometry {
    float n[8];          // shape functions of the field
    float dN[16];        // their local derivatives (2 x 8)
    float jInverse[4];   // inverse Jacobian (2 x 2)
    double determinant;  // of the Jacobian
    float radius;        // x of the point in the geometry's coordinates (the axisymmetric radius)
};

// Shape functions, Jacobian and radius at (s, t) of the element whose coordinates are `table`; the
// geometry uses the infinite mappings when an infinity direction is set.
void ComputePointGeometry(const ElementView& element, const float* table, float s, float t,
                          PointGeometry& out);

// The same in double, for the element kernels worked in double.
struct DoublePointGeometry {
    double n[8];
    double dN[16];
    double jInverse[4];
    double determinant;
    double radius;
};
void ComputePointGeometry(const ElementView& element, const float* table, double s, double t,
                          DoublePointGeometry& out);

// B (2 x 8) := inverse Jacobian (2 x 2) times the local derivatives dN (2 x 8).
void ComputeGlobalShapeDerivatives(float* b, const float* jInverse, const float* dN);

}  // namespace vh::fe
