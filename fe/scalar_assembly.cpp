#include "fe/scalar_assembly.h"

#include "fe/element_view.h"
#include "fe/matrix_ops.h"
#include "fe/skyline.h"

namespace vh::fe {

// Off the diagonal each pair of terms is averaged; each diagonal term is minus the sum of its row's other
// terms. The rounding of the single-precision terms otherwise breaks both properties, and the solution
// amplifies that by the conditioning of the whole system: on 10^5 nodes heads of about 100 were off by 2e-3.
void ConductivityInDouble(const float* k, double* out) {
    for (int a = 0; a < 8; ++a) {
        for (int b = 0; b < 8; ++b) out[8 * a + b] = (double{k[8 * a + b]} + double{k[8 * b + a]}) / 2;
    }
    for (int a = 0; a < 8; ++a) {
        double offDiagonal = 0;
        for (int b = 0; b < 8; ++b) {
            if (b != a) offDiagonal += out[8 * a + b];
        }
        out[8 * a + a] = -offDiagonal;
    }
}

void ScatterElementMatrix(SparseSymmetricSystem& system, const int32_t* nodes, const double* matrix) {
    double* values = system.Values();
    for (int a = 0; a < 8; ++a) {
        const int row = nodes[a];
        if (row <= 0) continue;
        for (int b = 0; b < 8; ++b) {
            const int column = nodes[b];
            if (column <= 0 || row > column) continue;
            values[system.Position(row - 1, column - 1)] += matrix[8 * a + b];
        }
    }
}

int AssembleSteadySystem(SparseSymmetricSystem& system, ElementMatrices& elements,
                         const RunChannel& monitor) {
    system.Zero();
    float k[64], m[64];
    for (int e = 0; e < elements.ElementCount(); ++e) {
        if (!monitor.IsRunActive()) return 0;
        const int32_t* nodes = elements.ActiveNodes(e);
        if (!nodes) continue;
        if (!elements.Compute(e, k, m)) return 0;
        double matrix[64];
        ConductivityInDouble(k, matrix);
        ScatterElementMatrix(system, nodes, matrix);
    }
    return 1;
}

int AssembleBackwardEulerSystem(SparseSymmetricSystem& system, ElementMatrices& elements, float dt,
                                const float* previous, std::size_t previousStrideBytes, const int32_t* codes,
                                float* rightHandSide, const RunChannel& monitor) {
    system.Zero();
    const StridedFloats previousOf{previous, previousStrideBytes};
    float k[64], m[64];
    for (int e = 0; e < elements.ElementCount(); ++e) {
        if (!monitor.IsRunActive()) return 0;
        const int32_t* nodes = elements.ActiveNodes(e);
        if (!nodes) continue;
        if (!elements.Compute(e, k, m)) return 0;
        float before[8] = {}, storageLoad[8];
        for (int slot = 0; slot < 8; ++slot) {
            if (nodes[slot] > 0) before[slot] = previousOf[static_cast<std::size_t>(nodes[slot] - 1)];
        }
        MultiplyMatrixVector(storageLoad, m, before, 8, 8);
        for (int slot = 0; slot < 8; ++slot) {
            const int node = nodes[slot];
            if (node > 0 && codes[node - 1] == NODE_FREE) rightHandSide[node - 1] += storageLoad[slot];
        }
        double matrix[64];
        ConductivityInDouble(k, matrix);
        for (int t = 0; t < 64; ++t) matrix[t] = dt * matrix[t] + m[t];
        ScatterElementMatrix(system, nodes, matrix);
    }
    return 1;
}

}  // namespace vh::fe
