// The seepage solver's data-file loader, and on a file it takes, a whole run as Start makes it: set-up,
// initial conditions, the skyline, flux sections, the driver and every result file. Meshes and time
// tables are held small, so that an input runs in milliseconds.
#include <string_view>

#include "platform/base/string_table.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/analysis_run.h"
#include "seepage/solve/shell/shell_state.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::seepage;

extern const vh::StringTable g_wendal2StringTable;

namespace {

constexpr int kMostNodes = 200;
constexpr int kMostElements = 200;
constexpr int kMostIterations = 12;
constexpr int kMostTimeSteps = 3;

bool SmallEnoughToRun(const SolverProblem& p) {
    return p.NodeCount() <= kMostNodes && p.ElementCount() <= kMostElements;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vh::SetActiveStringTable(&g_wendal2StringTable);
    ResetSolverShellState();
    SolverProblem p;
    SeepageRunState run;
    SeepageRunChannel channel;
    const SeepageJob job{p, run, channel};
    run.startStep = 0;
    InitializeModelArrays(job, 0);
    InitializeModelArrays(job, 1);
    p.dataFilePath = WriteFuzzInput(data, size, "problem.wnd");
    RunFilePaths paths;
    if (!PrepareRunFilePaths(job, paths) || !PrepareAnalysisRun(job, kStartFromPanel, nullptr) ||
        !SmallEnoughToRun(p)) {
        ForgetAnalysisTables(job);
        return 0;
    }
    if (p.maxIterations > kMostIterations) p.maxIterations = kMostIterations;
    if (p.timeStepCount > kMostTimeSteps) p.timeStepCount = kMostTimeSteps;
    channel.active.store(1);
    if (WriteRunStartFiles(job)) RunSeepageAnalysis(job);
    ForgetAnalysisTables(job);
    return 0;
}
