/*
 * Builds and solves one linear system per time step from the matrices of 8-slot elements. LayOut
 * comes first and fixes the sparsity pattern, the place of each element's terms and the diagonal
 * positions; Assemble then changes values only, and Solve uses those values with the right-hand
 * side Assemble completed. Assembly is either a plain loop or ranges computed on several threads,
 * and both paths pass an element's matrices to Take, which alone adds element terms to the system.
 * When Assemble returns 0, the matrix and right-hand side may be partly filled and must not be
 * solved.
 */
#include "fe/theta_step.h"

#include <algorithm>
#include <new>
#include <span>

#include "fe/equation_numbering.h"
#include "linalg/skyline.h"
#include "platform/base/ordered_ranges.h"

namespace vh::fe {

namespace {

// As the symmetric assembly: threads only pay for themselves on large systems, a range's matrices stay
// small, and the calling thread takes them into the system.
constexpr int kConcurrentThetaElements = 8192;
// A full range holds 512 x (64 + 64 + 8) = 69632 doubles, 544 KiB, in each block.
constexpr int kThetaElementsPerRange = 512;
constexpr int kMostThetaAssemblyThreads = 7;

}  // namespace

// The matrices of a range of elements worked out on one thread; a range ends early at the element that
// failed or found the run stopped.
struct ThetaStepSystem::Block {
    // Element begin + i of the range has its K at 64 i, its C at 64 i and its loads at 8 i.
    std::vector<double> k, c, loads;
    // 0 marks an element whose places in k, c and loads were not filled for this range, so it has
    // to be read before them.
    std::vector<char> active;
    // -1 when the range ran to its end; otherwise the elements before this one are complete and
    // this one is not.
    int endedAt = -1;
    bool stopped = false;
    // The product's code; it has a meaning only when endedAt is set and stopped is false.
    int failure = 0;
};

// Defined here, where Block is complete, because destroying the vector of blocks needs the full
// type.
ThetaStepSystem::ThetaStepSystem() = default;
ThetaStepSystem::~ThetaStepSystem() = default;

namespace {

using ThetaBlock = ThetaStepSystem::Block;

// May run away from the calling thread, so a failure is only recorded in the block and its message
// is left to whoever takes the block.
void ComputeThetaRange(ThetaElements& elements, const linalg::RunChannel& monitor, int begin, int end,
                       ThetaBlock& block) {
    const std::size_t count = static_cast<std::size_t>(end - begin);
    block.k.resize(64 * count);
    block.c.resize(64 * count);
    block.loads.resize(8 * count);
    // assign rewrites every flag, while the resizes above may keep numbers from the block's
    // earlier range; the flags are what keeps those from being taken.
    block.active.assign(count, 0);
    block.endedAt = -1;
    block.stopped = false;
    block.failure = 0;
    for (int e = begin; e < end; ++e) {
        const std::size_t at = static_cast<std::size_t>(e - begin);
        if (!monitor.IsRunActive()) {
            block.endedAt = e;
            block.stopped = true;
            return;
        }
        if (!elements.ActiveNodes(e)) continue;
        if (const int failure =
                elements.Compute(e, &block.k[64 * at], &block.c[64 * at], &block.loads[8 * at]);
            failure != 0) {
            block.endedAt = e;
            block.failure = failure;
            return;
        }
        // Set only after Compute succeeded, so an active element always has its matrices.
        block.active[at] = 1;
    }
}

}  // namespace

// The old layout is dropped before anything can fail, so after a false return elementCount_ is 0
// and diagonal_ is empty: a later Assemble would add no element and touch no diagonal.
bool ThetaStepSystem::LayOut(const int32_t* firstElementSlots, std::size_t elementStrideBytes,
                             int elementCount, int nodeCount) {
    system_.Clear();
    scatter_.Clear();
    diagonal_.clear();
    elementCount_ = 0;
    try {
        // Every node gets the one field, even a node no element uses, so node n is equation n - 1
        // and the same index serves codes, rhs, previous and diagonal_.
        const std::vector<uint8_t> masks(static_cast<std::size_t>(std::max(nodeCount, 0)), FieldBit(kFieldX));
        const EquationNumbering numbering = NumberEquations(masks, 1);
        if (numbering.equationCount < 0) return false;
        const int fields[] = {kFieldX};
        if (!table_.Build(firstElementSlots, elementStrideBytes, elementCount, numbering, fields))
            return false;
        std::vector<int32_t> columnStart, rows;
        if (!BuildEquationPattern(table_, numbering.equationCount, columnStart, rows)) return false;
        if (!system_.LayOut(numbering.equationCount, std::move(columnStart), std::move(rows))) return false;
        // The places are looked up in the finished pattern, so this can only follow the system's
        // own LayOut.
        if (!scatter_.Place(table_, system_)) {
            system_.Clear();
            return false;
        }
        // Looked up once here, so that Assemble need not search for the diagonal at each step.
        diagonal_.resize(static_cast<std::size_t>(numbering.equationCount));
        for (int i = 0; i < numbering.equationCount; ++i)
            diagonal_[static_cast<std::size_t>(i)] = static_cast<int32_t>(system_.Position(i, i));
    } catch (const std::bad_alloc&) {
        system_.Clear();
        scatter_.Clear();
        return false;
    }
    elementCount_ = elementCount;
    return true;
}

// Adds one element to both sides. With c = 3, k = 1, dt = 2 and theta = 0.5 a term gives 3 + 0.5 x
// 2 x 1 = 4 on the left; on the right its factor is 3 - 0.5 x 2 x 1 = 2, so a previous value of 10
// adds 20 to the load.
void ThetaStepSystem::Take(const int32_t* nodes, const double* k, const double* c, const double* loads,
                           double dt, double theta, const double* previous, const int32_t* codes, double* rhs,
                           int e) {
    double left[64];
    for (int a = 0; a < 8; ++a) {
        const int node = nodes[a];
        // Slots count nodes from 1 and a value of 0 or less is an empty slot; testing it first
        // keeps codes from being read before its start.
        const bool free = node > 0 && codes[node - 1] == linalg::NODE_FREE;
        // A prescribed row is the identity the caller's value stands in; the element adds nothing to it.
        for (int b = 0; b < 8; ++b) left[8 * a + b] = free ? c[8 * a + b] + theta * dt * k[8 * a + b] : 0.0;
        if (!free) continue;
        double load = loads[a];
        // Prescribed neighbours count here too: their previous values act on a free row, and their
        // columns stay in the left side, where the identity rows supply the new values.
        for (int b = 0; b < 8; ++b) {
            if (nodes[b] <= 0) continue;
            load += (c[8 * a + b] - (1 - theta) * dt * k[8 * a + b]) * previous[nodes[b] - 1];
        }
        rhs[node - 1] += load;
    }
    scatter_.Add(e, left, system_.Values());
}

int ThetaStepSystem::Assemble(ThetaElements& elements, double dt, double theta, const double* previous,
                              const int32_t* codes, double* rhs, const linalg::RunChannel& monitor) {
    system_.Zero();
    // Only elements known to LayOut have places in the scatter, so later ones are left out.
    const int count = std::min(elements.ElementCount(), elementCount_);
    bool done = true;
    // At the threshold the work makes 8192 / 512 = 16 ranges.
    if (elements.ComputesConcurrently() && count >= kConcurrentThetaElements) {
        done = vh::TakeRangesInOrder<ThetaBlock>(
            count, kThetaElementsPerRange, kMostThetaAssemblyThreads,
            [&](int begin, int end, ThetaBlock& block) {
                ComputeThetaRange(elements, monitor, begin, end, block);
            },
            [&](int begin, int end, const ThetaBlock& block) {
                // A range that ended early has matrices only for the elements before endedAt.
                const int last = block.endedAt >= 0 ? block.endedAt : end;
                for (int e = begin; e < last; ++e) {
                    const std::size_t at = static_cast<std::size_t>(e - begin);
                    if (!block.active[at]) continue;
                    Take(elements.ActiveNodes(e), &block.k[64 * at], &block.c[64 * at], &block.loads[8 * at],
                         dt, theta, previous, codes, rhs, e);
                }
                if (block.endedAt < 0) return true;
                // The message is given here and not in ComputeThetaRange because ReportFailure
                // belongs on the calling thread; a stopped run gives none.
                if (!block.stopped) elements.ReportFailure(block.endedAt, block.failure);
                return false;
            },
            blocks_);
    } else {
        double k[64], c[64], loads[8];
        for (int e = 0; e < count && done; ++e) {
            if (!monitor.IsRunActive()) return 0;
            const int32_t* nodes = elements.ActiveNodes(e);
            if (!nodes) continue;
            if (const int failure = elements.Compute(e, k, c, loads); failure != 0) {
                elements.ReportFailure(e, failure);
                return 0;
            }
            Take(nodes, k, c, loads, dt, theta, previous, codes, rhs, e);
        }
    }
    if (!done) return 0;
    double* values = system_.Values();
    for (std::size_t i = 0; i < diagonal_.size(); ++i) {
        // Take added only zeros to this row, so a 1 on the diagonal turns it into x = rhs. An
        // equation that is neither free nor prescribed keeps a row of zeros.
        if (codes[i] == linalg::NODE_PRESCRIBED && diagonal_[i] >= 0) values[diagonal_[i]] = 1.0;
    }
    return 1;
}

// kAsEquations matches the identity rows Assemble wrote: prescribed unknowns are solved as
// equations of the system and not taken out of it.
int ThetaStepSystem::Solve(double* x, const int32_t* codes, linalg::RunChannel& monitor,
                           const linalg::UnsymmetricSolverMessages& messages) {
    return system_.Solve(x, codes, linalg::SparseUnsymmetricSystem::Prescribed::kAsEquations, monitor,
                         messages, linalg::kLoadPivots);
}

}  // namespace vh::fe
