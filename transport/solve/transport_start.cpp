#include "transport/solve/transport_start.h"

#include <algorithm>
#include <vector>

#include "framework/core/data_file_name.h"
#include "solvecore/initial_condition_files.h"
#include "solvecore/result_housekeeping.h"
#include "transport/solve/transport_data_reader.h"
#include "transport/solve/transport_messages.h"
#include "transport/solve/transport_particle_tracking.h"
#include "transport/solve/transport_result_files.h"
#include "transport/solve/transport_run.h"
#include "transport/solve/transport_seepage_input.h"

namespace vh::transport {

namespace {

// The saved step files must still hold the time table's elapsed times up to the step before the start
// step.
bool SavedStepsMatchTimeTable(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    std::vector<float> elapsed;
    for (const TimeStepRecord& step : p.timeSteps) elapsed.push_back(step.elapsedTime);
    const char letter = p.analysisKind == kParticleTracking ? 'p' : 'c';
    return vh::solvecore::SavedStepsMatchTimeTable(
        p.basePath, letter, elapsed, job.run.startStep,
        {kMsgTimeSequenceChanged, kStrOrRestartAtStep, kStrSentenceEnd}, job.channel);
}

}  // namespace

std::string SeepageDataPathOf(const TransportProblem& p) {
    return vh::framework::PathWithExtension(p.dataFilePath, ".wnd");
}

std::string SeepageDataPathOf(const TransportProblem& p, const InitialStateChoice& choice) {
    return choice.seepageDataPath.empty() ? SeepageDataPathOf(p) : choice.seepageDataPath;
}

int PrepareTransportStart(const TransportJob& job, const InitialStateChoice& choice) {
    job.run.currentStep = std::max(job.run.startStep - 1, 0);
    // Halt Iteration may be pressed before the thread reaches its first step: it tells of that step.
    const std::size_t first = static_cast<std::size_t>(std::max(job.run.startStep, 1) - 1);
    const auto& steps = job.problem.timeSteps;
    job.channel.stepWillBeSaved.store(first < steps.size() && steps[first].saveFlag == 1 ? 1 : 0);
    const std::string seepage = SeepageDataPathOf(job.problem, choice);
    InitialStateChoice initial = choice;
    initial.seepageDataPath = seepage;
    return SavedStepsMatchTimeTable(job) && ReadSeepageDataSummary(job, seepage) &&
                   CheckSeepageCompatibility(job) && CheckSeepageStepsSaved(job, seepage) &&
                   FitTransportFunctionsAndSetNodeCodes(job) && PrepareTransportRun(job) &&
                   ReadTransportInitialConditions(job, initial)
               ? 1
               : 0;
}

int WriteTransportStartFiles(const TransportJob& job, const InitialStateChoice& choice) {
    // The outputs go first: a start refused because one of them stays has written nothing.
    return DeleteOldTransportOutputs(job) && WriteTransportInitialFiles(job, choice) ? 1 : 0;
}

int RunTransportAnalysis(const TransportJob& job, const InitialStateChoice& choice, DensityLink* density) {
    SeepageResultFiles seepage(SeepageDataPathOf(job.problem, choice));
    int result = 0;
    if (job.problem.analysisKind == kDensityDependent) {
        if (density) result = RunDensityCoupledAnalysis(job, *density);
        if (density) EndDensityCoupling(*density);
    } else {
        result = job.problem.analysisKind == kParticleTracking ? RunParticleTracking(job, seepage)
                                                               : RunTransportTransient(job, seepage);
    }
    // Stop clears the run flag: a run that ends with 0 while it is still set has failed.
    if (result == 0 && job.Active()) RemoveOutputsOfFailedTransportRun(job, choice);
    return result;
}

}  // namespace vh::transport
