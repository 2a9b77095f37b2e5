/*
 * Turns fixture names into paths, reads them into fresh problems and selects the string table for
 * message texts.
 */
#include "tests/slope/solve/solve_test_support.h"

#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "slope/solve/data_file_reader.h"

extern const vh::StringTable g_bravik2StringTable;

namespace vh::slope::test {

std::string SlopeFixture(const std::string& name) {
    return std::string(VH_FIXTURES) + "/slope/" + name;
}

SlopeSolverProblem ReadFixture(const std::string& name, int mode, MessageLog& log, int& result) {
    // Set before the read, which parses numbers; the problem is returned whatever `result` says,
    // so callers check that first.
    vh::UseCNumberFormat();
    SlopeSolverProblem problem;
    problem.dataFilePath = SlopeFixture(name);
    result = ReadSlopeDataFile(problem, mode, log);
    return problem;
}

void UseSolverStrings() {
    vh::SetActiveStringTable(&g_bravik2StringTable);
}

}  // namespace vh::slope::test
