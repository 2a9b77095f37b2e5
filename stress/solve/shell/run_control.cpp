// The stress SOLVE program's runs: the run's preparation on the interface thread, and the engine's entry
// points the field solvers' shell calls around it.
#include "framework/core/shared_routines.h"
#include "platform/base/message_box.h"
#include "solvecore/initial_condition_files.h"
#include "solvecore/solver_shell.h"
#include "stress/solve/shell/stress_solver_traits.h"
#include "stress/solve/stress_result_housekeeping.h"
#include "stress/solve/stress_start.h"

namespace vh::stress {

namespace {

constexpr int kMsgTimeSequenceChanged = 2357;  // "... start from Time Step ", then 1
constexpr int kStrOrRestartAt = 2358;          // " or re-start the analysis at Time Step ", then n + 1
constexpr int kStrSentenceEnd = 2359;          // "."
constexpr int kMsgInitialFilesNotRead = 4047;
constexpr int kMsgNoSeepageSolver = 2018;  // "Consolidation analysis cannot continue without Wendal SOLVE."

// The saved displacement files must still hold the time table's elapsed times up to the step before the
// start step; otherwise DEFINE changed the time table since they were written.
bool SavedStepsMatchTimeTable(const StressProblem& problem, int startStep) {
    const int last = FindLastSavedStressStep(problem, 'd');
    vh::solvecore::ComposedMessageParts parts;
    if (vh::solvecore::CheckSavedStepsBeforeStart(last, startStep, parts)) return true;
    vh::framework::ShowComposedMessage(vh::solvecore::g_solverWindows.main, kMsgTimeSequenceChanged, 1,
                                       last > 0 ? kStrOrRestartAt : 0, last > 0 ? last + 1 : 0,
                                       kStrSentenceEnd, MB_ICONEXCLAMATION);
    return false;
}

}  // namespace

int StressSolverTraits::PrepareRun(int) {
    if (!loaded_) return 0;
    // Start reads the data file again: DEFINE may have changed it since it was opened.
    if (!ReloadProblem()) return 0;
    if (!SavedStepsMatchTimeTable(problem_, run_.startStep)) return 0;
    // A consolidation analysis takes turns with the seepage solver, which this program does not start.
    if (problem_.analysisType == kConsolidation) {
        vh::solvecore::ShowSolverMessage(kMsgNoSeepageSolver);
        return 0;
    }
    // A run from a later step or from chosen files needs their state read into its arrays, which this
    // program does not do yet: starting without it would give results of a ground at rest.
    if (problem_.analysisType != kInSitu && (run_.startStep > 1 || initialFiles_.Any())) {
        vh::solvecore::ShowSolverMessage(kMsgInitialFilesNotRead);
        return 0;
    }
    return 1;
}

int StressSolverTraits::WriteEngineStartFiles() {
    work_ = std::make_unique<StressRunWork>();
    return PrepareStressStart(job_, work_->layout);
}

int StressSolverTraits::RunEngine() {
    return RunStressAnalysis(job_, *work_);
}

void StressSolverTraits::ForgetRunTables() {
    // Start reads the data file again: the tables wait empty until then.
    ForgetTables();
    RefreshPanelTexts();
}

}  // namespace vh::stress
