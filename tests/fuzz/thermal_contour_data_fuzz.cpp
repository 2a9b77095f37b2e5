// The thermal CONTOUR program's reader of the thermal data file. Whatever the file, the tables it leaves
// must hold only numbers that name records of their tables, and a step loaded over them stays inside them.
#include "platform/base/number_parse.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_result_tables.h"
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
    CheckResultTablesNameTheirRecords(problem, edges);
    if (read == 1) {
        // The problem's own file read as the step's results: refused or taken, never past the tables.
        problem.steps.push_back({path, 0.0f, 0});
        StepLoadOutcome outcome;
        LoadThermalStep(problem, 0, kStepTemperatureFile | kStepGradientFile | kStepMaterialFile, outcome);
    }
    return 0;
}
