// The thermal solver's strict reader of .kld data files, and on a file it takes, the run the program
// makes of it: the functions fitted and the nodes coded, the set-up and the steady or transient driver.
// Meshes, iterations and time tables are held small, so that an input runs in milliseconds.
#include "tests/fuzz/fuzz_input.h"
#include "thermal/solve/thermal_data_reader.h"
#include "thermal/solve/thermal_drivers.h"
#include "thermal/solve/thermal_run_setup.h"

using namespace vh::thermal;

namespace {

constexpr int kMostNodes = 200;
constexpr int kMostElements = 200;
constexpr int kMostIterations = 12;
constexpr std::size_t kMostTimeSteps = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ThermalProblem problem;
    ThermalRunState run;
    ThermalRunChannel channel;
    const ThermalJob job{problem, run, channel};
    problem.dataFilePath = WriteFuzzInput(data, size, "problem.kld");
    if (!ReadThermalDataForSolver(job) || problem.NodeCount() > kMostNodes ||
        problem.ElementCount() > kMostElements)
        return 0;
    if (problem.maxIterations > kMostIterations) problem.maxIterations = kMostIterations;
    if (problem.timeSteps.size() > kMostTimeSteps) problem.timeSteps.resize(kMostTimeSteps);
    channel.active.store(true);
    if (!FitFunctionsAndSetNodeCodes(job)) return 0;
    if (job.Transient())
        RunTransientThermal(job);
    else
        RunSteadyStateThermal(job);
    return 0;
}
