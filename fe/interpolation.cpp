/*
 * Evaluates element shape functions and their local derivatives, and fills the integration-point
 * tables. An evaluation clears its output, picks the shape from the node slots, writes the corner
 * functions and then corrects them for each mid-side node present. That order matters: the helpers
 * write only the entries of their own shape, and the correction subtracts from corner values
 * already in place. The double overloads of the functions do this work and the float ones round
 * their rows, while each type has its own point tables.
 */
#include "fe/interpolation.h"

#include <algorithm>
#include <cmath>

#include "fe/interpolation_rows.h"

namespace vh::fe {

namespace {

enum class Shape { Line, Triangle, Quadrilateral };

// Slot 4 is tested first and decides alone: with it filled, the element is a quadrilateral
// whatever slot 3 holds.
Shape ShapeOf(const int32_t* slots) {
    if (slots[3] != 0) return Shape::Quadrilateral;
    if (slots[2] != 0) return Shape::Triangle;
    return Shape::Line;
}

bool Present(const int32_t* slots, int slot) {
    return slots[slot] != 0;
}

// The two corners (0-based) on either side of each mid-side slot 4..7 (nodes 5..8).
constexpr int kQuadSideCorners[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
constexpr int kTriangleSideCorners[3][2] = {{0, 1}, {1, 2}, {2, 0}};

// A present mid-side function enters as itself and half of it comes off each neighbouring corner,
// which keeps the sum at 1 and each corner function 0 at the mid-side node.
void AddMidSide(double* row, int slot, double value, const int (&corners)[2]) {
    // Being linear, the same correction serves functions and derivatives. At node 5 of a
    // quadrilateral (s = 0, t = 1) corners 1 and 2 start at 0.5, the value is 1, and both end at
    // 0.
    row[slot] = value;
    row[corners[0]] -= 0.5 * value;
    row[corners[1]] -= 0.5 * value;
}

void QuadrilateralFunctions(double* n, double s, double t, const int32_t* slots) {
    n[0] = (1 + s) * (1 + t) / 4;
    n[1] = (1 - s) * (1 + t) / 4;
    n[2] = (1 - s) * (1 - t) / 4;
    n[3] = (1 + s) * (1 - t) / 4;
    // Each product is 1 at its own mid-side node and 0 along the other three sides, so adding or
    // leaving out one node does not disturb the interpolation on those sides.
    const double mid[4] = {(1 - s * s) * (1 + t) / 2, (1 - s) * (1 - t * t) / 2, (1 - s * s) * (1 - t) / 2,
                           (1 + s) * (1 - t * t) / 2};
    for (int m = 0; m < 4; ++m) {
        if (Present(slots, 4 + m)) AddMidSide(n, 4 + m, mid[m], kQuadSideCorners[m]);
    }
}

void QuadrilateralDerivatives(double* ds, double* dt, double s, double t, const int32_t* slots) {
    ds[0] = (1 + t) / 4;
    ds[1] = -(1 + t) / 4;
    ds[2] = -(1 - t) / 4;
    ds[3] = (1 - t) / 4;
    dt[0] = (1 + s) / 4;
    dt[1] = (1 - s) / 4;
    dt[2] = -(1 - s) / 4;
    dt[3] = -(1 + s) / 4;
    // These differentiate the mid-side products of QuadrilateralFunctions in the same order; a
    // change to either has to be made in both.
    const double midS[4] = {-s * (1 + t), -(1 - t * t) / 2, -s * (1 - t), (1 - t * t) / 2};
    const double midT[4] = {(1 - s * s) / 2, -t * (1 - s), -(1 - s * s) / 2, -t * (1 + s)};
    for (int m = 0; m < 4; ++m) {
        if (!Present(slots, 4 + m)) continue;
        AddMidSide(ds, 4 + m, midS[m], kQuadSideCorners[m]);
        AddMidSide(dt, 4 + m, midT[m], kQuadSideCorners[m]);
    }
}

void TriangleFunctions(double* n, double s, double t, const int32_t* slots) {
    // r, s and t sum to 1, and each is 1 at its own corner. A mid-side function is four times the
    // product for its two ends: 4 * 0.5 * 0.5 = 1 halfway between them.
    const double r = 1 - s - t;
    n[0] = r;
    n[1] = s;
    n[2] = t;
    const double mid[3] = {4 * s * r, 4 * s * t, 4 * t * r};
    // A triangle's eighth slot is not read, and its output stays 0.
    for (int m = 0; m < 3; ++m) {
        if (Present(slots, 4 + m)) AddMidSide(n, 4 + m, mid[m], kTriangleSideCorners[m]);
    }
}

void TriangleDerivatives(double* ds, double* dt, double s, double t, const int32_t* slots) {
    ds[0] = -1;
    ds[1] = 1;
    ds[2] = 0;
    dt[0] = -1;
    dt[1] = 0;
    dt[2] = 1;
    // r varies with both s and t, which gives the mixed terms: the s derivative of 4s(1 - s - t)
    // is 4 - 8s - 4t.
    const double midS[3] = {4 - 8 * s - 4 * t, 4 * t, -4 * t};
    const double midT[3] = {-4 * s, 4 * s, 4 - 4 * s - 8 * t};
    for (int m = 0; m < 3; ++m) {
        if (!Present(slots, 4 + m)) continue;
        AddMidSide(ds, 4 + m, midS[m], kTriangleSideCorners[m]);
        AddMidSide(dt, 4 + m, midT[m], kTriangleSideCorners[m]);
    }
}

constexpr int kLineEnds[2] = {0, 1};

void LineFunctions(double* n, double s, const int32_t* slots) {
    // Node 1 lies at s = +1 here, the reverse of GetLineShapeFunctions, and the mid node sits at
    // index 4 rather than 2.
    n[0] = (1 + s) / 2;
    n[1] = (1 - s) / 2;
    if (Present(slots, 4)) AddMidSide(n, 4, 1 - s * s, kLineEnds);
}

void LineDerivatives(double* ds, double s, const int32_t* slots) {
    ds[0] = 0.5;
    ds[1] = -0.5;
    if (Present(slots, 4)) AddMidSide(ds, 4, -2 * s, kLineEnds);
}

void SetRow(IntegrationPoint& row, double s, double t, double ws, double wt) {
    row = {static_cast<float>(s), static_cast<float>(t), static_cast<float>(ws), static_cast<float>(wt)};
}

}  // namespace

void GetIntegrationPoints(DoubleIntegrationPoint* table, int pointCount) {
    switch (pointCount) {
        case 1:
            // The factors multiply to 0.5, the area of the reference triangle; the three points of
            // 1/3 * 0.5 below add up to the same.
            table[0] = {1.0 / 3, 1.0 / 3, 1.0, 0.5};
            break;
        case 3:
            table[0] = {1.0 / 6, 1.0 / 6, 1.0 / 3, 0.5};
            table[1] = {2.0 / 3, 1.0 / 6, 1.0 / 3, 0.5};
            table[2] = {1.0 / 6, 2.0 / 3, 1.0 / 3, 0.5};
            break;
        case 4: {
            const double a = 1.0 / std::sqrt(3.0);
            table[0] = {a, a, 1, 1};
            table[1] = {-a, a, 1, 1};
            table[2] = {-a, -a, 1, 1};
            table[3] = {a, -a, 1, 1};
            break;
        }
        case 9: {
            const double a = std::sqrt(0.6);
            const double w5 = 5.0 / 9, w8 = 8.0 / 9;
            table[0] = {a, a, w5, w5};
            table[1] = {-a, a, w5, w5};
            table[2] = {-a, -a, w5, w5};
            table[3] = {a, -a, w5, w5};
            // Each weight factor goes with its own coordinate: s = 0 takes 8/9 and t = a takes
            // 5/9. The nine products add up to (4 * 25 + 4 * 40 + 64) / 81 = 4, the area of the
            // square.
            table[4] = {0, a, w8, w5};
            table[5] = {-a, 0, w5, w8};
            table[6] = {0, -a, w8, w5};
            table[7] = {a, 0, w5, w8};
            table[8] = {0, 0, w8, w8};
            break;
        }
        default:
            break;
    }
}

void GetIntegrationPoints(IntegrationPoint* table, int pointCount) {
    const float third = 1.0f / 3.0f;
    switch (pointCount) {
        case 1:
            table[0] = {third, third, 1.0f, 0.5f};
            break;
        case 3:
            SetRow(table[0], 1.0 / 6, 1.0 / 6, third, 0.5);
            SetRow(table[1], 2.0 / 3, 1.0 / 6, third, 0.5);
            SetRow(table[2], 1.0 / 6, 2.0 / 3, third, 0.5);
            break;
        case 4: {
            const double a = 1.0 / std::sqrt(3.0);
            SetRow(table[0], a, a, 1, 1);
            SetRow(table[1], -a, a, 1, 1);
            SetRow(table[2], -a, -a, 1, 1);
            SetRow(table[3], a, -a, 1, 1);
            break;
        }
        case 9: {
            // Equal to sqrt(0.6), and written as in GetLineIntegrationPoints, so edge and element
            // points round to the same float.
            const double a = std::sqrt(15.0) * 0.2;
            const double w5 = 5.0 / 9, w8 = 8.0 / 9;
            SetRow(table[0], a, a, w5, w5);
            SetRow(table[1], -a, a, w5, w5);
            SetRow(table[2], -a, -a, w5, w5);
            SetRow(table[3], a, -a, w5, w5);
            SetRow(table[4], 0, a, w8, w5);
            SetRow(table[5], -a, 0, w5, w8);
            SetRow(table[6], 0, -a, w8, w5);
            SetRow(table[7], a, 0, w5, w8);
            SetRow(table[8], 0, 0, w8, w8);
            break;
        }
        default:
            break;
    }
}

void ComputeShapeFunctions(double* n, double s, double t, const int32_t* nodeSlots) {
    std::fill_n(n, 8, 0.0);
    switch (ShapeOf(nodeSlots)) {
        case Shape::Quadrilateral:
            QuadrilateralFunctions(n, s, t, nodeSlots);
            break;
        case Shape::Triangle:
            TriangleFunctions(n, s, t, nodeSlots);
            break;
        case Shape::Line:
            LineFunctions(n, s, nodeSlots);
            break;
    }
}

void ComputeShapeFunctions(float* n, double s, double t, const int32_t* nodeSlots) {
    // Needs no initial values: the double overload, chosen by the pointer type, writes all eight.
    double row[8];
    ComputeShapeFunctions(row, s, t, nodeSlots);
    StoreRow(n, row);
}

void ComputeShapeDerivatives(double* dN, double s, double t, const int32_t* nodeSlots) {
    double* ds = dN;
    double* dt = dN + 8;
    std::fill_n(dN, 16, 0.0);
    switch (ShapeOf(nodeSlots)) {
        case Shape::Quadrilateral:
            QuadrilateralDerivatives(ds, dt, s, t, nodeSlots);
            break;
        case Shape::Triangle:
            TriangleDerivatives(ds, dt, s, t, nodeSlots);
            break;
        case Shape::Line:
            // A line has no t direction, so its dt row keeps the zeros of the fill.
            LineDerivatives(ds, s, nodeSlots);
            break;
    }
}

void ComputeShapeDerivatives(float* dN, double s, double t, const int32_t* nodeSlots) {
    double row[16];
    ComputeShapeDerivatives(row, s, t, nodeSlots);
    StoreRow(dN, row);
    StoreRow(dN + 8, row + 8);
}

}  // namespace vh::fe
