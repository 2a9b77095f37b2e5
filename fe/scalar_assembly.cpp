#include "fe/scalar_assembly.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "fe/assembly_threads.h"
#include "fe/element_view.h"
#include "fe/matrix_ops.h"
#include "linalg/skyline.h"
#include "platform/base/ordered_ranges.h"

namespace vh::fe {

namespace {

// The matrices of a range of elements, worked out on one thread: K already in double (symmetric, zero row
// sums), M as the element gave it. A range ends early at the element that failed or found the run stopped.
struct ComputedElements {
    std::vector<double> k;
    std::vector<float> m;
    std::vector<char> active;
    int endedAt = -1;
    bool stopped = false;
    int failure = 0;
};

// What takes an element's matrices into the system, on the calling thread, in the elements' order.
using ElementTaker = std::function<void(int e, const int32_t* nodes, const double* k, const float* m)>;

void ComputeRange(ElementMatrices& elements, bool withCapacity, const linalg::RunChannel& monitor, int begin,
                  int end, ComputedElements& block) {
    const std::size_t count = static_cast<std::size_t>(end - begin);
    block.k.resize(64 * count);
    if (withCapacity) block.m.resize(64 * count);
    block.active.assign(count, 0);
    block.endedAt = -1;
    block.stopped = false;
    block.failure = 0;
    float k[64], m[64];
    for (int e = begin; e < end; ++e) {
        const std::size_t at = static_cast<std::size_t>(e - begin);
        if (!monitor.IsRunActive()) {
            block.endedAt = e;
            block.stopped = true;
            return;
        }
        if (!elements.ActiveNodes(e)) continue;
        if (const int failure = elements.ComputeQuietly(e, k, m); failure != 0) {
            block.endedAt = e;
            block.failure = failure;
            return;
        }
        ConductivityInDouble(k, &block.k[64 * at]);
        if (withCapacity) std::copy(m, m + 64, &block.m[64 * at]);
        block.active[at] = 1;
    }
}

// Every element's matrices, worked out concurrently where the product allows and the system is large,
// handed to `take` in the elements' order. false when the run was stopped or an element failed (reported).
bool ForEachElementInOrder(ElementMatrices& elements, bool withCapacity, const linalg::RunChannel& monitor,
                           const ElementTaker& take) {
    const int count = elements.ElementCount();
    if (elements.ComputesConcurrently() && count >= assembly::kConcurrentElements) {
        std::vector<ComputedElements> blocks;
        return vh::TakeRangesInOrder<ComputedElements>(
            count, assembly::ElementsPerRange(64), assembly::kMostThreads,
            [&](int begin, int end, ComputedElements& block) {
                ComputeRange(elements, withCapacity, monitor, begin, end, block);
            },
            [&](int begin, int end, const ComputedElements& block) {
                const int last = block.endedAt >= 0 ? block.endedAt : end;
                for (int e = begin; e < last; ++e) {
                    const std::size_t at = static_cast<std::size_t>(e - begin);
                    if (!block.active[at]) continue;
                    elements.BeforeTaking(e);
                    take(e, elements.ActiveNodes(e), &block.k[64 * at],
                         withCapacity ? &block.m[64 * at] : nullptr);
                }
                if (block.endedAt < 0) return true;
                if (!block.stopped) elements.ReportFailure(block.endedAt, block.failure);
                return false;
            },
            blocks);
    }
    float k[64], m[64];
    double matrix[64];
    for (int e = 0; e < count; ++e) {
        if (!monitor.IsRunActive()) return false;
        const int32_t* nodes = elements.ActiveNodes(e);
        if (!nodes) continue;
        if (!elements.Compute(e, k, m)) return false;
        elements.BeforeTaking(e);
        ConductivityInDouble(k, matrix);
        take(e, nodes, matrix, m);
    }
    return true;
}

}  // namespace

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

void ScatterElementMatrix(linalg::SparseSymmetricSystem& system, const int32_t* nodes, const double* matrix) {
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

int AssembleSteadySystem(linalg::SparseSymmetricSystem& system, ElementMatrices& elements,
                         const linalg::RunChannel& monitor) {
    system.Zero();
    return ForEachElementInOrder(elements, false, monitor,
                                 [&system](int, const int32_t* nodes, const double* k, const float*) {
                                     ScatterElementMatrix(system, nodes, k);
                                 })
               ? 1
               : 0;
}

int AssembleBackwardEulerSystem(linalg::SparseSymmetricSystem& system, ElementMatrices& elements, float dt,
                                const float* previous, std::size_t previousStrideBytes, const int32_t* codes,
                                float* rightHandSide, const linalg::RunChannel& monitor) {
    system.Zero();
    const StridedFloats previousOf{previous, previousStrideBytes};
    const auto take = [&](int, const int32_t* nodes, const double* k, const float* m) {
        float before[8] = {}, storageLoad[8];
        for (int slot = 0; slot < 8; ++slot) {
            if (nodes[slot] > 0) before[slot] = previousOf[static_cast<std::size_t>(nodes[slot] - 1)];
        }
        MultiplyMatrixVector(storageLoad, m, before, 8, 8);
        for (int slot = 0; slot < 8; ++slot) {
            const int node = nodes[slot];
            if (node > 0 && codes[node - 1] == linalg::NODE_FREE)
                rightHandSide[node - 1] += storageLoad[slot];
        }
        double matrix[64];
        for (int t = 0; t < 64; ++t) matrix[t] = dt * k[t] + m[t];
        ScatterElementMatrix(system, nodes, matrix);
    };
    return ForEachElementInOrder(elements, true, monitor, take) ? 1 : 0;
}

}  // namespace vh::fe
