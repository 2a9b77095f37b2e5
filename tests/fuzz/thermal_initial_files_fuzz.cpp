// The thermal solver's reading of the files a run starts from, on a fixed slab of six nodes and two
// four-point elements: the first byte picks the file (0 the temperature file, else the material file
// beside a sound temperature file), the rest is the file. A file it takes must leave the temperature file
// of the step before the start step readable by the display with the temperatures the run holds.
#include <cmath>

#include "platform/base/number_parse.h"
#include "tests/fuzz/fuzz_input.h"
#include "thermal/files/thermal_result_layouts.h"
#include "thermal/files/thermal_result_readers.h"
#include "thermal/solve/thermal_initial_conditions.h"

using namespace vh::thermal;

namespace {

constexpr char kTemperatures[] =
    "Slab\r\nfuzz\r\n\r\n\r\n1   +1.0000E+000  = Step Number, Elapsed time\r\n   \r\n"
    "Node#  Temperature    Heat_Flux(Q)\r\n===================================\r\n"
    "    1 +1.0E+000 +0.0E+000\r\n    2 +2.0E+000 +0.0E+000\r\n    3 +3.0E+000 +0.0E+000\r\n"
    "    4 +4.0E+000 +0.0E+000\r\n    5 +5.0E+000 +0.0E+000\r\n    6 +6.0E+000 +0.0E+000\r\n";

void Slab(ThermalProblem& p) {
    const float xy[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (const auto& c : xy) p.nodes.push_back(SolverNode{c[0], c[1]});
    p.temperatures.resize(p.nodes.size());
    SolverElement a, b;
    const int nodesA[4] = {5, 4, 1, 2}, nodesB[4] = {6, 5, 2, 3};
    for (int k = 0; k < 4; ++k) a.nodes[k] = nodesA[k], b.nodes[k] = nodesB[k];
    for (SolverElement* e : {&a, &b}) e->material = 1, e->integrationOrder = 4, e->thickness = 1;
    p.elements = {a, b};
    p.materials.resize(1);
    p.analysisKind = kTransient;
    p.timeSteps = {{1.0f, 1.0f, 1}, {1.0f, 2.0f, 1}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vh::UseCNumberFormat();
    ThermalProblem problem;
    ThermalRunState run;
    ThermalRunChannel channel;
    channel.active.store(true);
    const ThermalJob job{problem, run, channel};
    Slab(problem);
    const bool material = data[0] != 0;
    problem.dataFilePath = WriteFuzzInput(nullptr, 0, "problem.kld");
    run.startStep = 2;
    run.initialTemperatureFile = material
                                     ? WriteFuzzInput(reinterpret_cast<const std::uint8_t*>(kTemperatures),
                                                      sizeof kTemperatures - 1, "problem.t01")
                                     : WriteFuzzInput(data + 1, size - 1, "problem.t01");
    if (material) run.initialMaterialFile = WriteFuzzInput(data + 1, size - 1, "problem.r01");
    run.initialFilesState = material ? 2 : 1;
    if (!ReadThermalInitialConditions(job)) return 0;
    for (std::size_t i = 0; i < problem.temperatures.size(); ++i) {
        if (!std::isfinite(problem.temperatures[i].current)) FuzzPropertyFailed("a temperature not finite");
    }
    ThermalTemperatureValues values;
    std::string failed;
    if (ReadThermalTemperatureFile(ThermalStepFileName(problem.dataFilePath, 't', 1), 6, values, failed) !=
        ResultFileRead::Read)
        FuzzPropertyFailed("the rewritten temperature file cannot be read");
    for (std::size_t i = 0; i < values.temperatures.size(); ++i) {
        const float held = problem.temperatures[i].current;
        if (std::fabs(values.temperatures[i] - held) > 1e-6f * std::fabs(held) + 1e-30f)
            FuzzPropertyFailed("the rewritten temperature file holds other temperatures");
    }
    return 0;
}
