#pragma once
// A sparse system's layout written into a range of bytes that a partner process maps, so that the partner
// can add its terms into the system's values without knowing how they are stored: the column starts and
// rows of the upper-triangle pattern, and for every term of the pattern the position of its value and of
// its mirror below the diagonal (the same position in a symmetric system). The reader copies the layout
// out of the shared bytes and checks it whole before it hands out a single position: the writer is
// another program, and what it wrote may be damaged or changed after the check.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vh::linalg {

class SparseSymmetricSystem;
class SparseUnsymmetricSystem;

// The bytes the layout of a pattern of n equations and `terms` upper terms takes; 0 when it would not fit
// an address.
std::size_t PublishedLayoutBytes(int equationCount, std::size_t termCount);

// Writes the system's layout into `region`; the values it names are the system's Values(), ValueCount()
// (the unsymmetric system) or TermCount() (the symmetric one) of them. false when the region is too small.
bool PublishLayout(const SparseUnsymmetricSystem& system, std::span<std::byte> region);
bool PublishLayout(const SparseSymmetricSystem& system, std::span<std::byte> region);

class PublishedLayout {
  public:
    // Takes the layout out of `region` and checks it: starts from 0, rising, inside the rows and ending at
    // their count; rows of a column ascending, none below 0 or past the column; every position inside
    // the `valueCount` values the partner writes into. false with the reason in `why` (the layout is then
    // empty and refuses every term).
    bool Read(std::span<const std::byte> region, std::size_t valueCount, std::string* why = nullptr);

    int EquationCount() const { return n_; }
    std::size_t ValueCount() const { return valueCount_; }
    // The position of term (row, column), either side of the diagonal; -1 when the layout has none.
    int64_t Position(int row, int column) const;
    // Adds value to term (row, column) of `values` (ValueCount() of them). false, and nothing written,
    // when the layout has no such term.
    bool Add(int row, int column, double value, double* values) const;

  private:
    int n_ = 0;
    std::size_t valueCount_ = 0;
    std::vector<int32_t> columnStart_, rows_;
    std::vector<int64_t> upper_, lower_;
};

}  // namespace vh::linalg
