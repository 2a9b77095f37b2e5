#pragma once
// A square block of `side` x `side` 8-node quadrilaterals (4-point rule, half a unit between nodes) of one
// linear-elastic material under its own weight in one load step: the base fixed, the sides held in x.
// For the benchmarks of the stress solver's runs and element work.
#include "stress/solve/stress_solver_problem.h"

namespace vh::bench {

void FillStressBlock(vh::stress::StressProblem& problem, int side);

}  // namespace vh::bench
