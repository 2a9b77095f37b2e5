// The stress CONTOUR program's reader of the stress data file and of a step's result files. Whatever the
// file, the tables it leaves must hold only numbers that name records of their tables, and a step whose
// every result file is the input stays inside them.
#include <filesystem>

#include "platform/base/number_parse.h"
#include "stress/contour/stress_data_reading.h"
#include "stress/contour/stress_step_results.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_result_tables.h"

using namespace vh::stress;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vh::UseCNumberFormat();
    const std::string path = WriteFuzzInput(data, size, "problem.stv");
    vh::contourcore::ResultProblem problem;
    StressResultTables tables;
    std::string failed;
    ReadStressDataForDisplay(problem, tables, path, failed);
    CheckResultTablesNameTheirRecords(problem, {});
    for (const StressResultEdge& edge : tables.edges) {
        if (edge.node1 < 1 || static_cast<std::size_t>(edge.node2) > problem.nodes.size())
            FuzzPropertyFailed("a side names a node outside the node table");
    }
    // The input read as every result file of step 1 of the column's mesh.
    const std::string column = std::string(VH_FIXTURES) + "/stress/contour/column.stv";
    vh::contourcore::ResultProblem shown;
    StressResultTables shownTables;
    if (ReadStressDataForDisplay(shown, shownTables, column, failed) != 1) FuzzPropertyFailed("the column");
    const std::string base = path.substr(0, path.size() - 3);
    for (const char letter : {'d', 's', 'e', 'u', 'l'}) {
        std::error_code error;
        std::filesystem::copy_file(path, base + letter + "01",
                                   std::filesystem::copy_options::overwrite_existing, error);
    }
    shownTables.dataPath = path;
    shown.steps.push_back({base + "s01", 0.0f, 1});
    StepLoadOutcome outcome;
    LoadStressStep(shown, shownTables, 0, kAllStressFiles, 1.0, 1.0, outcome);
    vh::contourcore::GaussPointBlock block;
    LoadStressGaussPointBlock(shown, shownTables, block, 0, outcome);
    return 0;
}
