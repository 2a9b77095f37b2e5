#include <algorithm>
#include <new>
#include <vector>

#include "linalg/skyline.h"
#include "linalg/skyline_layout.h"
#include "linalg/unsymmetric_skyline.h"

namespace vh::linalg {

namespace {

using skyline::ColumnHeight;
using skyline::ColumnTop;
using skyline::FirstRow;
using skyline::HasEquation;

// R is the type the right-hand side is kept in; each change to it is worked in double.
template <class T, class R>
void ImposePrescribedValues(T* values, R* rhs, const int32_t* codes, const int32_t* diag, int n,
                            const UnsymmetricLowerRows& lower) {
    int64_t maxHeight = 0;
    for (int j = 1; j < n; ++j) maxHeight = std::max(maxHeight, ColumnHeight(diag, j));

    for (int i = 0; i < n; ++i) {
        // An equation without storage has no terms: its "diagonal" would be the previous column's.
        if (codes[i] != NODE_PRESCRIBED || !HasEquation(codes, diag, i)) continue;
        const double v = rhs[i];

        // Row i right of the diagonal and column i below it: the later columns whose profile reaches row i.
        const int lastColumn = static_cast<int>(std::min<int64_t>(i + maxHeight, n - 1));
        for (int j = i; j <= lastColumn; ++j) {
            if (!HasEquation(codes, diag, j)) continue;
            const int64_t upper = int64_t{diag[j]} + i - j;
            if (upper <= ColumnTop(diag, j)) continue;
            if (j == i) {
                values[upper] = T{1};
                continue;
            }
            const int64_t mirror = lower.Address(j, i);
            if (codes[j] != NODE_PRESCRIBED)
                rhs[j] = static_cast<R>(rhs[j] - static_cast<double>(values[mirror]) * v);
            values[upper] = T{0};
            values[mirror] = T{0};
        }

        // Column i above the diagonal and row i left of it.
        for (int m = i - 1; m >= FirstRow(diag, i); --m) {
            if (!HasEquation(codes, diag, m)) continue;
            const int64_t upper = int64_t{diag[i]} + m - i;
            if (codes[m] != NODE_PRESCRIBED)
                rhs[m] = static_cast<R>(rhs[m] - static_cast<double>(values[upper]) * v);
            values[upper] = T{0};
            values[lower.Address(i, m)] = T{0};
        }
    }
}

// Runs work(lower rows) unless the equations are none; the memory message and 0 when the rows cannot be had.
template <class Work>
int WithLowerRows(const int32_t* diag, int n, RunChannel& monitor, const UnsymmetricSolverMessages& messages,
                  Work work) {
    if (n < 1) return 1;
    try {
        const UnsymmetricLowerRows lower(diag, n);
        return work(lower);
    } catch (const std::bad_alloc&) {
        monitor.ShowMessage(messages.noMemory, {});
        return 0;
    }
}

}  // namespace

UnsymmetricLowerRows::UnsymmetricLowerRows(const int32_t* diagonalAddresses, int equationCount)
    : diagonalAddresses_(diagonalAddresses), origin_(std::max(equationCount, 0)) {
    if (equationCount < 1) return;
    int64_t next = int64_t{diagonalAddresses[equationCount - 1]} + 1;
    for (int r = 0; r < equationCount; ++r) {
        const int64_t height = ColumnHeight(diagonalAddresses, r);
        // Row r holds columns r - height + 1 .. r - 1.
        origin_[r] = next - (r - height + 1);
        next += std::max<int64_t>(height - 1, 0);
    }
    size_ = next;
}

int64_t UnsymmetricProfileSize(const int32_t* diagonalAddresses, int equationCount) {
    if (equationCount < 1) return 0;
    int64_t withStorage = 0;
    for (int j = 0; j < equationCount; ++j) withStorage += ColumnHeight(diagonalAddresses, j) > 0;
    return 2 * (int64_t{diagonalAddresses[equationCount - 1]} + 1) - withStorage;
}

int ApplyPrescribedValuesProfile(float* values, float* rightHandSide, const int32_t* codes,
                                 const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                                 const UnsymmetricSolverMessages& messages) {
    return WithLowerRows(
        diagonalAddresses, equationCount, monitor, messages, [&](const UnsymmetricLowerRows& lower) {
            ImposePrescribedValues(values, rightHandSide, codes, diagonalAddresses, equationCount, lower);
            return 1;
        });
}

int ApplyPrescribedValuesUnsymmetric(double* values, float* rightHandSide, const int32_t* codes,
                                     const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                                     const UnsymmetricSolverMessages& messages) {
    return WithLowerRows(
        diagonalAddresses, equationCount, monitor, messages, [&](const UnsymmetricLowerRows& lower) {
            // The right-hand side is worked in a double copy, as the matrix is double.
            std::vector<double> rhs(rightHandSide, rightHandSide + equationCount);
            ImposePrescribedValues(values, rhs.data(), codes, diagonalAddresses, equationCount, lower);
            for (int j = 0; j < equationCount; ++j) {
                if (codes[j] != NODE_UNUSED) rightHandSide[j] = static_cast<float>(rhs[j]);
            }
            return 1;
        });
}

}  // namespace vh::linalg
