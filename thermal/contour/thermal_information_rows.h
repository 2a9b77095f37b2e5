#pragma once
// The rows View Information lists in Kaldor CONTOUR: a node's coordinates and results, and the results at
// an integration point of an element. Each row is a caption, a tab and the value.
#include <string>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "contourcore/results/gauss_point_block.h"

namespace vh::thermal {

// The rows of node index `node` of the loaded step; none for an index outside the table.
std::vector<std::string> ThermalNodeInformationRows(const vh::contourcore::ResultProblem& problem, int node);

// The rows of integration point `point` (from 1) of element index `element` in the block; none when the
// block does not hold the element or the point is outside it.
std::vector<std::string> ThermalElementInformationRows(const vh::contourcore::GaussPointBlock& block,
                                                       int element, int point);

}  // namespace vh::thermal
