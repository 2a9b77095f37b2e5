#pragma once
// Column geometry of the skyline profile shared by the profile, prescribed-value and solver routines.
#include <cstdint>

#include "linalg/skyline.h"

namespace vh::linalg::skyline {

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

// Column j addressed by row: column[i] is term(i, j) for first(j) <= i <= j. It holds a pointer to the
// diagonal and indexes backwards from it, so no pointer is ever formed outside the value array.
template <class T>
class ColumnView {
  public:
    ColumnView(T* values, const int32_t* diagonalAddresses, int j)
        : diagonal_(values + diagonalAddresses[j]), j_(j) {}
    T& operator[](int i) const { return diagonal_[i - j_]; }
    T* From(int i) const { return diagonal_ - (j_ - i); }

  private:
    T* diagonal_;
    int j_;
};

template <class T>
ColumnView<T> Column(T* values, const int32_t* diagonalAddresses, int j) {
    return ColumnView<T>(values, diagonalAddresses, j);
}

}  // namespace vh::linalg::skyline
