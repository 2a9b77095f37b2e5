#pragma once
// One element side of the CONTOUR program's edge list: the same record and order as the DEFINE programs'
// list. The list is kept sorted by (node1, node2) with no duplicates; an edge is named by its position.
#include <cstdint>

namespace vh::contourcore {

struct EdgeRecord {
    std::int32_t node1 = 0;     // lower end-node number
    std::int32_t node2 = 0;     // higher end-node number
    std::int32_t element1 = 0;  // first element on the side, always > 0
    std::int32_t element2 = 0;  // second element, 0 on the mesh boundary; above element1 otherwise
    float value = 0.0f;         // the edge boundary value
    std::uint8_t boundaryFunction = 0;
    std::uint8_t modifierFunction = 0;
    std::int32_t hasBoundary = 0;  // non-zero when the side carries an edge boundary condition

    friend bool operator==(const EdgeRecord&, const EdgeRecord&) = default;
};

}  // namespace vh::contourcore
