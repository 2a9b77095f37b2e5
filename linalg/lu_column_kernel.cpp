#include "linalg/lu_column_kernel.h"

namespace vh::linalg {

namespace {

// Columns whose multiples one pass over the target subtracts. The target's terms stay in registers across
// them instead of going to memory once per column; each term still loses the columns' products one after
// the other, in column order, so the bits are those of one column at a time.
constexpr int kColumnsPerPass = 4;

inline __attribute__((always_inline)) void SubtractOne(double* target, const double* source, int k,
                                                       int rowBegin, int rowEnd) {
    const double u = target[k];
    if (u == 0.0) return;
    for (int i = rowBegin; i < rowEnd; ++i) target[i] -= source[i] * u;
}

inline __attribute__((always_inline)) void SubtractColumns(double* f, int64_t ld, int j, int kBegin, int kEnd,
                                                           int rowEnd) {
    double* target = f + int64_t{j} * ld;
    int k = kBegin;
    for (; k + kColumnsPerPass <= kEnd && k + kColumnsPerPass < rowEnd; k += kColumnsPerPass) {
        const double* s0 = f + int64_t{k} * ld;
        const double* s1 = s0 + ld;
        const double* s2 = s1 + ld;
        const double* s3 = s2 + ld;
        // The multipliers: each column's term as the columns before it in the pass leave it.
        SubtractOne(target, s0, k, k + 1, k + kColumnsPerPass);
        SubtractOne(target, s1, k + 1, k + 2, k + kColumnsPerPass);
        SubtractOne(target, s2, k + 2, k + 3, k + kColumnsPerPass);
        const double u0 = target[k], u1 = target[k + 1], u2 = target[k + 2], u3 = target[k + 3];
        const int below = k + kColumnsPerPass;
        if (u0 == 0.0 || u1 == 0.0 || u2 == 0.0 || u3 == 0.0) {
            // A zero multiplier subtracts nothing, not even a signed zero: the columns go one at a time.
            SubtractOne(target, s0, k, below, rowEnd);
            SubtractOne(target, s1, k + 1, below, rowEnd);
            SubtractOne(target, s2, k + 2, below, rowEnd);
            SubtractOne(target, s3, k + 3, below, rowEnd);
            continue;
        }
        for (int i = below; i < rowEnd; ++i) {
            double t = target[i];
            t -= s0[i] * u0;
            t -= s1[i] * u1;
            t -= s2[i] * u2;
            t -= s3[i] * u3;
            target[i] = t;
        }
    }
    for (; k < kEnd; ++k) SubtractOne(target, f + int64_t{k} * ld, k, k + 1, rowEnd);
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

}  // namespace vh::linalg
