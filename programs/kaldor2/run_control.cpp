// Kaldor2's runs: the run's preparation on the interface thread, and the engine's entry points the field
// solvers' shell calls around it.
#include "programs/kaldor2/kaldor2_traits.h"
#include "thermal/solve/thermal_start.h"

namespace kaldor2 {

int Kaldor2Traits::PrepareRun(int) {
    if (!loaded_) return 0;
    // Start reads the data file again: DEFINE may have changed it since it was opened.
    return ReloadProblem();
}

int Kaldor2Traits::WriteEngineStartFiles() {
    return vh::thermal::PrepareThermalStart(job_);
}

int Kaldor2Traits::RunEngine() {
    return vh::thermal::RunThermalAnalysis(job_);
}

void Kaldor2Traits::ForgetRunTables() {
    // Start reads the data file again: the tables wait empty until then.
    ForgetTables();
    RefreshPanelTexts();
}

}  // namespace kaldor2
