#include "seepage/solve/shell/analysis_run.h"

#include <string>

#include "framework/core/data_file_name.h"
#include "framework/core/file_helpers.h"
#include "framework/core/shared_routines.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/function_setup.h"
#include "seepage/solve/engine/initial_conditions.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/program_run.h"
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

int SetUpFluxSections() {
    if (!BuildFluxSectionSegments()) return 0;
    if (g_solverProblem.view == kPlanView && !ComputePlanViewNodeAreas()) return 0;
    if (!g_solverProblem.edgeBoundaries.empty() && !FindEdgeBoundaryMidsideNodes()) return 0;
    return 1;
}

int RunDriver() {
    switch (g_solverProblem.analysisType) {
        case kSteadyState:
            return RunSteadyStateAnalysis();
        case kTransient:
            return RunTransientAnalysis();
        default:
            return 0;  // coupled analyses are driven by their masters' programs
    }
}

}  // namespace

int PrepareAnalysisRun(int source, vh::Window* owner) {
    if (LoadDataFileForRun() == RunDataLoad::Failed) return 0;
    // The saved-step check below looks for this problem's result files.
    g_solverProblem.resultBasePath = PathWithoutExtension(g_solverProblem.dataFilePath);

    if (source == kStartFromPanel) {
        const int lastSaved = FindLastSavedStep('h');
        ComposedMessageParts parts;
        if (!CheckSavedStepsBeforeStart(lastSaved, g_seepageRun.startStep, parts)) {
            ShowComposedMessage(owner, parts.firstId, parts.firstNumber, parts.secondId, parts.secondNumber,
                                parts.thirdId, MB_ICONEXCLAMATION);
            return 0;
        }
    }
    const int type = g_solverProblem.analysisType;
    if (type == kConsolidation || type == kDensity) {
        // The coupling objects of these analyses belong to the master programs of the suite.
        ReportSeepageMessage(kMsgCannotFindStressSolver);
        return 0;
    }
    if (!PrepareRunTables()) return 0;
    if (!FitFunctionsAndSetNodeCodes() || !SetInitialConditions()) return 0;
    // What the windows show of the run until the calculation moves on.
    vh::seepage::SeepageRun().currentStep.store(g_seepageRun.currentStep);
    return 1;
}

int WriteRunStartFiles() {
    // Before anything of the other run's files is deleted or written.
    if (!vh::solvecore::TakeRunLock(g_solverShell.lockFilePath, kMsgProblemRunElsewhere, kMsgLockNotMade,
                                    ReportSeepageMessage))
        return 0;
    if (g_solverProblem.analysisType == kTransient && !WriteInitialResultFiles()) {
        ReportSeepageMessage(kMsgInitialFilesFailed);
        return 0;
    }
    return DeleteOldOutputFiles();
}

int RunAnalysisThread() {
    vh::seepage::SeepageRunChannel& channel = vh::seepage::SeepageRun();
    channel.PanelLine(vh::LoadResString(kStrSolving));
    channel.RunStarted();
    ResetSeepageConvergence();

    int result = AllocateSkylineStorage() && SetUpFluxSections() ? 1 : 0;
    if (result) result = RunDriver();
    // Stop clears the run flag: a run that ends with 0 while it is still set has failed.
    // Only a convergence file this run made is its own: one it could not create is another's.
    if (result == 0 && channel.active.load())
        RemoveOutputsOfFailedRun(SeepageConvergenceFileCreated() ? SeepageConvergenceFilePath()
                                                                 : std::string());

    vh::solvecore::ReleaseRunLock();
    channel.RunEnded(result);
    return result;
}

void FinishAnalysisRunState() {
    vh::solvecore::ReleaseRunLock();  // a start that failed after taking it
    vh::seepage::SeepageRun().active.store(0);
    vh::seepage::SeepageRun().haltRequested.store(0);
    g_solverShell.problemLoaded = 1;
    // A run that wrote the convergence file makes the graph of this problem available.
    if (!g_solverShell.convergenceFilePath.empty())
        g_solverShell.convergenceFileExists = FileExists(g_solverShell.convergenceFilePath.c_str());
    FreeModelArrays();
    InitializeModelArrays(1);
}

}  // namespace vh::seepage
