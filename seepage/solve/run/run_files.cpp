#include "seepage/solve/run/run_files.h"

#include <algorithm>
#include <vector>

#include "framework/core/data_file_name.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/program_run.h"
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

// Kinds of initial conditions that start from a head file.
bool UsesHeadFile(int kind) {
    return kind == 1 || kind == 2 || kind == 4;
}

// The companions of the initial head file (its step's m, v and f files) become the min, vin and fin files.
int CopyInitialCompanionFiles() {
    const std::string& headFile = g_seepageRun.initialHeadFile;
    int dot = 0, length = 0;
    if (!FindFileExtension(headFile, dot, length, kMsgInvalidDataFileName, ReportSeepageMessage)) return 0;
    if (dot >= length) return 1;  // no letter to replace
    for (char letter : {'m', 'v', 'f'}) {
        std::string source = headFile;
        source[dot] = letter;
        const std::string existing = vh::solvecore::ExistingRegularFile(source);
        if (existing.empty()) continue;
        // The run can go on without a copy.
        vh::solvecore::CopyWholeFile(existing, SeepageInitialFileName(letter));
    }
    return 1;
}

// A restart from this problem's own saved step needs no initial files: those of the run before stay.
bool RunWritesInitialFiles() {
    const SeepageRunState& run = g_seepageRun;
    return !(run.startStep > 1 && IsFileOfProblem(run.initialHeadFile, g_solverProblem.dataFilePath));
}

// Whether a transient run saved a step of its own: the steps from its start step on were deleted when it
// began, and a step that fails takes all of its files with it. A steady-state run that failed has not
// completed its one step.
bool RunSavedAStep() {
    const SeepageRunState& run = g_seepageRun;
    if (g_solverProblem.analysisType != kTransient) return false;
    for (int step = std::max(1, run.startStep); step <= run.currentStep; ++step)
        if (vh::solvecore::OutputExists(SeepageResultFileName('h', step))) return true;
    return false;
}

}  // namespace

int WriteInitialResultFiles() {
    const SeepageRunState& run = g_seepageRun;
    if (!RunWritesInitialFiles()) return 1;
    if (!WriteSeepageHeadFileTo(SeepageInitialFileName('h'), run.currentStep)) return 0;
    if (UsesHeadFile(run.initialConditionKind) && !CopyInitialCompanionFiles()) return 0;
    return 1;
}

int DeleteOldOutputFiles() {
    const SolverProblem& p = g_solverProblem;
    const bool steady = p.analysisType == kSteadyState;
    int dot = 0, length = 0;
    if (!FindFileExtension(p.dataFilePath, dot, length, kMsgInvalidDataFileName, ReportSeepageMessage))
        return 0;
    vh::solvecore::DeleteEarlierOutputs(p.dataFilePath.substr(0, dot - 1),
                                        {kResultLetters, g_seepageRun.startStep, steady, steady},
                                        kStrDeletingOldOutputs, ReportSeepagePanelLine);
    return 1;
}

void RemoveOutputsOfFailedRun(const std::string& convergenceFile) {
    if (RunSavedAStep()) return;
    if (g_solverProblem.analysisType == kTransient && RunWritesInitialFiles())
        vh::solvecore::RemoveInitialStateFiles(g_solverProblem.resultBasePath, kResultLetters);
    if (!convergenceFile.empty()) vh::solvecore::RemoveOutput(convergenceFile);
}

void RemoveStepResultFiles(int step) {
    vh::solvecore::RemoveStepFiles(g_solverProblem.resultBasePath, kResultLetters, step);
}

int SavedStepFileMatchesTime(const std::string& path, float elapsedTime) {
    return vh::solvecore::SavedStepFileMatchesTime(path, elapsedTime);
}

int FindLastSavedStep(char letter) {
    const SolverProblem& p = g_solverProblem;
    const int steps = std::min(p.timeStepCount, static_cast<int>(p.timeSteps.size()));
    std::vector<float> elapsed;
    for (int i = 0; i < steps; ++i) elapsed.push_back(p.timeSteps[i].elapsedTime);
    return vh::solvecore::FindLastSavedStep(g_solverProblem.resultBasePath, letter, elapsed);
}

}  // namespace vh::seepage
