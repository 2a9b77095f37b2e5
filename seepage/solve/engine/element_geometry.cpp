#include "seepage/solve/engine/element_geometry.h"

#include <algorithm>
#include <utility>

#include "fe/interpolation.h"
#include "fe/matrix_ops.h"

using namespace vh::fe;

namespace vh::seepage {

namespace {
void SetRow(float* table, int slot, float x, float y) {
    table[2 * (slot - 1)] = x;
    table[2 * (slot - 1) + 1] = y;
}
}  // namespace

int GetElementNodeCoordinates(int e, float* table) {
    const SolverProblem& p = g_solverProblem;
    const SolverElement& element = p.elements[e];
    ZeroFloatArray(table, 16);
    auto node = [&](int slot) -> const SolverNode* {
        const int number = element.nodes[slot - 1];
        return number > 0 ? &p.nodes[number - 1] : nullptr;
    };
    const float px = p.poleX, py = p.poleY;
    const int ir = element.infinityX, is = element.infinityY;
    if (ir == 0 && is == 0) {
        for (int slot = 1; slot <= 8; ++slot) {
            if (const SolverNode* n = node(slot)) SetRow(table, slot, n->x, n->y);
        }
        return 1;
    }
    if (ir != 0 && is != 0) {
        const SolverNode* n3 = node(3);
        const float a = n3->x - px, b = n3->y - py;
        SetRow(table, 3, a, b);
        if ((ir == 1 && is == 1) || (ir == -1 && is == -1)) {
            SetRow(table, 6, a, 2 * b);
            SetRow(table, 7, 2 * a, b);
        } else if ((ir == 1 && is == -1) || (ir == -1 && is == 1)) {
            SetRow(table, 6, 2 * a, b);
            SetRow(table, 7, a, 2 * b);
        }
        return 1;
    }
    // Infinite in one direction: only that coordinate is taken relative to the pole, and the nodes that
    // stand for infinity lie at twice the distance.
    const bool inX = ir != 0;
    auto relative = [&](const SolverNode* n, float scale) {
        return inX ? std::pair<float, float>{scale * (n->x - px), n->y}
                   : std::pair<float, float>{n->x, scale * (n->y - py)};
    };
    const SolverNode* n2 = node(2);
    const SolverNode* n3 = node(3);
    const SolverNode* n6 = node(6);
    auto set = [&](int slot, std::pair<float, float> xy) { SetRow(table, slot, xy.first, xy.second); };
    if (n2) set(2, relative(n2, 1));
    if (n3) set(3, relative(n3, 1));
    if (n6) set(6, relative(n6, 1));
    if (n2) set(5, relative(n2, 2));
    if (n3) set(7, relative(n3, 2));
    return 1;
}

void ComputeGlobalShapeDerivatives(float* b, const float* jInverse, const float* dN) {
    MultiplyMatrices(b, jInverse, dN, 2, 2, 8);
}

void ComputePointGeometry(const SolverElement& element, const float* table, float s, float t,
                          PointGeometry& out) {
    ComputeShapeFunctions(out.n, s, t, element.nodes);
    ComputeShapeDerivatives(out.dN, s, t, element.nodes);
    float g[8];
    float dG[16];
    const float* mapping = out.n;
    const float* mappingDerivatives = out.dN;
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
        std::copy_n(mappingDerivatives, 4, derivatives);
        std::copy_n(mappingDerivatives + 8, 4, derivatives + 4);
        MultiplyMatrices(jacobian, derivatives, table, 2, 4, 2);
    } else {
        MultiplyMatrices(jacobian, mappingDerivatives, table, 2, 8, 2);
    }
    out.determinant = InvertMatrix2x2(out.jInverse, jacobian);
}

}  // namespace vh::seepage
