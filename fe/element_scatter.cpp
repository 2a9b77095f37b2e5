/*
 * Looks up once where the terms of each element matrix lie in a sparse system's values, then adds
 * matrices through those stored positions. Both Place overloads go through PlaceIn, and Add relies
 * on the layout they left, so a changed pattern needs a new Place.
 */
#include "fe/element_scatter.h"

#include <new>

#include "linalg/huge_pages.h"

namespace vh::fe {

template <class System>
bool ElementScatter::PlaceIn(const ElementEquationTable& table, const System& system, bool upperOnly) {
    Clear();
    const int order = table.Order();
    const int n = system.EquationCount();
    try {
        const std::size_t terms = static_cast<std::size_t>(order) * order;
        // Terms skipped below keep this -1, which AddTerms passes over.
        linalg::AssignInHugePages(positions_, terms * static_cast<std::size_t>(table.ElementCount()),
                                  int32_t{-1});
        for (int e = 0; e < table.ElementCount(); ++e) {
            const std::span<const int32_t> equations = table.Of(e);
            int32_t* at = positions_.data() + static_cast<std::size_t>(e) * terms;
            for (int a = 0; a < order; ++a) {
                const int32_t row = equations[a];
                if (row < 0) continue;
                for (int b = 0; b < order; ++b) {
                    const int32_t column = equations[b];
                    // For equations {5, 2} and upperOnly, term (0, 1) is row 5, column 2 and is
                    // dropped, while (1, 0) is row 2, column 5 and is kept. Diagonal terms always
                    // pass, so an equation beyond the system is still caught.
                    if (column < 0 || (upperOnly && row > column)) continue;
                    if (row >= n || column >= n) {
                        Clear();
                        return false;
                    }
                    const int64_t position = system.Position(row, column);
                    if (position < 0) {
                        Clear();
                        return false;
                    }
                    at[a * order + b] = static_cast<int32_t>(position);
                }
            }
        }
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    // Set last, so that a failed placement leaves order 0.
    order_ = order;
    return true;
}

bool ElementScatter::Place(const ElementEquationTable& table, const linalg::SparseSymmetricSystem& system) {
    return PlaceIn(table, system, true);
}

bool ElementScatter::Place(const ElementEquationTable& table, const linalg::SparseUnsymmetricSystem& system) {
    return PlaceIn(table, system, false);
}

// With order 0, PositionsOf gives an empty span and Add changes nothing.
void ElementScatter::Clear() {
    order_ = 0;
    positions_ = {};
}

namespace {

template <class T>
void AddTerms(std::span<const int32_t> positions, const T* matrix, double* values) {
    for (std::size_t t = 0; t < positions.size(); ++t) {
        // An equation listed twice in an element accumulates both contributions; float terms are
        // widened before the sum.
        if (positions[t] >= 0) values[positions[t]] += static_cast<double>(matrix[t]);
    }
}

}  // namespace

void ElementScatter::Add(int element, const float* matrix, double* values) const {
    AddTerms(PositionsOf(element), matrix, values);
}

void ElementScatter::Add(int element, const double* matrix, double* values) const {
    AddTerms(PositionsOf(element), matrix, values);
}

}  // namespace vh::fe
