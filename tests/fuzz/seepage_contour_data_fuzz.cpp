// Wendal CONTOUR's readers of the seepage data file: the problem for display and the time steps. Whatever
// the file, the tables they leave must hold only numbers that name records of their tables.
#include "platform/base/number_parse.h"
#include "seepage/contour/seepage_problem_loading.h"
#include "seepage/contour/seepage_time_steps.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_result_tables.h"

using namespace vh::seepage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vh::UseCNumberFormat();
    const std::string path = WriteFuzzInput(data, size, "problem.wnd");
    vh::contourcore::ResultProblem problem;
    TimeStepsOutcome steps;
    ReadSeepageTimeSteps(problem, path, steps);
    std::vector<vh::contourcore::EdgeRecord> edges;
    std::string failed;
    ReadSeepageDataForDisplay(problem, edges, path, failed);
    CheckResultTablesNameTheirRecords(problem, edges);
    return 0;
}
