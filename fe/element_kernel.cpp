/*
 * Computes element matrices through a kernel and adds them to a system's values, on several
 * threads for a large enough mesh whose kernel allows it, otherwise in one loop. In the threaded
 * path ComputeRange fills a KernelBlock per range without touching the values, and a second
 * callback scatters the blocks in element order. Both paths call BeforeTaking just before an
 * element's matrix is added, and both end at the first stop or failure in that order.
 */
#include "fe/element_kernel.h"

#include <cstddef>
#include <vector>

#include "fe/assembly_threads.h"
#include "platform/base/ordered_ranges.h"

namespace vh::fe {

namespace {

// The matrices of a range of elements worked out on one thread; a range ends early at the element that
// failed or found the run stopped.
struct KernelBlock {
    std::vector<double> matrices;
    // Per element of the range, 1 once its matrix is complete; the matrix of an element left at 0
    // must not be read.
    std::vector<char> active;
    // The element at which the range ended early, or -1 when it ran through.
    int endedAt = -1;
    bool stopped = false;
    int failure = 0;
};

void ComputeRange(ElementKernel& kernel, std::size_t terms, const linalg::RunChannel& monitor, int begin,
                  int end, KernelBlock& block) {
    const std::size_t count = static_cast<std::size_t>(end - begin);
    // Resizing does not clear what a reused block held, so skipped elements may have old numbers
    // here; the active flags keep those out of the system.
    block.matrices.resize(terms * count);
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
        if (!kernel.Active(e)) continue;
        if (const int failure = kernel.Compute(e, &block.matrices[terms * at]); failure != 0) {
            block.endedAt = e;
            block.failure = failure;
            return;
        }
        block.active[at] = 1;
    }
}

}  // namespace

AssemblyResult AssembleElements(ElementKernel& kernel, const ElementScatter& scatter, double* values,
                                const linalg::RunChannel& monitor) {
    const int order = kernel.Order();
    const int count = kernel.ElementCount();
    // More elements than the scatter has placed would index past the end of its positions.
    if (order <= 0 || order != scatter.Order() || count > scatter.ElementCount())
        return AssemblyResult::kWrongOrder;
    const std::size_t terms = static_cast<std::size_t>(order) * order;
    if (kernel.ComputesConcurrently() && count >= assembly::kConcurrentElements) {
        AssemblyResult result = AssemblyResult::kDone;
        std::vector<KernelBlock> blocks;
        vh::TakeRangesInOrder<KernelBlock>(
            count, assembly::ElementsPerRange(terms), assembly::kMostThreads,
            [&](int begin, int end, KernelBlock& block) {
                ComputeRange(kernel, terms, monitor, begin, end, block);
            },
            [&](int begin, int end, const KernelBlock& block) {
                // Elements before the early end are still added: a range 100 to 200 that ended at
                // 130 gives 100 to 129, as the plain loop would.
                const int last = block.endedAt >= 0 ? block.endedAt : end;
                for (int e = begin; e < last; ++e) {
                    const std::size_t at = static_cast<std::size_t>(e - begin);
                    if (!block.active[at]) continue;
                    kernel.BeforeTaking(e);
                    scatter.Add(e, &block.matrices[terms * at], values);
                }
                if (block.endedAt < 0) return true;
                if (block.stopped) {
                    result = AssemblyResult::kStopped;
                } else {
                    // Reporting waits until the range's turn, so a later range that failed sooner
                    // on another thread does not get its message in first.
                    kernel.ReportFailure(block.endedAt, block.failure);
                    result = AssemblyResult::kElementFailed;
                }
                return false;
            },
            blocks);
        return result;
    }
    // One buffer serves all elements, so Compute has to write the full matrix rather than add to
    // it.
    std::vector<double> matrix(terms);
    for (int e = 0; e < count; ++e) {
        if (!monitor.IsRunActive()) return AssemblyResult::kStopped;
        if (!kernel.Active(e)) continue;
        if (const int failure = kernel.Compute(e, matrix.data()); failure != 0) {
            kernel.ReportFailure(e, failure);
            return AssemblyResult::kElementFailed;
        }
        kernel.BeforeTaking(e);
        scatter.Add(e, matrix.data(), values);
    }
    return AssemblyResult::kDone;
}

}  // namespace vh::fe
