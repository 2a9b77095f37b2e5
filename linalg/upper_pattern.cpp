/*
 * Checks and searches a compressed column layout of an upper triangle. IsUpperPattern has to pass
 * first, since the other functions index with the starts and rows unchecked. DiagonalPositions
 * then yields the table through which EveryDiagonalPositive reads the values, and UpperPosition
 * finds a single term by binary search over its column.
 */
#include "linalg/upper_pattern.h"

#include <algorithm>
#include <cstddef>

#include "linalg/skyline.h"

namespace vh::linalg {

bool IsUpperPattern(int n, const std::vector<int32_t>& columnStart, const std::vector<int32_t>& rows) {
    if (n < 0 || columnStart.size() != static_cast<std::size_t>(n) + 1 || columnStart[0] != 0 ||
        static_cast<std::size_t>(columnStart[n]) != rows.size())
        return false;
    for (int j = 0; j < n; ++j) {
        // Every start inside the rows before any row is read: a start past the rows is a damaged pattern.
        if (columnStart[j + 1] < columnStart[j] || static_cast<std::size_t>(columnStart[j + 1]) > rows.size())
            return false;
        for (int32_t p = columnStart[j]; p < columnStart[j + 1]; ++p) {
            // Strictly rising, so a repeated row fails too; a column's first term has no
            // predecessor to compare with.
            if (rows[p] < 0 || rows[p] > j || (p > columnStart[j] && rows[p] <= rows[p - 1])) return false;
        }
    }
    return true;
}

std::vector<int32_t> DiagonalPositions(int n, const std::vector<int32_t>& columnStart,
                                       const std::vector<int32_t>& rows) {
    std::vector<int32_t> diagonal(n, -1);
    for (int j = 0; j < n; ++j) {
        const int32_t end = columnStart[j + 1];
        // Rows ascend and none exceeds j, so a diagonal can only be the column's last term; an
        // empty column keeps -1.
        if (end > columnStart[j] && rows[end - 1] == j) diagonal[j] = end - 1;
    }
    return diagonal;
}

int64_t UpperPosition(const std::vector<int32_t>& columnStart, const std::vector<int32_t>& rows, int row,
                      int column) {
    const auto begin = rows.begin() + columnStart[column], end = rows.begin() + columnStart[column + 1];
    const auto at = std::lower_bound(begin, end, row);
    return at != end && *at == row ? at - rows.begin() : -1;
}

bool EveryDiagonalPositive(int n, const std::vector<int32_t>& diagonal, const double* values,
                           const int32_t* codes) {
    for (int j = 0; j < n; ++j) {
        if (codes[j] == NODE_UNUSED) continue;
        // Negated so that a NaN fails as well.
        if (diagonal[j] < 0 || !(values[diagonal[j]] > 0.0)) return false;
    }
    return true;
}

}  // namespace vh::linalg
