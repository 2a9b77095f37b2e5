#include "slope/define/problem_reset.h"

#include "definecore/problem/new_problem.h"
#include "framework/page/page_state.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

int ResetSlopeProblem(SlopeProblem& problem, int useUserDefaults) {
    const int drawing = vh::definecore::NewProblem(1, useUserDefaults);
    // The tables are emptied even when the drawing's reset failed: what a file left in them half-read must
    // not stand to be saved.
    const int tables = NewSlopeProblem(problem, vh::framework::g_engineeringUnits);
    return drawing && tables ? 1 : 0;
}

}  // namespace vh::slope
