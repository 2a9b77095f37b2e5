// The transport SOLVE program's runs: the run's preparation on the interface thread, and the engine's entry
// points the field solvers' shell calls around it.
#include "solvecore/solver_shell.h"
#include "transport/solve/shell/transport_solver_traits.h"
#include "transport/solve/transport_messages.h"
#include "transport/solve/transport_run.h"
#include "transport/solve/transport_start.h"

namespace vh::transport {

int TransportSolverTraits::PrepareRun(int) {
    if (!loaded_) return 0;
    // Start reads the data file again: DEFINE may have changed it since it was opened.
    if (!ReloadProblem()) return 0;
    iterative_ = HasAdsorbingMaterial(problem_);
    return 1;
}

int TransportSolverTraits::WriteEngineStartFiles() {
    const bool density = problem_.analysisKind == kDensityDependent;
    return PrepareTransportStart(job_, initial_) && (!density || ConnectDensityPartner()) &&
                   WriteTransportStartFiles(job_, initial_)
               ? 1
               : 0;
}

int TransportSolverTraits::RunEngine() {
    return RunTransportAnalysis(job_, initial_, densityMaster_.Block() ? &densityLink_ : nullptr);
}

void TransportSolverTraits::FinishRun(int result) {
    FieldSolverTraits::FinishRun(result);
    // The partner never outlives the run it served.
    DisconnectDensityPartner(result == 1);
}

void TransportSolverTraits::ForgetRunTables() {
    // Start reads the data file again: the tables wait empty until then.
    ForgetTables();
    RefreshPanelTexts();
}

}  // namespace vh::transport
