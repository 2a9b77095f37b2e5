#include "seepage/solve/shell/seepage_graph_source.h"

#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/program_run.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/engine/time_table_reader.h"
#include "seepage/solve/run/convergence.h"
#include "seepage/solve/run/convergence_reader.h"
#include "seepage/solve/shell/convergence_graph.h"
#include "seepage/solve/shell/shell_state.h"

namespace vh::seepage {

const vh::solvecore::ConvergenceGraphTexts& SeepageGraphSource::GraphTexts() const {
    return kSeepageGraphTexts;
}

std::mutex& SeepageGraphSource::GraphMutex() {
    return GraphDataMutex;
}

vh::solvecore::ConvergenceGraphState& SeepageGraphSource::Graph() {
    return g_convergenceGraph;
}

bool SeepageGraphSource::SteadyState() const {
    return g_solverProblem.analysisType == kSteadyState;
}

int SeepageGraphSource::MaxIterations() const {
    return g_solverProblem.maxIterations;
}

int SeepageGraphSource::TimeStepCount() const {
    return g_solverProblem.timeStepCount;
}

float SeepageGraphSource::ElapsedTimeOf(int step) const {
    if (step < 1 || step > static_cast<int>(g_solverProblem.timeSteps.size())) return 0;
    return g_solverProblem.timeSteps[step - 1].elapsedTime;
}

std::string SeepageGraphSource::ConvergenceFilePath() const {
    return g_solverShell.convergenceFilePath;
}

vh::solvecore::ConvergenceFileKind SeepageGraphSource::FileKind() const {
    return ConvergenceFileKindOf(g_solverProblem.analysisType);
}

bool SeepageGraphSource::RunActive() const {
    return SeepageRun().active.load();
}

int SeepageGraphSource::RunStep() const {
    return SeepageRun().currentStep.load();
}

bool SeepageGraphSource::LoadTablesForGraph() {
    FreeModelArrays();
    InitializeModelArrays(1);
    g_solverShell.loadedForGraph = 1;
    return ReadAnalysisAndTimeTable() != 0;
}

void SeepageGraphSource::ForgetTablesLoadedForGraph() {
    if (g_solverShell.loadedForGraph != 1) return;
    FreeModelArrays();
    InitializeModelArrays(1);
    g_solverShell.loadedForGraph = 0;
}

void SeepageGraphSource::ConvergenceFileScanned() {
    MarkSeepageConvergenceDataExist();
}

}  // namespace vh::seepage
