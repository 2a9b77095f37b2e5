#pragma once
// The node values of the quantity being contoured: each node of a contoured element takes the quantity's
// value into its display value, as a base-10 logarithm for the logarithmic quantities.
#include <vector>

#include "contourcore/problem/result_problem.h"

namespace vh::contourcore {

// Where a contour quantity's node value is kept: the node's primary value, or a slot of its result values.
struct FieldQuantity {
    int slot = -1;  // -1 the primary value, else 0 to kNodeValueSlots - 1
    bool logarithmic = false;
};

// The values of the contoured elements' nodes (see IsElementContoured) into their display values.
// 1 with the least and greatest value set, 0 when no node took a value (min and max unchanged).
int ComputeFieldNodeValues(std::vector<ResultNode>& nodes, const std::vector<ResultNodeValues>& values,
                           const std::vector<ResultElement>& elements,
                           const std::vector<ResultMaterial>& materials, bool infiniteElementsShown,
                           FieldQuantity quantity, float& min, float& max);

}  // namespace vh::contourcore
