#include "stress/solve/stress_start.h"

#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_equations.h"
#include "stress/solve/stress_property_functions.h"
#include "stress/solve/stress_result_housekeeping.h"

namespace vh::stress {

int PrepareStressStart(const StressJob& job, StressEquationLayout& layout) {
    StressRunState& run = job.run;
    run.currentStep = run.startStep;
    // The layout indexes the integration points with the equations it couples.
    if (NumberStressEquations(job) == 0 || !BuildStressEquationLayout(job, layout)) return 0;
    if (!PrepareStressProblem(job, layout) || !job.Active()) return 0;
    UpdateElementActivity(job, 0);
    if (!CountElementsByModel(job) || !job.Active() || !CheckElementsBeforeRun(job)) return 0;
    return DeleteOldStressResultFiles(job);
}

}  // namespace vh::stress
