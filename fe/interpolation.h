#pragma once
// Shape functions, their local derivatives and the integration-point tables of every solver and of the
// CONTOUR programs' element interpolation (the mappings of infinite elements are infinite_mapping.h's).
//
// Node slots: an element's eight node numbers; slot k (1-based in the text, index k - 1 here) holding 0 is
// absent. Slot 4 present: quadrilateral, corners 1 (+1,+1), 2 (-1,+1), 3 (-1,-1), 4 (+1,-1) and
// mid-sides 5 (0,+1), 6 (-1,0), 7 (0,-1), 8 (+1,0). Slot 3 present and 4 absent: triangle, corners
// 1 (0,0), 2 (1,0), 3 (0,1), mid-sides 5 (1-2), 6 (2-3), 7 (3-1). Slots 3 and 4 absent: line, ends
// 1 (s = +1) and 2 (s = -1), mid node 5. Any mid-side node may be present or absent on its own.
//
// Outputs: N and M are 8 floats, one per slot; dN and dM are 2 x 8 row-major (row 0 d/ds, row 1 d/dt).
// Every entry is written; absent and unused slots get 0. Arithmetic is in double, stored as float, or kept
// in double by the overloads that fill doubles (the element kernels worked in double).
#include <cstdint>

namespace vh::fe {

struct IntegrationPoint {
    float s;
    float t;
    float ws;  // the point's weight is ws * wt
    float wt;
};

constexpr int kMaxIntegrationPoints = 9;

// Fills table (room for 9 rows) for 1 or 3 points (triangle) or 4 or 9 points (quadrilateral); any other
// count leaves it untouched. Points are numbered like nodes: corners counter-clockwise from (+a, +a),
// then mid-sides, then the centre. Result files rely on this order.
void GetIntegrationPoints(IntegrationPoint* table, int pointCount);

// The same rules, points and weights in double.
struct DoubleIntegrationPoint {
    double s;
    double t;
    double ws;
    double wt;
};
void GetIntegrationPoints(DoubleIntegrationPoint* table, int pointCount);

void ComputeShapeFunctions(float* n, double s, double t, const int32_t* nodeSlots);
void ComputeShapeDerivatives(float* dN, double s, double t, const int32_t* nodeSlots);
void ComputeShapeFunctions(double* n, double s, double t, const int32_t* nodeSlots);
void ComputeShapeDerivatives(double* dN, double s, double t, const int32_t* nodeSlots);

}  // namespace vh::fe
