#include "thermal/solve/thermal_start.h"

#include <algorithm>
#include <vector>

#include "solvecore/initial_condition_files.h"
#include "solvecore/result_housekeeping.h"
#include "thermal/solve/thermal_drivers.h"
#include "thermal/solve/thermal_initial_conditions.h"
#include "thermal/solve/thermal_messages.h"
#include "thermal/solve/thermal_result_files.h"
#include "thermal/solve/thermal_run_setup.h"

namespace vh::thermal {

namespace {

// Start's message when the saved temperature files end before the start step: "The time sequence has been
// changed in DEFINE. ...", " or re-start at time step " and the sentence's end.
constexpr vh::solvecore::SavedStepsMessages kSavedStepsMessages{819, 820, 818};

// The saved temperature files must still hold the time table's elapsed times up to the step before the
// start step.
bool SavedStepsMatchTimeTable(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    std::vector<float> elapsed;
    for (const TimeStepRecord& step : p.timeSteps) elapsed.push_back(step.elapsedTime);
    return vh::solvecore::SavedStepsMatchTimeTable(p.basePath, 't', elapsed, job.run.startStep,
                                                   kSavedStepsMessages, job.channel);
}

}  // namespace

int PrepareThermalStart(const ThermalJob& job) {
    const bool transient = job.Transient();
    ThermalRunState& run = job.run;
    // A steady state starts from the data file alone.
    if (!transient) run.startStep = run.initialFilesState = 0;
    run.currentStep = std::max(run.startStep - 1, 0);
    if (transient && (!SavedStepsMatchTimeTable(job) || !CheckThermalStartFiles(job))) return 0;
    if (!ReadThermalInitialConditions(job) || !FitFunctionsAndSetNodeCodes(job)) return 0;
    // The outputs go first: a start refused because one of them stays has written nothing.
    if (!DeleteOldThermalOutputs(job)) return 0;
    if (transient && !WriteThermalInitialFiles(job)) {
        job.Message(kMsgErrorCreatingInitialFiles);
        return 0;
    }
    return 1;
}

int RunThermalAnalysis(const ThermalJob& job) {
    const int result = job.Transient() ? RunTransientThermal(job) : RunSteadyStateThermal(job);
    // Stop clears the run flag: a run that ends with 0 while it is still set has failed.
    if (result == 0 && job.Active()) RemoveOutputsOfFailedThermalRun(job);
    job.run.earlierConvergenceFile.Drop();
    return result;
}

}  // namespace vh::thermal
