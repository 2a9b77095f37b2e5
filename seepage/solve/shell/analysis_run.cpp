#include "seepage/solve/shell/analysis_run.h"

#include <string>

#include "framework/core/data_file_name.h"
#include "framework/core/shared_routines.h"
#include "platform/base/message_box.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/run_setup.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/engine/stress_file_for_consolidation.h"
#include "seepage/solve/run/convergence.h"
#include "seepage/solve/run/drivers.h"
#include "seepage/solve/run/run_files.h"
#include "seepage/solve/shell/initial_files.h"
#include "seepage/solve/shell/shell_state.h"

using namespace vh::framework;

namespace vh::seepage {

namespace {

constexpr int kMsgCannotFindStressSolver = 1016;
constexpr int kMsgInitialFilesFailed = 1082;

int RunDriver(const SeepageJob& job, const SeepageCouplingLinks& links) {
    switch (job.problem.analysisType) {
        case kSteadyState:
            return RunSteadyStateAnalysis(job);
        case kTransient:
            return RunTransientAnalysis(job);
        case kDensity:
            return links.density ? RunDensityAnalysis(job, *links.density) : 0;
        case kConsolidation:
            return links.consolidation ? RunSeepageConsolidation(job, *links.consolidation) : 0;
        default:
            return 0;
    }
}

}  // namespace

int PrepareAnalysisRun(const SeepageJob& job, int source, vh::Window* owner,
                       const SeepageCouplingLinks& links) {
    SolverProblem& p = job.problem;
    if (LoadDataFileForRun(job) == RunDataLoad::Failed) return 0;
    // The saved-step check below looks for this problem's result files.
    p.resultBasePath = PathWithoutExtension(p.dataFilePath);

    if (source == kStartFromPanel) {
        const int lastSaved = FindLastSavedStep(p, 'h');
        ComposedMessageParts parts;
        if (!CheckSavedStepsBeforeStart(lastSaved, job.run.startStep, kSeepageSavedStepsMessages, parts)) {
            ShowComposedMessage(owner, parts.firstId, parts.firstNumber, parts.secondId, parts.secondNumber,
                                parts.thirdId, MB_ICONEXCLAMATION);
            return 0;
        }
    }
    const int type = p.analysisType;
    // The coupled analyses run only when their master starts them.
    if ((type == kConsolidation && (source != kStartFromConsolidationMaster || !links.consolidation)) ||
        (type == kDensity && source != kStartFromDensityMaster)) {
        ReportSeepageMessage(job, kMsgCannotFindStressSolver);
        return 0;
    }
    if (type == kDensity && !ReadTransportTimeSteps(job)) return 0;
    if (type == kConsolidation && !ReadStressFileForConsolidation(job, links.consolidation->activationSteps))
        return 0;
    if (!PrepareSeepageRun(job)) return 0;
    // What the windows show of the run until the calculation moves on.
    job.channel.currentStep.store(job.run.currentStep);
    return 1;
}

int WriteRunStartFiles(const SeepageJob& job) {
    // The outputs go first: a start refused because one of them stays has written nothing.
    if (!DeleteOldOutputFiles(job)) return 0;
    if (job.problem.analysisType == kTransient && !WriteInitialResultFiles(job)) {
        ReportSeepageMessage(job, kMsgInitialFilesFailed);
        return 0;
    }
    return 1;
}

int RunSeepageAnalysis(const SeepageJob& job, const SeepageCouplingLinks& links) {
    ResetSeepageConvergence(job.run);
    int result = SetUpSeepageEquations(job);
    if (result) result = RunDriver(job, links);
    // Stop clears the run flag: a run that ends with 0 while it is still set has failed.
    // Only a convergence file this run made is its own: one it could not create is another's.
    if (result == 0 && job.channel.active.load())
        RemoveOutputsOfFailedRun(job, SeepageConvergenceFileCreated(job.run)
                                          ? SeepageConvergenceFilePath(job.run)
                                          : std::string());
    return result;
}

void ForgetAnalysisTables(const SeepageJob& job) {
    g_solverShell.problemLoaded = 1;
    FreeModelArrays(job);
    InitializeModelArrays(job, 1);
}

}  // namespace vh::seepage
