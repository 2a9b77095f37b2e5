// The seepage solver's runs over the field solvers' shell: the engine's entry points of a run (preparation,
// the start files, the calculation thread's analysis, the tables after it) and Halt Iteration.
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/analysis_run.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/seepage_solver_traits.h"
#include "seepage/solve/shell/solve_windows.h"
#include "solvecore/halt_iteration.h"

using namespace vh::solvecore;

namespace vh::seepage {
namespace {

constexpr int kStrHalting = 1104;
constexpr int kStrHaltingAndWriting = 1105;

}  // namespace

int SeepageSolverTraits::PrepareRun(int source) {
    return PrepareAnalysisRun(Job(), source, g_solverWindows.main, partner_.Links());
}

int SeepageSolverTraits::WriteEngineStartFiles() {
    if (!WriteRunStartFiles(Job())) return 0;
    const int type = problem_.analysisType;
    if ((type != kDensity && type != kConsolidation) || !partner_.Attached()) return 1;
    // The master's regions are taken only when they fit this mesh; the master hears of the start last.
    if (!partner_.OpenExchange(problem_)) return 0;
    partner_.AnswerStarted();
    return 1;
}

int SeepageSolverTraits::RunEngine() {
    return RunSeepageAnalysis(Job(), partner_.Links());
}

void SeepageSolverTraits::ForgetRunTables() {
    ForgetAnalysisTables(Job());
}

void HaltIteration(const SeepageJob& job) {
    const int type = job.problem.analysisType;
    if (type < 1 || type > 4) return;
    vh::solvecore::HaltIteration(job.channel, {kPanelHalt, kStrHalting, kStrHaltingAndWriting});
}

}  // namespace vh::seepage
