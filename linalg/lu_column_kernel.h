#pragma once
// The column updates of the unsymmetric factorisation's fronts: a column less the multiples of earlier
// factorised columns that its own terms give. Each term loses one product, rounded before the subtraction
// and never fused with it, so the 256-bit way gives the portable way's bits; the way is chosen as the
// symmetric factorisation's column kernel is (linalg/column_update_kernel.h).
#include <cstdint>

#include "linalg/column_update_kernel.h"

namespace vh::linalg {

// For k = kBegin .. kEnd - 1 in turn: rows k + 1 .. rowEnd - 1 of column j of the front f (column-major,
// leading dimension ld) less those rows of column k times term (k, j) as it stands by then.
void SubtractEarlierColumns(ColumnKernel kernel, double* f, int64_t ld, int j, int kBegin, int kEnd,
                            int rowEnd);

}  // namespace vh::linalg
