// The thermal CONTOUR program's reader of the thermal data file. Whatever the file, the tables it leaves
// must hold only numbers that name records of their tables, and a step loaded over them stays inside them.
#include "contourcore/problem/edge_record.h"
#include "platform/base/number_parse.h"
#include "tests/fuzz/fuzz_input.h"
#include "thermal/contour/thermal_problem_loading.h"
#include "thermal/contour/thermal_step_results.h"

using namespace vh::thermal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vh::UseCNumberFormat();
    const std::string path = WriteFuzzInput(data, size, "problem.kld");
    vh::contourcore::ResultProblem problem;
    std::vector<vh::contourcore::EdgeRecord> edges;
    ThermalAnalysis analysis;
    std::string failed;
    const int read = ReadThermalDataForDisplay(problem, edges, analysis, path, failed);
    for (const vh::contourcore::ResultElement& element : problem.elements) {
        if (element.number == 0) continue;
        for (const std::int32_t node : element.nodes) {
            if (node < 0 || static_cast<std::size_t>(node) > problem.nodes.size()) {
                FuzzPropertyFailed("an element names a node outside the node table");
            }
        }
        if (element.material > problem.materials.size()) {
            FuzzPropertyFailed("an element names a material outside the material table");
        }
    }
    for (const vh::contourcore::EdgeRecord& edge : edges) {
        if (edge.node1 < 1 || static_cast<std::size_t>(edge.node2) > problem.nodes.size()) {
            FuzzPropertyFailed("an edge names a node outside the node table");
        }
    }
    if (read == 1) {
        // The problem's own file read as the step's results: refused or taken, never past the tables.
        problem.steps.push_back({path, 0.0f, 0});
        StepLoadOutcome outcome;
        LoadThermalStep(problem, 0, kStepTemperatureFile | kStepGradientFile | kStepMaterialFile, outcome);
    }
    return 0;
}
