// The calculation thread's work: the analysis of the problem, then the result files of a run that did not
// complete removed, the lock released and the end of the run told to the interface.
#include <filesystem>
#include <system_error>

#include "programs/bravik2/bravik2_traits.h"
#include "slope/solve/analysis_driver.h"
#include "slope/solve/solver_problem.h"
#include "solvecore/run_channel.h"
#include "solvecore/run_lock.h"
#include "solvecore/solver_shell.h"

namespace bravik2 {

namespace {

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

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

int Bravik2Traits::RunBody() {
    vh::solvecore::SolverRunChannel& channel = RunChannel();
    channel.RunStarted();
    BoardProgress progress(vh::solvecore::RunProgress());
    ChannelMessages messages(channel);
    const SlopeRunEnd end = analysis_(request_, channel.active, progress, messages);
    switch (end) {
        case SlopeRunEnd::Completed:
        case SlopeRunEnd::NoCriticalSurface:
            break;
        case SlopeRunEnd::FailedInTrials:
            RemoveFile(request_.proPath);
            break;
        case SlopeRunEnd::Failed:
            for (const std::string* path : {&request_.facPath, &request_.frcPath, &request_.proPath})
                RemoveFile(*path);
            break;
    }
    vh::solvecore::ReleaseRunLock();
    // A search that found no surface with a solution has nothing to show: a batch run fails.
    const int result = end == SlopeRunEnd::Completed ? 1 : 0;
    channel.RunEnded(result);
    return result;
}

}  // namespace bravik2
