#include "seepage/solve/run/result_file_names.h"

#include "platform/base/format.h"
#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

std::string SeepageResultFileName(char letter, int step) {
    return g_solverProblem.resultBasePath + vh::Format(".%c%02d", letter, step);
}

std::string SeepageInitialFileName(char letter) {
    return g_solverProblem.resultBasePath + vh::Format(".%cin", letter);
}

}  // namespace vh::seepage
