/*
 * Builds result file names from the problem's result base path through the shared naming
 * functions, so writers and clean-up agree on them.
 */
#include "seepage/solve/run/result_file_names.h"

#include "solvecore/result_file_names.h"

namespace vh::seepage {

std::string SeepageResultFileName(const SolverProblem& problem, char letter, int step) {
    return vh::solvecore::ResultFileName(problem.resultBasePath, letter, step);
}

std::string SeepageInitialFileName(const SolverProblem& problem, char letter) {
    return vh::solvecore::InitialFileName(problem.resultBasePath, letter);
}

}  // namespace vh::seepage
