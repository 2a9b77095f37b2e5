/*
 * Finds the files a run starts from and keeps the start step, the current step and the kind of
 * initial condition in the run state consistent with them. The current step is the one before the
 * start step, and its result files supply the initial values. The kind is worked out from the
 * files that exist, so it must be computed again whenever one of the three paths changes.
 */
#include "seepage/solve/shell/initial_files.h"

#include "framework/core/data_file_name.h"
#include "framework/core/file_helpers.h"
#include "framework/core/shared_routines.h"
#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/shell_state.h"

using namespace vh::framework;

namespace vh::seepage {

namespace {

constexpr int kStrNone = 4027;

}  // namespace

std::string GetFileTitleOrNone(const std::string& path) {
    return vh::solvecore::FileTitleOrNone(path, kStrNone);
}

std::string MaterialFileOfHeadFile(const std::string& headFile, const std::string& dataFile) {
    return vh::solvecore::CompanionOfResultFile(headFile, dataFile, 'm');
}

std::vector<float> ElapsedTimesOfTimeTable(const SolverProblem& p) {
    std::vector<float> times;
    for (int i = 0; i < p.timeStepCount && i < static_cast<int>(p.timeSteps.size()); ++i)
        times.push_back(p.timeSteps[i].elapsedTime);
    return times;
}

// The kinds are 0 for no file, 1 for heads alone, 2 for heads with the K file, 3 for pore-water
// pressures without heads and 4 for both. The K file counts only beside heads without pressures. A
// path whose file does not exist counts as not given.
void ComputeInitialConditionKind(SeepageRunState& run) {
    const bool head = !run.initialHeadFile.empty() && FileExists(run.initialHeadFile.c_str());
    const bool pwp = !run.initialPwpFile.empty() && FileExists(run.initialPwpFile.c_str());
    const bool kFrom = !run.initialKFromFile.empty() && FileExists(run.initialKFromFile.c_str());
    if (!head)
        run.initialConditionKind = pwp ? 3 : 0;
    else if (!pwp)
        run.initialConditionKind = kFrom ? 2 : 1;
    else
        run.initialConditionKind = 4;
}

int FindDefaultInitialFiles(const SeepageJob& job) {
    SeepageRunState& run = job.run;
    run.initialHeadFile.clear();
    run.initialKFromFile.clear();
    run.initialPwpFile.clear();
    int result = 1;
    // A run from the beginning needs no files and succeeds with all three paths empty. Later steps
    // need both files: for current step 7 these end in .h07 and .m07. If only the first exists, it
    // stays set but the result is 0.
    if (run.currentStep > 0) {
        const std::string& data = job.problem.dataFilePath;
        std::string path;
        result = 0;
        if (CheckResultFileExists(data, vh::Format(".h%02d", run.currentStep), path)) {
            run.initialHeadFile = path;
            if (CheckResultFileExists(data, vh::Format(".m%02d", run.currentStep), path)) {
                run.initialKFromFile = path;
                result = 1;
            }
        }
        g_solverShell.defaultInitialFilesInUse = result;
    }
    ComputeInitialConditionKind(run);
    return result;
}

int SetStartStep(const SeepageJob& job, int step) {
    job.run.startStep = step;
    // Start step 5 continues from the results of step 4; start step 1 gives 0, which needs no
    // files.
    job.run.currentStep = step - 1;
    return FindDefaultInitialFiles(job);
}

void SetDefaultStartStepFromHeadFile(const SeepageJob& job) {
    SeepageRunState& run = job.run;
    const SolverProblem& p = job.problem;
    const bool transient = p.analysisType != kSteadyState;
    // Relies on the kind already computed for the present paths.
    if (transient && (run.initialConditionKind == 1 || run.initialConditionKind == 2)) {
        const int n = vh::solvecore::StepOfOwnResultFile(run.initialHeadFile, p.dataFilePath);
        // The step after the file's must still be in the time table: with 10 steps, a head file of
        // step 3 gives start step 4, while one of step 10 falls back to step 1.
        if (n >= 0 && n + 1 <= p.timeStepCount) {
            run.startStep = n + 1;
            run.currentStep = n;
            return;
        }
    }
    // A steady-state problem gets start step 0 and so current step -1.
    run.startStep = transient ? 1 : 0;
    run.currentStep = run.startStep - 1;
}

int ParseInitialConditionsFileName(const SolverProblem& problem, const std::string& file,
                                   const std::string& dataFile, char letter, int s) {
    return vh::solvecore::ParseInitialConditionsFileName(file, dataFile, letter, s,
                                                         ElapsedTimesOfTimeTable(problem));
}

int InitialFileRefusalMessage(int parseResult) {
    return vh::solvecore::InitialFileRefusalMessage(parseResult);
}

}  // namespace vh::seepage
