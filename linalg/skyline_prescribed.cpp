#include <algorithm>

#include "linalg/double_right_hand_side.h"
#include "linalg/run_channel.h"
#include "linalg/skyline.h"
#include "linalg/skyline_layout.h"

namespace vh::linalg {

namespace {

using skyline::ColumnHeight;
using skyline::ColumnTop;
using skyline::FirstRow;
using skyline::HasEquation;

// Moves the coupling terms of every prescribed equation to the right-hand sides of the equations that
// are not prescribed and turns the prescribed row and column into the identity. R is the type the
// right-hand side is worked in.
template <class T, class R>
void ImposePrescribedValues(T* values, R* rhs, const int32_t* codes, const int32_t* diag, int n) {
    // An empty skyline has no term to clear; its first "diagonal" would be a store through null.
    if (values == nullptr || rhs == nullptr || codes == nullptr || diag == nullptr) return;
    int64_t maxHeight = 0;
    for (int j = 1; j < n; ++j) maxHeight = std::max(maxHeight, ColumnHeight(diag, j));

    for (int i = 0; i < n; ++i) {
        // An equation without storage has no terms to clear; writing its "diagonal" would land in the
        // previous column.
        if (codes[i] != NODE_PRESCRIBED || !HasEquation(codes, diag, i)) continue;
        const double v = rhs[i];

        // Row i: the terms of later columns whose profile reaches down to it.
        const int lastColumn = static_cast<int>(std::min<int64_t>(i + maxHeight, n - 1));
        for (int j = i; j <= lastColumn; ++j) {
            if (!HasEquation(codes, diag, j)) continue;
            const int64_t address = int64_t{diag[j]} + i - j;
            if (address <= ColumnTop(diag, j)) continue;
            if (codes[j] != NODE_PRESCRIBED) rhs[j] = static_cast<R>(rhs[j] - values[address] * v);
            values[address] = j == i ? T{1} : T{0};
        }

        // Column i: the terms above its diagonal.
        for (int k = i - 1; k >= FirstRow(diag, i); --k) {
            if (!HasEquation(codes, diag, k)) continue;
            const int64_t address = int64_t{diag[i]} + k - i;
            if (codes[k] != NODE_PRESCRIBED) rhs[k] = static_cast<R>(rhs[k] - values[address] * v);
            values[address] = T{0};
        }
    }
}

}  // namespace

void ApplyPrescribedValues(float* values, float* rightHandSide, const int32_t* codes,
                           const int32_t* diagonalAddresses, int equationCount) {
    ImposePrescribedValues(values, rightHandSide, codes, diagonalAddresses, equationCount);
}

int ApplyPrescribedValuesDouble(double* values, float* rightHandSide, const int32_t* codes,
                                const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                                const SymmetricSolverMessages& messages) {
    return skyline::WithDoubleRightHandSide(
        rightHandSide, equationCount, monitor, messages.noMemory, [&](double* rhs) {
            ImposePrescribedValues(values, rhs, codes, diagonalAddresses, equationCount);
            return 1;
        });
}

}  // namespace vh::linalg
