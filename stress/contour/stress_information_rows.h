#pragma once
// The rows View Information lists in the stress display: a node's coordinates, displacements, forces,
// stresses, strains and properties of the loaded step, and the values at an integration point of an
// element with the yield state of its region. Each row is a caption, a tab and the value as "%11.4e".
#include <string>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "contourcore/results/gauss_point_block.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

// Node index `node`; none for an index outside the node table.
std::vector<std::string> StressNodeInformationRows(const vh::contourcore::ResultProblem& problem, int node);

// Integration point `point` (from 1, in file order) of element index `element` in the block; the last row
// tells whether the region of the point has yielded. None when the block does not hold the element.
std::vector<std::string> StressPointInformationRows(const vh::contourcore::ResultProblem& problem,
                                                    const StressResultTables& tables,
                                                    const vh::contourcore::GaussPointBlock& block,
                                                    int element, int point);

}  // namespace vh::stress
