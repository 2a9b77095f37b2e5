#pragma once
// Column geometry of the skyline profile shared by the profile, prescribed-value and solver routines.
#include <cstdint>

#include "fe/skyline.h"

namespace skyline {

// Address just before column j's first term.
inline int64_t ColumnTop(const int32_t* diagonalAddresses, int j) {
    return j > 0 ? diagonalAddresses[j - 1] : -1;
}

inline int64_t ColumnHeight(const int32_t* diagonalAddresses, int j) {
    return diagonalAddresses[j] - ColumnTop(diagonalAddresses, j);
}

// Topmost row the column can hold; j + 1 for a column without storage.
inline int FirstRow(const int32_t* diagonalAddresses, int j) {
    return static_cast<int>(j - ColumnHeight(diagonalAddresses, j) + 1);
}

// An equation takes part in the solution when it is in use and owns storage. A node that belongs to no
// element has no diagonal of its own: treating it as an equation would read or write the previous
// column's terms.
inline bool HasEquation(const int32_t* codes, const int32_t* diagonalAddresses, int j) {
    return codes[j] != NODE_UNUSED && ColumnHeight(diagonalAddresses, j) > 0;
}

// Column j laid out so that column[i] is term(i, j) for first(j) <= i <= j.
template <class T>
T* Column(T* values, const int32_t* diagonalAddresses, int j) {
    return values + (int64_t{diagonalAddresses[j]} - j);
}

}  // namespace skyline
