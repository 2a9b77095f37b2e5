// The stress solver's strict reader of .stv data files, and on a file it takes, what a run makes of it
// before its first step: the equations numbered and laid out, the functions fitted and tabulated, and,
// once the start's checks of the elements pass, the activity of the elements over every step. Meshes and
// time tables are held small, so that an input runs in milliseconds.
#include "stress/solve/stress_data_reader.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_equations.h"
#include "stress/solve/stress_property_functions.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::stress;

namespace {

constexpr int kMostNodes = 200;
constexpr int kMostElements = 200;
constexpr std::size_t kMostTimeSteps = 5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StressProblem problem;
    StressRunState run;
    StressRunChannel channel;
    const StressJob job{problem, run, channel};
    problem.dataFilePath = WriteFuzzInput(data, size, "problem.stv");
    if (!ReadStressSolverDataFile(job) || problem.NodeCount() > kMostNodes ||
        problem.ElementCount() > kMostElements)
        return 0;
    if (problem.timeSteps.size() > kMostTimeSteps) problem.timeSteps.resize(kMostTimeSteps);
    channel.active.store(true);
    StressEquationLayout layout;
    if (NumberStressEquations(job) == 0 || !BuildStressEquationLayout(job, layout) ||
        !PrepareStressProblem(job, layout))
        return 0;
    UpdateElementActivity(job, 0);
    // A run goes no further than the start's checks of the elements (an integration order of the other
    // shape among them).
    if (!CountElementsByModel(job) || !CheckElementsBeforeRun(job)) return 0;
    for (int step = 1; step <= static_cast<int>(problem.timeSteps.size()); ++step) {
        UpdateElementActivity(job, step);
        CountElementsByModel(job);
        for (std::size_t f = 1; f <= run.boundaryFunctions.size(); ++f) {
            float value = 0;
            EvaluateTableFunction(job, run.boundaryFunctions, static_cast<int>(f),
                                  problem.timeSteps[static_cast<std::size_t>(step - 1)].elapsedTime, value);
        }
    }
    for (int e = 0; e < problem.ElementCount(); ++e) {
        float a = 0, b = 0;
        EvaluatePorePressureParameters(job, a, b, 10.0f, 5.0f, e);
    }
    return 0;
}
