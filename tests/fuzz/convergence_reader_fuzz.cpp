// The reader of the solver's convergence file, as the convergence graph uses it: the index of the steps,
// then the points of each step it lists. The first two bytes choose the analysis type and the length of
// the time table; the rest is the file.
#include <string_view>
#include <vector>

#include "seepage/solve/run/convergence_reader.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::seepage;

namespace {
constexpr int kMostStepsRead = 20;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int analysisType = data[0] % 6;
    const int timeStepCount = data[1];
    const std::string path = WriteFuzzInput(data + 2, size - 2, "problem.cnv");
    vh::linalg::RunChannel silent;
    ConvergenceFileIndex index;
    if (!ScanConvergenceFile(silent, path, analysisType, timeStepCount, index)) return 0;
    int read = 0;
    for (const ConvergenceStepEntry& entry : index.steps) {
        if (++read > kMostStepsRead) break;
        std::vector<double> iterations, norms;
        ReadConvergenceGraphData(silent, path, analysisType, index, entry.step, iterations, norms);
    }
    return 0;
}
