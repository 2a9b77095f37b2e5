// The calculation thread's work: the analysis of the problem (which leaves the earlier results as they
// were unless it completes a new set), the lock released and the end of the run told to the interface.
#include "slope/solve/analysis_driver.h"
#include "slope/solve/shell/slope_solver_traits.h"
#include "slope/solve/solver_problem.h"
#include "solvecore/run_channel.h"
#include "solvecore/run_lock.h"
#include "solvecore/solver_shell.h"

namespace vh::slope {

SlopeRunEnd AnalyseSlope(const SlopeRunRequest& request, const std::atomic<bool>& running,
                         BoardProgress& progress, vh::slope::SlopeMessageSink& messages) {
    vh::slope::SlopeSolverProblem problem;
    problem.dataFilePath = request.dataPath;
    vh::slope::SlopeRun run;
    run.headFilePath = request.headPath;
    run.porePressureFilePath = request.pwpPath;
    run.stressFilePath = request.stressPath;
    if (vh::slope::RunSlopeAnalysis(problem, run, running, progress, messages) == 0)
        return run.probabilisticFailed ? SlopeRunEnd::FailedInTrials : SlopeRunEnd::Failed;
    // The analysis has told the user that no surface has a solution; its factors stay to be looked at.
    return run.validResult ? SlopeRunEnd::Completed : SlopeRunEnd::NoCriticalSurface;
}

int SlopeSolverTraits::RunBody() {
    vh::solvecore::SolverRunChannel& channel = RunChannel();
    channel.RunStarted();
    BoardProgress progress(vh::solvecore::RunProgress());
    ChannelMessages messages(channel);
    const SlopeRunEnd end = analysis_(request_, channel.active, progress, messages);
    vh::solvecore::ReleaseRunLock();
    // A search that found no surface with a solution has nothing to show: a batch run fails.
    const int result = end == SlopeRunEnd::Completed ? 1 : 0;
    channel.RunEnded(result);
    return result;
}

}  // namespace vh::slope
