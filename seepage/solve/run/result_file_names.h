#pragma once
// Names of the per-step result files: the result base path, a dot, the letter and the step, two digits
// at least (step 0 "h00", step 9 "h09", step 10 "h10", step 100 "h100").
#include <string>

#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

std::string SeepageResultFileName(const SolverProblem& problem, char letter, int step);

// The initial-state file of the letter: the result base path with ".hin", ".vin", ".min" or ".fin".
std::string SeepageInitialFileName(const SolverProblem& problem, char letter);

}  // namespace vh::seepage
