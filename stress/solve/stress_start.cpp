#include "stress/solve/stress_start.h"

#include "stress/files/stress_data_layout.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_equations.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_property_functions.h"
#include "stress/solve/stress_result_housekeeping.h"

namespace vh::stress {

int PrepareStressStart(const StressJob& job, StressEquationLayout& layout) {
    StressRunState& run = job.run;
    // A load/deformation or consolidation run solves step by step: without a step it would solve nothing
    // and say it was done.
    if (job.problem.analysisType != kInsituCode && job.problem.timeSteps.empty()) {
        job.Message(kMsgNoTimeStep);
        return 0;
    }
    run.currentStep = run.startStep;
    // The layout indexes the integration points with the equations it couples.
    if (NumberStressEquations(job) == 0 || !BuildStressEquationLayout(job, layout)) return 0;
    if (!PrepareStressProblem(job, layout) || !job.Active()) return 0;
    UpdateElementActivity(job, 0);
    if (!CountElementsByModel(job) || !job.Active() || !CheckElementsBeforeRun(job)) return 0;
    return DeleteOldStressResultFiles(job);
}

}  // namespace vh::stress
