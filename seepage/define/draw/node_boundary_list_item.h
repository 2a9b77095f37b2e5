#pragma once
// The rows of View / Node Boundary Conditions: the texts of a node's row and the columns they stand in.
#include <string>
#include <vector>

#include "definecore/problem/records.h"

namespace vh::seepage {

// The texts of a node's row: number, type name, value, function, modifier, review name and, in
// density-dependent analyses, the concentration. Unit-flux kinds outside plan view carry their values on
// the element sides, so those columns show "---".
std::vector<std::string> NodeBoundaryCells(const definecore::NodeRecord& node, bool planView,
                                           bool densityDependent);

// The left edges of the columns in quarters of the dialog font's average character, shared by the
// dialog's column heads and the rows, wide enough for "H,v(Q=0)", "-1.2345e+006" and "max.pressure".
inline constexpr int kNodeBoundaryColumnQuarters[] = {0, 28, 67, 122, 155, 198, 250};

}  // namespace vh::seepage
