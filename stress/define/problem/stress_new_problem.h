#pragma once
// A new stress problem: what the program's New, a failed open and its start-up give.
#include "definecore/problem/problem_state.h"

namespace vh::stress {

// Replaces the problem's tables by those of a new stress problem in the engineering units (1 m, 2 cm,
// 3 mm, 4 ft, 5 in): no nodes, elements, sides, functions or water-table lines; material 1 of no model;
// one load step of increment 1 and elapsed time 1, saved; the default analysis and convergence settings
// and the unit weight of water of the units (in centimetres the previous problem's). The title and
// comments are emptied and the problem is stamped now and counts as unmodified. 1, or 0 after "Not
// enough memory available." with the problem as it was.
int NewStressProblem(vh::definecore::ProblemState& problem, int engineeringUnits);

}  // namespace vh::stress
