#pragma once
// The column updates of small fronts, where packing a panel for the dense kernel does not pay. Each term
// loses one product, rounded before the subtraction as the loop is written and never fused with it, so
// the 256-bit way gives the portable way's bits; the fastest the processor runs is chosen once.
#include <cstdint>

namespace vh::linalg {

enum class ColumnKernel { kPortable, kAvx2 };

// Whether this processor can run the kernel.
bool ColumnKernelAvailable(ColumnKernel kernel);
// The fastest kernel this processor runs.
ColumnKernel FastestColumnKernel();

// How a column's entry becomes the multiplier of its update: divided or multiplied by the pivot.
enum class PivotUse { kDivide, kMultiply };

// For each c in [cBegin, cEnd): rows c to rows - 1 of column c of the front f (column-major, leading
// dimension ld) less column[i] * w, where w is column[c] / pivot or column[c] * pivot.
void SubtractColumnMultiples(ColumnKernel kernel, PivotUse use, double* f, int64_t ld, int rows,
                             const double* column, double pivot, int cBegin, int cEnd);

}  // namespace vh::linalg
