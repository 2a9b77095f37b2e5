/*
 * Runs the set-up steps in the order they depend on one another and stops at the first that
 * returns 0, so later steps never work on half-made tables. PrepareSeepageRun must succeed before
 * SetUpSeepageEquations is called.
 */
#include "seepage/solve/engine/run_setup.h"

#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/function_setup.h"
#include "seepage/solve/engine/initial_conditions.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

int PrepareSeepageRun(const SeepageJob& job) {
    // The tables come first because the initial conditions write into them.
    return PrepareRunTables(job) && FitFunctionsAndSetNodeCodes(job) && SetInitialConditions(job) ? 1 : 0;
}

int SetUpSeepageEquations(const SeepageJob& job) {
    if (!AllocateSkylineStorage(job) || !BuildFluxSectionSegments(job)) return 0;
    // Nodal areas and mid-side nodes are worked out only for problems that use them.
    if (job.problem.view == kPlanView && !ComputePlanViewNodeAreas(job)) return 0;
    if (!job.problem.edgeBoundaries.empty() && !FindEdgeBoundaryMidsideNodes(job)) return 0;
    return 1;
}

int SetUpSeepageRun(const SeepageJob& job) {
    return PrepareSeepageRun(job) && SetUpSeepageEquations(job) ? 1 : 0;
}

}  // namespace vh::seepage
