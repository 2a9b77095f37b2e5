#pragma once
// One element side of the edge list. The list is kept sorted by (node1, node2) with no duplicates;
// an edge is named by its position (from 0), which changes when records are inserted or removed.
#include <cstdint>

#include "definecore/problem/product_fields.h"

namespace vh::definecore {

struct EdgeRecord {
    std::int32_t node1 = 0;        // lower end-node number
    std::int32_t node2 = 0;        // higher end-node number
    std::int32_t element1 = 0;     // first element on the side, always > 0
    std::int32_t element2 = 0;     // second element, 0 on the mesh boundary; above element1 otherwise
    std::uint8_t highlighted = 0;  // the Edge Information tool's highlight, never saved
    EdgeFields fields{};           // the product's condition of the side

    friend bool operator==(const EdgeRecord&, const EdgeRecord&) = default;
};

}  // namespace vh::definecore
