/*
 * Turns an element's node numbers into a table of eight coordinate rows, then that table into the
 * geometry at a local point. GetElementNodeCoordinates runs first, and its table goes to a
 * ComputePointGeometry overload, whose jInverse and dN are the factors
 * ComputeGlobalShapeDerivatives multiplies. The table and the mapping must agree: an infinite
 * element's rows are pole-relative and fit the infinite mappings, so both steps need the same
 * infinity directions. No state is kept between calls.
 */
#include "fe/element_geometry.h"

#include <algorithm>
#include <utility>

#include "fe/infinite_mapping.h"
#include "fe/interpolation.h"
#include "fe/matrix_ops.h"

namespace vh::fe {

namespace {
// Slots count from 1, as in the element's node list: slot 3 fills table[4] and table[5].
void SetRow(float* table, int slot, float x, float y) {
    table[2 * (slot - 1)] = x;
    table[2 * (slot - 1) + 1] = y;
}
}  // namespace

void GetElementNodeCoordinates(const ElementView& element, const NodeTableView& nodes, float poleX,
                               float poleY, float* table) {
    // Rows not set below stay at zero and so add nothing to the sums over eight slots.
    ZeroFloatArray(table, 16);
    auto number = [&](int slot) { return element.nodes[slot - 1]; };
    const float px = poleX, py = poleY;
    const int ir = element.infinityX, is = element.infinityY;
    if (ir == 0 && is == 0) {
        for (int slot = 1; slot <= 8; ++slot) {
            if (const int n = number(slot); n > 0) SetRow(table, slot, nodes.X(n), nodes.Y(n));
        }
        return;
    }
    // Infinite both ways, the pole is the origin and slot 3, which must name a node, gives all
    // three rows. With pole (1, 1) and node 3 at (4, 3), a = 3 and b = 2: equal signs put (3, 4)
    // in row 6 and (6, 2) in row 7, opposite signs swap the two.
    if (ir != 0 && is != 0) {
        const int n3 = number(3);
        const float a = nodes.X(n3) - px, b = nodes.Y(n3) - py;
        SetRow(table, 3, a, b);
        if ((ir == 1 && is == 1) || (ir == -1 && is == -1)) {
            SetRow(table, 6, a, 2 * b);
            SetRow(table, 7, 2 * a, b);
        } else if ((ir == 1 && is == -1) || (ir == -1 && is == 1)) {
            SetRow(table, 6, 2 * a, b);
            SetRow(table, 7, a, 2 * b);
        }
        return;
    }
    // Infinite in one direction: only that coordinate is taken relative to the pole, and the nodes that
    // stand for infinity lie at twice the distance.
    const bool inX = ir != 0;
    // With inX, pole x 10 and a node at (14, 3), scale 1 gives (4, 3) and scale 2 gives (8, 3):
    // the finite coordinate is neither shifted nor scaled.
    auto relative = [&](int n, float scale) {
        return inX ? std::pair<float, float>{scale * (nodes.X(n) - px), nodes.Y(n)}
                   : std::pair<float, float>{nodes.X(n), scale * (nodes.Y(n) - py)};
    };
    const int n2 = number(2), n3 = number(3), n6 = number(6);
    auto set = [&](int slot, std::pair<float, float> xy) { SetRow(table, slot, xy.first, xy.second); };
    if (n2 > 0) set(2, relative(n2, 1));
    if (n3 > 0) set(3, relative(n3, 1));
    if (n6 > 0) set(6, relative(n6, 1));
    // Rows 5 and 7 are derived from corners 2 and 3; the element's own entries in those slots are
    // not read.
    if (n2 > 0) set(5, relative(n2, 2));
    if (n3 > 0) set(7, relative(n3, 2));
}

void ComputeGlobalShapeDerivatives(float* b, const float* jInverse, const float* dN) {
    MultiplyMatrices(b, jInverse, dN, 2, 2, 8);
}

void ComputePointGeometry(const ElementView& element, const float* table, float s, float t,
                          PointGeometry& out) {
    ComputeShapeFunctions(out.n, s, t, element.nodes);
    ComputeShapeDerivatives(out.dN, s, t, element.nodes);
    float g[8];
    float dG[16];
    // The geometry starts on the field's own functions. An infinite element redirects these
    // pointers alone, so out.n and out.dN still describe the field.
    const float* mapping = out.n;
    const float* mappingDerivatives = out.dN;
    // This test has to precede IsInfiniteElement, which also holds for an element infinite in both
    // directions.
    if (element.infinityX != 0 && element.infinityY != 0) {
        ComputeCornerInfiniteMappingFunctions(g, s, t);
        ComputeCornerInfiniteMappingDerivatives(dG, s, t);
        mapping = g;
        mappingDerivatives = dG;
    } else if (IsInfiniteElement(element)) {
        ComputeInfiniteMappingFunctions(g, s, t);
        ComputeInfiniteMappingDerivatives(dG, s, t);
        mapping = g;
        mappingDerivatives = dG;
    }
    double radius = 0;
    for (int i = 0; i < 8; ++i) radius += static_cast<double>(mapping[i]) * table[2 * i];
    out.radius = static_cast<float>(radius);
    float jacobian[4];
    if (mapping == out.n && CornersOnly(element)) {
        // The derivatives of the other four slots are zeros: the sums come out the same on four.
        float derivatives[8];
        // The rows of dN are eight long, so entries 0-3 and 8-11 are packed into a 2 x 4 matrix;
        // the product then reads the table's first four rows.
        std::copy_n(mappingDerivatives, 4, derivatives);
        std::copy_n(mappingDerivatives + 8, 4, derivatives + 4);
        MultiplyMatrices(jacobian, derivatives, table, 2, 4, 2);
    } else {
        MultiplyMatrices(jacobian, mappingDerivatives, table, 2, 8, 2);
    }
    out.determinant = InvertMatrix2x2(out.jInverse, jacobian);
}

void ComputePointGeometry(const ElementView& element, const float* table, double s, double t,
                          DoublePointGeometry& out) {
    ComputeShapeFunctions(out.n, s, t, element.nodes);
    ComputeShapeDerivatives(out.dN, s, t, element.nodes);
    double g[8], dG[16];
    const double* mapping = out.n;
    const double* mappingDerivatives = out.dN;
    if (element.infinityX != 0 && element.infinityY != 0) {
        ComputeCornerInfiniteMappingFunctions(g, s, t);
        ComputeCornerInfiniteMappingDerivatives(dG, s, t);
        mapping = g;
        mappingDerivatives = dG;
    } else if (IsInfiniteElement(element)) {
        ComputeInfiniteMappingFunctions(g, s, t);
        ComputeInfiniteMappingDerivatives(dG, s, t);
        mapping = g;
        mappingDerivatives = dG;
    }
    double j[4] = {};
    out.radius = 0;
    for (int i = 0; i < 8; ++i) {
        const double x = table[2 * i], y = table[2 * i + 1];
        out.radius += mapping[i] * x;
        // Row by row: x and y by s in j[0] and j[1], x and y by t in j[2] and j[3].
        j[0] += mappingDerivatives[i] * x;
        j[1] += mappingDerivatives[i] * y;
        j[2] += mappingDerivatives[8 + i] * x;
        j[3] += mappingDerivatives[8 + i] * y;
    }
    out.determinant = j[0] * j[3] - j[1] * j[2];
    // A singular Jacobian leaves the inverse at zero; the caller refuses the point by its determinant.
    const double inverse = out.determinant != 0 ? 1 / out.determinant : 0;
    // Adjugate over determinant: j = {2, 0, 0, 4} has determinant 8 and gives {0.5, 0, 0, 0.25}.
    out.jInverse[0] = j[3] * inverse;
    out.jInverse[1] = -j[1] * inverse;
    out.jInverse[2] = -j[2] * inverse;
    out.jInverse[3] = j[0] * inverse;
}

}  // namespace vh::fe
