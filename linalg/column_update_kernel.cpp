/*
 * Subtracts multiples of one column from a range of a front's columns, each from its diagonal
 * down. SubtractColumnMultiples picks the way by kernel, and both ways run the same inlined
 * template, so they differ only in the instructions it is compiled to. The dispatch does not ask
 * the processor again: a caller passes a kernel that ColumnKernelAvailable accepts or
 * FastestColumnKernel returns.
 */
#include "linalg/column_update_kernel.h"

namespace vh::linalg {

namespace {

// The pivot use is a template argument, so the choice costs nothing inside the loops. Forced
// inlining makes the body take on its caller's target attribute, which is what gives SubtractAvx2
// four-lane code.
template <PivotUse kUse>
inline __attribute__((always_inline)) void Subtract(double* f, int64_t ld, int rows, const double* column,
                                                    double pivot, int cBegin, int cEnd) {
    for (int c = cBegin; c < cEnd; ++c) {
        const double w = kUse == PivotUse::kDivide ? column[c] / pivot : column[c] * pivot;
        double* target = f + int64_t{c} * ld;
        // Both columns are indexed by the front's row numbers: with rows = 5 and c = 3, only rows
        // 3 and 4 change.
        for (int i = c; i < rows; ++i) target[i] -= column[i] * w;
    }
}

void SubtractPortable(PivotUse use, double* f, int64_t ld, int rows, const double* column, double pivot,
                      int cBegin, int cEnd) {
    if (use == PivotUse::kDivide) {
        Subtract<PivotUse::kDivide>(f, ld, rows, column, pivot, cBegin, cEnd);
    } else {
        Subtract<PivotUse::kMultiply>(f, ld, rows, column, pivot, cBegin, cEnd);
    }
}

#if defined(__x86_64__)

// The same loops compiled for four lanes. Fused multiply-adds are not enabled here: they would round the
// product and the difference once instead of twice.
__attribute__((target("avx2"))) void SubtractAvx2(PivotUse use, double* f, int64_t ld, int rows,
                                                  const double* column, double pivot, int cBegin, int cEnd) {
    if (use == PivotUse::kDivide) {
        Subtract<PivotUse::kDivide>(f, ld, rows, column, pivot, cBegin, cEnd);
    } else {
        Subtract<PivotUse::kMultiply>(f, ld, rows, column, pivot, cBegin, cEnd);
    }
}

#endif

}  // namespace

bool ColumnKernelAvailable(ColumnKernel kernel) {
    if (kernel == ColumnKernel::kPortable) return true;
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

ColumnKernel FastestColumnKernel() {
    static const ColumnKernel fastest =
        ColumnKernelAvailable(ColumnKernel::kAvx2) ? ColumnKernel::kAvx2 : ColumnKernel::kPortable;
    return fastest;
}

void SubtractColumnMultiples(ColumnKernel kernel, PivotUse use, double* f, int64_t ld, int rows,
                             const double* column, double pivot, int cBegin, int cEnd) {
#if defined(__x86_64__)
    if (kernel == ColumnKernel::kAvx2) return SubtractAvx2(use, f, ld, rows, column, pivot, cBegin, cEnd);
#endif
    SubtractPortable(use, f, ld, rows, column, pivot, cBegin, cEnd);
}

}  // namespace vh::linalg
