/*
 * Answers the convergence graph window from the live problem, run state and channel that job_
 * refers to, and from a mutex, graph state and file path owned elsewhere. LoadTablesForGraph fills
 * the problem's tables for the graph and ForgetTablesLoadedForGraph empties them again, with
 * loadedForGraph recording whether there is anything to give back.
 */
#include "seepage/solve/shell/seepage_graph_source.h"

#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/engine/time_table_reader.h"
#include "seepage/solve/run/convergence.h"
#include "seepage/solve/run/convergence_reader.h"
#include "seepage/solve/shell/convergence_graph.h"

namespace vh::seepage {

const vh::solvecore::ConvergenceGraphTexts& SeepageGraphSource::GraphTexts() const {
    return kSeepageGraphTexts;
}

std::mutex& SeepageGraphSource::GraphMutex() {
    return mutex_;
}

vh::solvecore::ConvergenceGraphState& SeepageGraphSource::Graph() {
    return graph_;
}

bool SeepageGraphSource::SteadyState() const {
    return job_.problem.analysisType == kSteadyState;
}

int SeepageGraphSource::MaxIterations() const {
    return job_.problem.maxIterations;
}

int SeepageGraphSource::TimeStepCount() const {
    return job_.problem.timeStepCount;
}

// Steps count from 1, so step 3 reads timeSteps[2]; step 0 or a step beyond the table gives 0.
float SeepageGraphSource::ElapsedTimeOf(int step) const {
    if (step < 1 || step > static_cast<int>(job_.problem.timeSteps.size())) return 0;
    return job_.problem.timeSteps[step - 1].elapsedTime;
}

std::string SeepageGraphSource::ConvergenceFilePath() const {
    return convergenceFilePath_;
}

vh::solvecore::ConvergenceFileKind SeepageGraphSource::FileKind() const {
    return ConvergenceFileKindOf(job_.problem.analysisType);
}

bool SeepageGraphSource::RunActive() const {
    return job_.channel.active.load();
}

int SeepageGraphSource::RunStep() const {
    return job_.channel.currentStep.load();
}

// The flag is set before the read, so that ForgetTablesLoadedForGraph also clears up after a read
// that fails.
bool SeepageGraphSource::LoadTablesForGraph() {
    FreeModelArrays(job_);
    InitializeModelArrays(job_, 1);
    loadedForGraph = true;
    return ReadAnalysisAndTimeTable(job_) != 0;
}

// Once the traits' RunViewsStarting has cleared the flag, this returns at once and leaves the
// tables in place.
void SeepageGraphSource::ForgetTablesLoadedForGraph() {
    if (!loadedForGraph) return;
    FreeModelArrays(job_);
    InitializeModelArrays(job_, 1);
    loadedForGraph = false;
}

void SeepageGraphSource::ConvergenceFileScanned() {
    MarkSeepageConvergenceDataExist(job_.run);
}

}  // namespace vh::seepage
