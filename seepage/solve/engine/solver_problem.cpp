#include "seepage/solve/engine/solver_problem.h"

SolverProblem g_solverProblem;
SeepageRunState g_seepageRun;
std::atomic<int> g_seepageRunActive{0};

int IsSeepageRunActive() {
    return g_seepageRunActive.load();
}
