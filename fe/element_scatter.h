#pragma once
// Where each term of every element's matrix goes in a sparse system, worked out once per layout and kept,
// so that adding an element's matrix is one indexed add per term: the element's equations are a row of an
// ElementEquationTable (any order: 8, 9, 16, 24, ...), a -1 equation is dropped with its row and column.
// The symmetric system takes the upper triangle: term (a, b) where equation a <= equation b.
#include <cstdint>
#include <span>
#include <vector>

#include "fe/element_equations.h"
#include "linalg/sparse_symmetric_system.h"
#include "linalg/sparse_unsymmetric_system.h"

namespace vh::fe {

class ElementScatter {
  public:
    // Works out the positions of the table's elements in the system's values. false when memory runs out,
    // or an equation of the table lies outside the system or couples a pair the pattern lacks (the
    // positions are then empty).
    bool Place(const ElementEquationTable& table, const linalg::SparseSymmetricSystem& system);
    bool Place(const ElementEquationTable& table, const linalg::SparseUnsymmetricSystem& system);
    void Clear();

    int Order() const { return order_; }
    int ElementCount() const {
        return order_ > 0 ? static_cast<int>(positions_.size() / (order_ * order_)) : 0;
    }
    // Element e's positions, row by row as its matrix: -1 for a term that is not added.
    std::span<const int32_t> PositionsOf(int element) const {
        const std::size_t terms = static_cast<std::size_t>(order_) * order_;
        return {positions_.data() + static_cast<std::size_t>(element) * terms, terms};
    }

    // Adds element e's matrix (Order() x Order(), row by row) in double to the values of the system the
    // positions were placed for.
    void Add(int element, const float* matrix, double* values) const;
    void Add(int element, const double* matrix, double* values) const;

  private:
    template <class System>
    bool PlaceIn(const ElementEquationTable& table, const System& system, bool upperOnly);

    int order_ = 0;
    std::vector<int32_t> positions_;
};

}  // namespace vh::fe
