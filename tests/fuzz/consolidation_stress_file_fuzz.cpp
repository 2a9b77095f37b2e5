// The seepage solver's reading of the stress data file beside its own in a consolidation run: the time
// table, the iteration limit and each element's activation step, for a seepage mesh of six elements (the
// mesh of the stress fixtures).
#include <cstdint>
#include <string>
#include <vector>

#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/engine/stress_file_for_consolidation.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::seepage;

namespace {

constexpr int kElements = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SolverProblem p;
    SeepageRunState run;
    SeepageRunChannel channel;
    const SeepageJob job{p, run, channel};
    p.elements.resize(kElements);
    p.timeSteps = {{1.0f, 1.0f, 1}};
    p.timeStepCount = 1;
    const std::string stress = WriteFuzzInput(data, size, "problem.stv");
    p.dataFilePath = stress.substr(0, stress.size() - 4) + ".wnd";
    std::vector<int> steps;
    if (ReadStressFileForConsolidation(job, steps) == 1) {
        // Every element has its step, and the time table is the file's.
        if (steps.size() != static_cast<std::size_t>(kElements) ||
            p.timeStepCount != static_cast<int>(p.timeSteps.size()))
            __builtin_trap();
    }
    return 0;
}
