#pragma once
// Values read per integration point carried to the mesh nodes: each element extrapolates its points'
// values to its nodes, and a node takes the mean over the elements that share it.
#include <vector>

#include "slope/solve/solver_problem.h"

namespace vh::slope {

// `pointValues` holds one value per integration point, numbered by problem.gaussOffsets. Fills
// `nodalValues` (one per node; a node of no element gets 0). False when memory runs out or the values
// are not numbered for this mesh.
bool ExtrapolatePointValuesToNodes(const SlopeSolverProblem& problem, const std::vector<float>& pointValues,
                                   std::vector<float>& nodalValues);

}  // namespace vh::slope
