#pragma once
// View / Node Boundary Conditions (dialog 3061) and View / Edge Boundary Conditions (dialog 1040) of the
// stress program: every node in use with its X and Y conditions and rotation, every pressure side with its
// two values.
#include <string>
#include <vector>

#include "definecore/problem/edge_record.h"
#include "definecore/problem/records.h"

namespace vh::stress {

// A node's row: number, X type, action ("---" under a function), function, the same in y, rotation.
std::vector<std::string> StressNodeBoundaryCells(const vh::definecore::NodeRecord& node);
// A pressure side's row: its nodes and elements, the type's name and both values with their functions.
std::string StressEdgeBoundaryRow(const vh::definecore::EdgeRecord& edge);

void RunStressNodeBoundaryList();
void RunStressEdgeBoundaryList();

}  // namespace vh::stress
