#include "seepage/solve/run/run_files.h"

#include <algorithm>
#include <vector>

#include "framework/core/data_file_name.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/run/result_file_names.h"
#include "seepage/solve/run/result_file_writers.h"
#include "solvecore/result_housekeeping.h"

using vh::framework::FindFileExtension;
using vh::framework::IsFileOfProblem;

namespace vh::seepage {

namespace {

constexpr int kStrDeletingOldOutputs = 1084;
constexpr char kResultLetters[] = "hvmf";

// The extension's place in a file name; a name without one is told through the job's channel.
bool FindExtension(const SeepageJob& job, const std::string& name, int& dot, int& length) {
    if (FindFileExtension(name, dot, length, kMsgInvalidDataFileName, nullptr)) return true;
    ReportSeepageMessage(job, kMsgInvalidDataFileName);
    return false;
}

// Kinds of initial conditions that start from a head file.
bool UsesHeadFile(int kind) {
    return kind == 1 || kind == 2 || kind == 4;
}

// The companions of the initial head file (its step's m, v and f files) become the min, vin and fin files.
int CopyInitialCompanionFiles(const SeepageJob& job) {
    const std::string& headFile = job.run.initialHeadFile;
    int dot = 0, length = 0;
    if (!FindExtension(job, headFile, dot, length)) return 0;
    if (dot >= length) return 1;  // no letter to replace
    for (char letter : {'m', 'v', 'f'}) {
        std::string source = headFile;
        source[dot] = letter;
        const std::string existing = vh::solvecore::ExistingRegularFile(source);
        if (existing.empty()) continue;
        // The run can go on without a copy.
        vh::solvecore::CopyWholeFile(existing, SeepageInitialFileName(job.problem, letter));
    }
    return 1;
}

// A restart from this problem's own saved step needs no initial files: those of the run before stay.
bool RunWritesInitialFiles(const SeepageJob& job) {
    const SeepageRunState& run = job.run;
    return !(run.startStep > 1 && IsFileOfProblem(run.initialHeadFile, job.problem.dataFilePath));
}

// Whether a transient run saved a step of its own: the steps from its start step on were deleted when it
// began, and a step that fails takes all of its files with it. A steady-state run that failed has not
// completed its one step.
bool RunSavedAStep(const SeepageJob& job) {
    const SeepageRunState& run = job.run;
    if (job.problem.analysisType != kTransient) return false;
    for (int step = std::max(1, run.startStep); step <= run.currentStep; ++step)
        if (vh::solvecore::OutputExists(SeepageResultFileName(job.problem, 'h', step))) return true;
    return false;
}

}  // namespace

int WriteInitialResultFiles(const SeepageJob& job) {
    const SeepageRunState& run = job.run;
    if (!RunWritesInitialFiles(job)) return 1;
    if (!WriteSeepageHeadFileTo(job, SeepageInitialFileName(job.problem, 'h'), run.currentStep)) return 0;
    if (UsesHeadFile(run.initialConditionKind) && !CopyInitialCompanionFiles(job)) return 0;
    return 1;
}

int DeleteOldOutputFiles(const SeepageJob& job) {
    const SolverProblem& p = job.problem;
    const bool steady = p.analysisType == kSteadyState;
    int dot = 0, length = 0;
    if (!FindExtension(job, p.dataFilePath, dot, length)) return 0;
    const std::string kept = vh::solvecore::DeleteEarlierOutputs(
        p.dataFilePath.substr(0, dot - 1), {kResultLetters, job.run.startStep, steady, steady},
        kStrDeletingOldOutputs, [&job](std::string_view line) { ReportSeepagePanelLine(job, line); });
    if (kept.empty()) return 1;
    // An earlier run's step left beside the new results would be shown as this run's.
    ReportSeepageMessage(job, kMsgCannotDeleteOldOutput, kept);
    return 0;
}

void RemoveOutputsOfFailedRun(const SeepageJob& job, const std::string& convergenceFile) {
    if (RunSavedAStep(job)) return;
    if (job.problem.analysisType == kTransient && RunWritesInitialFiles(job))
        vh::solvecore::RemoveInitialStateFiles(job.problem.resultBasePath, kResultLetters);
    if (!convergenceFile.empty()) vh::solvecore::RemoveOutput(convergenceFile);
}

void RemoveStepResultFiles(const SolverProblem& problem, int step) {
    vh::solvecore::RemoveStepFiles(problem.resultBasePath, kResultLetters, step);
}

int SavedStepFileMatchesTime(const std::string& path, float elapsedTime) {
    return vh::solvecore::SavedStepFileMatchesTime(path, elapsedTime);
}

int FindLastSavedStep(const SolverProblem& p, char letter) {
    const int steps = std::min(p.timeStepCount, static_cast<int>(p.timeSteps.size()));
    std::vector<float> elapsed;
    for (int i = 0; i < steps; ++i) elapsed.push_back(p.timeSteps[i].elapsedTime);
    return vh::solvecore::FindLastSavedStep(p.resultBasePath, letter, elapsed);
}

}  // namespace vh::seepage
