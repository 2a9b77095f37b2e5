/*
 * Holds the program's problem and run state, and reads the installed channel's run flag.
 */
#include "seepage/solve/engine/solver_problem.h"

#include "seepage/solve/engine/seepage_run_channel.h"

namespace vh::seepage {

SolverProblem g_solverProblem;
SeepageRunState g_seepageRun;
int IsSeepageRunActive() {
    return vh::seepage::SeepageRun().active.load();
}

}  // namespace vh::seepage
