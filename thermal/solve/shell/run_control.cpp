// The thermal SOLVE program's runs: the run's preparation on the interface thread, and the engine's entry
// points the field solvers' shell calls around it.
#include "thermal/solve/shell/thermal_solver_traits.h"
#include "thermal/solve/thermal_start.h"

namespace vh::thermal {

int ThermalSolverTraits::PrepareRun(int) {
    if (!loaded_) return 0;
    // Start reads the data file again: DEFINE may have changed it since it was opened.
    return ReloadProblem();
}

int ThermalSolverTraits::WriteEngineStartFiles() {
    return vh::thermal::PrepareThermalStart(job_);
}

int ThermalSolverTraits::RunEngine() {
    return vh::thermal::RunThermalAnalysis(job_);
}

void ThermalSolverTraits::ForgetRunTables() {
    // Start reads the data file again: the tables wait empty until then.
    ForgetTables();
    RefreshPanelTexts();
}

}  // namespace vh::thermal
