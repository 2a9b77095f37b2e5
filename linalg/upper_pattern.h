#pragma once
// The upper-triangle pattern both sparse systems are laid out over: for each column j, the rows of its terms
// in use in ascending order, the diagonal last where the column has one.
#include <cstdint>
#include <vector>

namespace vh::linalg {

// Whether `columnStart` (n + 1 starts) and `rows` describe such a pattern: starts from 0, rising, inside the
// rows and ending at their count; rows of a column ascending, none below 0 or past the column.
bool IsUpperPattern(int n, const std::vector<int32_t>& columnStart, const std::vector<int32_t>& rows);

// The position of each column's diagonal among the rows, -1 for a column without one.
std::vector<int32_t> DiagonalPositions(int n, const std::vector<int32_t>& columnStart,
                                       const std::vector<int32_t>& rows);

// The position of the term (row, column), row <= column, among the rows; -1 where the pattern has none.
int64_t UpperPosition(const std::vector<int32_t>& columnStart, const std::vector<int32_t>& rows, int row,
                      int column);

// Whether every equation in use owns a diagonal term above 0; `values` holds the upper triangle's terms in
// the rows' order.
bool EveryDiagonalPositive(int n, const std::vector<int32_t>& diagonal, const double* values,
                           const int32_t* codes);

}  // namespace vh::linalg
