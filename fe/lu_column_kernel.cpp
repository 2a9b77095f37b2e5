/*
 * Updates one column of a column-major matrix by subtracting multiples of other columns, the
 * multipliers being read from the column itself, as in LU factorization with a unit lower
 * triangle. The caller picks the build of the loops; no processor check is made here.
 */
#include "fe/lu_column_kernel.h"

namespace vh::fe {

namespace {

// Forced inline so that each wrapper compiles the loops for its own instruction set.
inline __attribute__((always_inline)) void SubtractColumns(double* f, int64_t ld, int j, int kBegin, int kEnd,
                                                           int rowEnd) {
    double* target = f + int64_t{j} * ld;
    // k must ascend: step k changes target[k + 1], the multiplier of the next step.
    for (int k = kBegin; k < kEnd; ++k) {
        const double u = target[k];
        if (u == 0.0) continue;
        const double* source = f + int64_t{k} * ld;
        for (int i = k + 1; i < rowEnd; ++i) target[i] -= source[i] * u;
    }
}

void SubtractPortable(double* f, int64_t ld, int j, int kBegin, int kEnd, int rowEnd) {
    SubtractColumns(f, ld, j, kBegin, kEnd, rowEnd);
}

#if defined(__x86_64__)

// The same loops compiled for four lanes, without fused multiply-adds.
__attribute__((target("avx2"))) void SubtractAvx2(double* f, int64_t ld, int j, int kBegin, int kEnd,
                                                  int rowEnd) {
    SubtractColumns(f, ld, j, kBegin, kEnd, rowEnd);
}

#endif

}  // namespace

void SubtractEarlierColumns(ColumnKernel kernel, double* f, int64_t ld, int j, int kBegin, int kEnd,
                            int rowEnd) {
#if defined(__x86_64__)
    if (kernel == ColumnKernel::kAvx2) return SubtractAvx2(f, ld, j, kBegin, kEnd, rowEnd);
#endif
    SubtractPortable(f, ld, j, kBegin, kEnd, rowEnd);
}

}  // namespace vh::fe
