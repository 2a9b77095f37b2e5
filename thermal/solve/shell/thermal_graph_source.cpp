// What the convergence graph shows of the thermal problem: its time table and .cnp file between runs, the
// run's step during one.
#include "framework/core/data_file_name.h"
#include "solvecore/solver_shell.h"
#include "thermal/solve/shell/thermal_solver_traits.h"

namespace vh::thermal {

bool ThermalGraphSource::SteadyState() const {
    return job_.problem.analysisKind != kTransient;
}

int ThermalGraphSource::MaxIterations() const {
    return job_.problem.maxIterations;
}

int ThermalGraphSource::TimeStepCount() const {
    return static_cast<int>(job_.problem.timeSteps.size());
}

float ThermalGraphSource::ElapsedTimeOf(int step) const {
    return ThermalStepElapsedTime(job_.problem, step);
}

std::string ThermalGraphSource::ConvergenceFilePath() const {
    return job_.run.convergenceFile.PathFor(job_.problem.basePath);
}

vh::solvecore::ConvergenceFileKind ThermalGraphSource::FileKind() const {
    return SteadyState() ? vh::solvecore::ConvergenceFileKind::SteadyState
                         : vh::solvecore::ConvergenceFileKind::TimeSteps;
}

bool ThermalGraphSource::RunActive() const {
    return job_.channel.active.load();
}

int ThermalGraphSource::RunStep() const {
    return job_.channel.currentStep.load();
}

bool ThermalGraphSource::LoadTablesForGraph() {
    loadedForGraph = true;
    // The time table as DEFINE left it, which the graph's steps are matched against.
    return ThermalSolver().ReloadProblem() != 0;
}

void ThermalGraphSource::ForgetTablesLoadedForGraph() {
    if (!loadedForGraph) return;
    ThermalSolver().ForgetTables();
    loadedForGraph = false;
}

}  // namespace vh::thermal
