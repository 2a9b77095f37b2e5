#pragma once
// What View Information lists in Wendal CONTOUR: at a node the coordinates and the fourteen quantities the
// graphs offer (total head, pressures, boundary flux, velocities, gradients, conductivities, water content
// and the slope of its function), each from the word of the node's results the graph takes; at an
// integration point of an element the eleven values the velocity and material files give it.
#include <string>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "contourcore/results/gauss_point_block.h"

namespace vh::seepage {

// Rows "caption<TAB>value", the value as "%11.4e". Empty for an index outside the node table.
std::vector<std::string> SeepageNodeInformationRows(const vh::contourcore::ResultProblem& problem, int node);

// Rows of integration point `point` (from 1) of element index `element` in the block; empty when the
// block does not hold the element or the point is not one of its nine slots.
std::vector<std::string> SeepageElementInformationRows(const vh::contourcore::GaussPointBlock& block,
                                                       int element, int point);

}  // namespace vh::seepage
