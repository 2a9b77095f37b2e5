// The stress SOLVE program's runs: the run's preparation on the interface thread, and the engine's entry
// points the field solvers' shell calls around it.
#include "framework/core/shared_routines.h"
#include "platform/base/message_box.h"
#include "solvecore/initial_condition_files.h"
#include "solvecore/solver_shell.h"
#include "stress/solve/shell/stress_solver_traits.h"
#include "stress/solve/stress_initial_conditions.h"
#include "stress/solve/stress_result_housekeeping.h"
#include "stress/solve/stress_seepage_data_reader.h"
#include "stress/solve/stress_start.h"

namespace vh::stress {

namespace {

constexpr int kMsgTimeSequenceChanged = 2357;  // "... start from Time Step ", then 1
constexpr int kStrOrRestartAt = 2358;          // " or re-start the analysis at Time Step ", then n + 1
constexpr int kStrSentenceEnd = 2359;          // "."

// The saved displacement files must still hold the time table's elapsed times up to the step before the
// start step; otherwise DEFINE changed the time table since they were written.
bool SavedStepsMatchTimeTable(const StressProblem& problem, int startStep) {
    const int last = FindLastSavedStressStep(problem, 'd');
    vh::solvecore::ComposedMessageParts parts;
    if (vh::solvecore::CheckSavedStepsBeforeStart(
            last, startStep, {kMsgTimeSequenceChanged, kStrOrRestartAt, kStrSentenceEnd}, parts))
        return true;
    vh::framework::ShowComposedMessage(vh::solvecore::g_solverWindows.main, parts.firstId, parts.firstNumber,
                                       parts.secondId, parts.secondNumber, parts.thirdId, MB_ICONEXCLAMATION);
    return false;
}

}  // namespace

int StressSolverTraits::PrepareRun(int) {
    if (!loaded_) return 0;
    // Start reads the data file again: DEFINE may have changed it since it was opened.
    if (!ReloadProblem()) return 0;
    if (!SavedStepsMatchTimeTable(problem_, run_.startStep)) return 0;
    // A consolidation analysis takes the water-content functions of the seepage problem beside it, which
    // must be the same problem.
    if (problem_.analysisType == kConsolidation && !ReadSeepageDataForConsolidation(job_)) return 0;
    return 1;
}

int StressSolverTraits::WriteEngineStartFiles() {
    work_ = std::make_unique<StressRunWork>();
    if (!PrepareStressStart(job_, work_->layout)) return 0;
    const StressInitialFiles& f = initialFiles_;
    StressInitialPorePressure source = StressInitialPorePressure::None;
    if (!ReadStressInitialConditions(
            job_, *work_, {f.displacement, f.stress, f.strain, f.property, f.porePressure, f.head}, source))
        return 0;
    // The coupled system is laid out before the partner starts: the exchange shares its layout.
    if (problem_.analysisType != kConsolidation) return 1;
    return work_->system.LayOut(job_, work_->layout) && ConnectSeepagePartner() ? 1 : 0;
}

int StressSolverTraits::RunEngine() {
    if (problem_.analysisType == kConsolidation)
        return RunConsolidationAnalysis(job_, *work_, consolidationLink_);
    return RunStressAnalysis(job_, *work_);
}

void StressSolverTraits::FinishRun(int result) {
    FieldSolverTraits::FinishRun(result);
    // The partner never outlives the run it served.
    DisconnectSeepagePartner(result == 1);
}

void StressSolverTraits::ForgetRunTables() {
    // Start reads the data file again: the tables wait empty until then.
    ForgetTables();
    seepageFailed_ = false;
    RefreshPanelTexts();
}

}  // namespace vh::stress
