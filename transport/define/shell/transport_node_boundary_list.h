#pragma once
// View / Node Boundary Conditions of the transport program: every node in use with its boundary type,
// action, function and exit review and its initial condition, read-only.
#include <string>
#include <vector>

#include "definecore/problem/records.h"

namespace vh::transport {

// The columns' left edges and the list's end, in quarters of the dialog font's average character.
inline constexpr int kNodeBoundaryColumnQuarters[] = {0, 28, 78, 128, 156, 190, 219, 270};

// The texts of a node's row: number, type, action, boundary function, exit review, initial-condition type
// and action. A node with a boundary function shows "---" for its action; qm outside a plan view lives on
// the sides, so the node shows "---" for its action and function; a review shows only with Qm, qm and Cs.
std::vector<std::string> TransportNodeBoundaryCells(const vh::definecore::NodeRecord& node, bool planView);

void RunTransportNodeBoundaryList();

}  // namespace vh::transport
