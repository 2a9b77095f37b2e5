#pragma once
// Each element's equations, the rows and columns of its element matrix: node slot by node slot and, within
// a slot, the fields the element couples in their order (8 slots of one, two or three fields make tables of
// 8, 16 or 24 equations, 3 slots of three fields a member's 9). From them come the skyline profile, the
// sparse pattern and the equation codes of a solver with any number of unknowns per node.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fe/equation_numbering.h"

namespace vh::fe {

class ElementEquationTable {
  public:
    static constexpr int kNodeSlots = 8;

    // Reads each element's node slots (eight, or the first nodeSlots of them: three for a member of three
    // nodes) with a stride, as ComputeSkylineAddresses does (a pointer to the first element's first slot and
    // the size of an element record in bytes). A slot whose node number lies outside the numbering, and a
    // field its node does not carry, give -1. false when memory runs out, the fields are not distinct
    // fields or nodeSlots is not 1 to 8 (the table is then empty).
    bool Build(const int32_t* firstElementSlots, std::size_t elementStrideBytes, int elementCount,
               const EquationNumbering& numbering, std::span<const int> fields, int nodeSlots = kNodeSlots);

    // Equations per element.
    int Order() const { return order_; }
    int ElementCount() const { return order_ > 0 ? static_cast<int>(equations_.size() / order_) : 0; }
    std::span<const int32_t> Of(int element) const {
        return {equations_.data() + static_cast<std::size_t>(element) * order_,
                static_cast<std::size_t>(order_)};
    }

  private:
    int order_ = 0;
    std::vector<int32_t> equations_;
};

// Fills diagonalAddresses (equationCount entries) with the skyline profile of the elements' equations:
// each equation's column reaches up to the smallest equation of every element that has it; an equation of
// no element gets height 0 and shares the previous address. Equations outside 0..equationCount - 1 are
// ignored. Returns the number of values the symmetric matrix needs, or -1 when the profile would not fit
// 32-bit addresses.
int64_t ComputeEquationSkylineAddresses(const ElementEquationTable& table, int equationCount,
                                        int32_t* diagonalAddresses);

// The upper triangle of the pairs of equations some element couples, each diagonal included for every
// equation of an element, compressed by column with ascending rows: the layout SparseSymmetricSystem and
// the sparse factorisations take. false when memory or 32-bit positions run out.
bool BuildEquationPattern(const ElementEquationTable& table, int equationCount,
                          std::vector<int32_t>& columnStart, std::vector<int32_t>& rows);
// The same over the elements of several tables at once (members, solids and coupled elements of one mesh).
bool BuildEquationPattern(std::span<const ElementEquationTable* const> tables, int equationCount,
                          std::vector<int32_t>& columnStart, std::vector<int32_t>& rows);

// Sets every equation's code: NODE_UNUSED unless an element in use (elementInUse[e] non-zero) has it, then
// NODE_FREE, and NODE_PRESCRIBED where prescribed[equation] is non-zero and the equation is in use. An
// empty prescribed span prescribes nothing.
void SetEquationCodes(const ElementEquationTable& table, std::span<const uint8_t> elementInUse,
                      std::span<const uint8_t> prescribed, std::span<int32_t> codes);

}  // namespace vh::fe
