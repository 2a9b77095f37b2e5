#include "slope/define/problem_reset.h"

#include "definecore/problem/new_problem.h"
#include "framework/page/page_state.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

int ResetSlopeProblem(SlopeProblem& problem, int useUserDefaults) {
    if (!vh::definecore::NewProblem(1, useUserDefaults)) return 0;
    return NewSlopeProblem(problem, vh::framework::g_engineeringUnits);
}

}  // namespace vh::slope
