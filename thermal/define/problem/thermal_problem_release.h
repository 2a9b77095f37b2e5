#pragma once
// Releasing every table of a thermal problem.
#include "definecore/problem/problem_state.h"

namespace vh::thermal {

// Releases, in this order, the materials, the functions of each kind with their points, the flux
// sections with their segments, the time steps, nodes, elements and sides, leaving every table empty
// (the settings stay). The drawing's own objects are the shared problem reset's. 1.
int FreeThermalProblemTables(vh::definecore::ProblemState& problem);

}  // namespace vh::thermal
