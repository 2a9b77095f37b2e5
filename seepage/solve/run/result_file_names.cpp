#include "seepage/solve/run/result_file_names.h"

#include "seepage/solve/engine/program_run.h"
#include "seepage/solve/engine/solver_problem.h"
#include "solvecore/result_file_names.h"

namespace vh::seepage {

std::string SeepageResultFileName(char letter, int step) {
    return vh::solvecore::ResultFileName(g_solverProblem.resultBasePath, letter, step);
}

std::string SeepageInitialFileName(char letter) {
    return vh::solvecore::InitialFileName(g_solverProblem.resultBasePath, letter);
}

}  // namespace vh::seepage
