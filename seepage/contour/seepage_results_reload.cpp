/*
 * Asks LoadSeepageStep for the four files of the step on display. Only when that succeeds is the
 * step marked loaded again and the watch turned on, and the contours are made after that because
 * they draw on the node values just loaded.
 */
#include "seepage/contour/seepage_results_reload.h"

#include "contourcore/product/result_product.h"
#include "contourcore/shell/new_results_check.h"
#include "framework/app/app_windows.h"
#include "seepage/contour/seepage_step_results.h"

using namespace vh::contourcore;

namespace vh::seepage {

int ReloadSeepageResults(ResultProblem& problem) {
    const int step = problem.loadedStep;
    if (step < 0 || static_cast<std::size_t>(step) >= problem.steps.size()) return 0;
    // The step counts as loaded until now; forgetting it makes the loader read its files again.
    problem.loadedStep = -1;
    StepLoadOutcome outcome;
    if (!LoadSeepageStep(problem, step, kStepHeadFile | kStepVelocityFile | kStepMaterialFile | kStepFluxFile,
                         outcome)) {
        // loadedStep is not put back on this path.
        problem.watchResults = 0;
        return 0;
    }
    problem.loadedStep = step;
    UpdateConvergenceFileTime();
    problem.watchResults = 1;
    ActiveResultProductTraits().GenerateCurrentContours();
    vh::framework::RepaintView();
    return 1;
}

}  // namespace vh::seepage
