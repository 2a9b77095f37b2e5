#include "seepage/solve/shell/analysis_run.h"

#include <string>

#include "framework/core/data_file_name.h"
#include "framework/core/file_helpers.h"
#include "framework/core/shared_routines.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/run_setup.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/run/convergence.h"
#include "seepage/solve/run/drivers.h"
#include "seepage/solve/run/run_files.h"
#include "seepage/solve/shell/initial_files.h"
#include "seepage/solve/shell/shell_state.h"
#include "solvecore/run_lock.h"

using namespace vh::framework;

namespace vh::seepage {

namespace {

constexpr int kStrSolving = 1172;
constexpr int kMsgCannotFindStressSolver = 1016;
constexpr int kMsgInitialFilesFailed = 1082;
constexpr int kMsgProblemRunElsewhere = 4040;
constexpr int kMsgLockNotMade = 4043;

int RunDriver(const SeepageJob& job) {
    switch (job.problem.analysisType) {
        case kSteadyState:
            return RunSteadyStateAnalysis(job);
        case kTransient:
            return RunTransientAnalysis(job);
        default:
            return 0;  // coupled analyses are driven by their masters' programs
    }
}

}  // namespace

int PrepareAnalysisRun(const SeepageJob& job, int source, vh::Window* owner) {
    SolverProblem& p = job.problem;
    if (LoadDataFileForRun(job) == RunDataLoad::Failed) return 0;
    // The saved-step check below looks for this problem's result files.
    p.resultBasePath = PathWithoutExtension(p.dataFilePath);

    if (source == kStartFromPanel) {
        const int lastSaved = FindLastSavedStep(p, 'h');
        ComposedMessageParts parts;
        if (!CheckSavedStepsBeforeStart(lastSaved, job.run.startStep, parts)) {
            ShowComposedMessage(owner, parts.firstId, parts.firstNumber, parts.secondId, parts.secondNumber,
                                parts.thirdId, MB_ICONEXCLAMATION);
            return 0;
        }
    }
    const int type = p.analysisType;
    if (type == kConsolidation || type == kDensity) {
        // The coupling objects of these analyses belong to the master programs of the suite.
        ReportSeepageMessage(job, kMsgCannotFindStressSolver);
        return 0;
    }
    if (!PrepareSeepageRun(job)) return 0;
    // What the windows show of the run until the calculation moves on.
    job.channel.currentStep.store(job.run.currentStep);
    return 1;
}

int WriteRunStartFiles(const SeepageJob& job) {
    // Before anything of the other run's files is deleted or written.
    if (!vh::solvecore::TakeRunLock(
            g_solverShell.lockFilePath, kMsgProblemRunElsewhere, kMsgLockNotMade,
            [&job](int stringId, std::string_view extra) { ReportSeepageMessage(job, stringId, extra); }))
        return 0;
    if (job.problem.analysisType == kTransient && !WriteInitialResultFiles(job)) {
        ReportSeepageMessage(job, kMsgInitialFilesFailed);
        return 0;
    }
    return DeleteOldOutputFiles(job);
}

int RunAnalysisThread(const SeepageJob& job) {
    SeepageRunChannel& channel = job.channel;
    channel.PanelLine(vh::LoadResString(kStrSolving));
    channel.RunStarted();
    ResetSeepageConvergence(job.run);

    int result = SetUpSeepageEquations(job);
    if (result) result = RunDriver(job);
    // Stop clears the run flag: a run that ends with 0 while it is still set has failed.
    // Only a convergence file this run made is its own: one it could not create is another's.
    if (result == 0 && channel.active.load())
        RemoveOutputsOfFailedRun(job, SeepageConvergenceFileCreated(job.run)
                                          ? SeepageConvergenceFilePath(job.run)
                                          : std::string());

    vh::solvecore::ReleaseRunLock();
    channel.RunEnded(result);
    return result;
}

void FinishAnalysisRunState(const SeepageJob& job) {
    vh::solvecore::ReleaseRunLock();  // a start that failed after taking it
    job.channel.active.store(0);
    job.channel.haltRequested.store(0);
    g_solverShell.problemLoaded = 1;
    // A run that wrote the convergence file makes the graph of this problem available.
    if (!g_solverShell.convergenceFilePath.empty())
        g_solverShell.convergenceFileExists = FileExists(g_solverShell.convergenceFilePath.c_str());
    FreeModelArrays(job);
    InitializeModelArrays(job, 1);
}

}  // namespace vh::seepage
