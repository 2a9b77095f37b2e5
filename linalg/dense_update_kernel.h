#pragma once
// The dense update at the heart of the sparse factorisation: the lower triangle of a block of a front less
// a panel of factorised columns times their pivots times the panel's transpose. Two ways compute it: a
// portable one, and one with 256-bit fused multiply-adds on processors that have them. They agree within
// rounding; the fastest the processor runs is chosen once.
#include <cstdint>
#include <vector>

namespace vh::linalg {

enum class DenseKernel { kPortable, kAvx2Fma };

// Whether this processor can run the kernel.
bool DenseKernelAvailable(DenseKernel kernel);
// The fastest kernel this processor runs.
DenseKernel FastestDenseKernel();

// c (rest x rest, column-major, leading dimension ldc; its lower triangle only) less l * diag(d) * l^T,
// with l rest x width (column-major, leading dimension ldl) and d its width pivots. work is scratch space
// the kernel keeps between calls.
void SubtractLowerProduct(DenseKernel kernel, double* c, int64_t ldc, const double* l, int64_t ldl,
                          const double* d, int rest, int width, std::vector<double>& work);

// Whether the kernel gives each term the same bits whichever columns SubtractLowerColumns takes, so that
// calls for parts of the columns give what one call for all of them gives.
bool DenseKernelSplitsByColumns(DenseKernel kernel);
// The same update for columns columnBegin (a multiple of 8) to columnEnd - 1 of c alone, each from its
// diagonal down; calls for disjoint columns may run at once.
void SubtractLowerColumns(DenseKernel kernel, double* c, int64_t ldc, const double* l, int64_t ldl,
                          const double* d, int rest, int width, int columnBegin, int columnEnd,
                          std::vector<double>& work);

}  // namespace vh::linalg
