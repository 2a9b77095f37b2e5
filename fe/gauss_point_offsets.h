#pragma once
// Where each element's integration points start in a mesh-wide table of per-point values: the running sum
// of the integration orders of the elements before it. Every solver that keeps values per integration
// point, and every reader of a per-point result file, numbers the points this way.
#include <vector>

#include "fe/interpolation.h"

namespace vh::fe {

// Fills `offsets` (one per element) and `total` from the elements' `integrationOrder`. Returns 1, or 0
// when an order lies outside 0..kMaxIntegrationPoints (a table no loader should have let through); the
// offsets and total are then empty and 0.
template <class Element>
int ComputeGaussPointOffsets(const std::vector<Element>& elements, std::vector<int>& offsets, int& total) {
    offsets.assign(elements.size(), 0);
    total = 0;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const int order = elements[e].integrationOrder;
        if (order < 0 || order > kMaxIntegrationPoints) {
            offsets.clear();
            total = 0;
            return 0;
        }
        offsets[e] = total;
        total += order;
    }
    return 1;
}

}  // namespace vh::fe
