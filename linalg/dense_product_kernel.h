#pragma once
// The dense update of the unsymmetric sparse factorisation: a block of a front less a panel of its lower
// factor's columns times the matching rows of its upper factor. The same two ways as the symmetric update
// (linalg/dense_update_kernel.h), chosen the same way; they agree within rounding.
#include <cstdint>
#include <vector>

#include "linalg/dense_update_kernel.h"

namespace vh::linalg {

// c (rows x columns, column-major, leading dimension ldc) less a * b, with a rows x width (leading
// dimension lda) and b width x columns (leading dimension ldb). work is scratch space the kernel keeps
// between calls.
void SubtractProduct(DenseKernel kernel, double* c, int64_t ldc, const double* a, int64_t lda,
                     const double* b, int64_t ldb, int rows, int columns, int width,
                     std::vector<double>& work);

}  // namespace vh::linalg
