#pragma once
// The geometry an element's integration uses: its node coordinates (for infinite elements the mapping
// nodes relative to the pole) and, per integration point, shape functions, Jacobian and radius.
#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

// The coordinates of element slot e, 8 rows of x, y (absent slots 0). Returns 1.
int GetElementNodeCoordinates(int e, float* table);

struct PointGeometry {
    float n[8];          // shape functions of the field
    float dN[16];        // their local derivatives (2 x 8)
    float jInverse[4];   // inverse Jacobian (2 x 2)
    double determinant;  // of the Jacobian
    float radius;        // x of the point in the geometry's coordinates (the axisymmetric radius)
};

inline bool IsInfiniteElement(const SolverElement& element) {
    return element.infinityX != 0 || element.infinityY != 0;
}

// An element of corners alone (no mid-side node, no infinite side): its shape functions and their
// derivatives are zero in every slot past the fourth, so its sums may be taken over four slots.
inline bool CornersOnly(const SolverElement& element) {
    if (IsInfiniteElement(element)) return false;
    for (int slot = 4; slot < 8; ++slot) {
        if (element.nodes[slot] != 0) return false;
    }
    return true;
}

// Shape functions, Jacobian and radius at (s, t) of the element whose coordinates are `table`; the
// geometry uses the infinite mappings when an infinity direction is set.
void ComputePointGeometry(const SolverElement& element, const float* table, float s, float t,
                          PointGeometry& out);

// B (2 x 8) := inverse Jacobian (2 x 2) times the local derivatives dN (2 x 8).
void ComputeGlobalShapeDerivatives(float* b, const float* jInverse, const float* dN);

}  // namespace vh::seepage
