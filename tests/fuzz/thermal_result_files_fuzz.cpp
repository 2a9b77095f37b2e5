// The thermal CONTOUR program's readers of the solver's result files on a fixed mesh of every element
// kind: the first byte picks the file (temperature, gradient, material, heat flux), the rest is the file.
// Whatever the file, the readers must stay inside the tables, a step they take must leave one value block
// per node, and a failure must name its file.
#include <string_view>

#include "contourcore/fieldtables/result_field_tables.h"
#include "platform/base/number_parse.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_result_mesh.h"
#include "thermal/contour/thermal_step_results.h"

using namespace vh::thermal;
using vh::contourcore::GaussPointBlock;
using vh::contourcore::ResultProblem;

namespace {

ResultProblem Mesh(const std::string& temperaturePath) {
    ResultProblem p = FuzzResultMesh(temperaturePath);
    p.materials[0].working[0] = 1;
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vh::UseCNumberFormat();
    static const char kLetters[] = {'t', 'g', 'r', 'j'};
    static const int kFlags[] = {kStepTemperatureFile, kStepGradientFile, kStepMaterialFile, kStepFluxFile};
    const int kind = data[0] % 4;
    const std::string path = WriteFuzzInput(data + 1, size - 1, std::string("slab.") + kLetters[kind] + "01");
    const std::string temperaturePath = path.substr(0, path.size() - 3) + "t01";

    ResultProblem problem = Mesh(temperaturePath);
    StepLoadOutcome outcome;
    const int loaded = LoadThermalStep(problem, 0, kFlags[kind], outcome);
    if (loaded == 1 && FieldOf(problem).nodeValues.size() != problem.nodes.size()) {
        FuzzPropertyFailed("a loaded step has one value block per node");
    }
    if (loaded == 0 && outcome.failedFile == 0) FuzzPropertyFailed("a failed load names its file");
    for (int quantity = 0; quantity < 10; ++quantity) {
        float min = 0, max = 0;
        ComputeThermalNodeValues(problem, quantity, true, min, max);
    }

    ResultProblem single = Mesh(temperaturePath);
    LargestVector largest;
    StepLoadOutcome singleOutcome;
    if (LoadSingleStepGradientFluxFiles(single, 1.0, 2.0, largest, singleOutcome) == 0 &&
        singleOutcome.failedFile == 0) {
        FuzzPropertyFailed("a failed single-step load names its file");
    }
    GaussPointBlock block;
    StepLoadOutcome blockOutcome;
    if (LoadThermalGaussPointBlock(single, block, 3, blockOutcome) == 1 && !block.Holds(3)) {
        FuzzPropertyFailed("a loaded block holds the element asked for");
    }
    return 0;
}
