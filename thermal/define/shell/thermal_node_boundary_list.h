#pragma once
// View / Node Boundary Conditions of the thermal program: every node in use with its boundary type, action
// and functions and its initial condition, read-only.
#include <string>
#include <vector>

#include "definecore/problem/records.h"

namespace vh::thermal {

// The columns' left edges and the list's end, in quarters of the dialog font's average character, as the
// column heads place them.
inline constexpr int kNodeBoundaryColumnQuarters[] = {0, 28, 67, 117, 145, 170, 209, 260};

// The texts of a node's row: number, type, action, boundary and modifier function, initial-condition type
// and action. A node with a boundary function shows "---" for its action; q outside a plan view lives on
// the sides, so the node shows "---" for its action and functions.
std::vector<std::string> ThermalNodeBoundaryCells(const vh::definecore::NodeRecord& node, bool planView);

void RunThermalNodeBoundaryList();

}  // namespace vh::thermal
