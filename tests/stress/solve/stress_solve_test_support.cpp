/*
 * Gives a run its own folder, passes data file text through the solver's reader, and supplies
 * fixture text that tests can alter first.
 */
#include "tests/stress/solve/stress_solve_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "stress/solve/stress_data_reader.h"
#include "testsupport/test_folder.h"

namespace vh::stress::test {

StressTestRun::StressTestRun() : folder(vh::test::MakeTestFolder("stress_solve_")) {}

int StressTestRun::Read(const std::string& text) {
    problem.dataFilePath = folder + "/problem.stv";
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // reader opens it.
    std::ofstream(problem.dataFilePath, std::ios::binary) << text;
    return ReadStressSolverDataFile(job);
}

std::vector<int> StressTestRun::MessageIds() const {
    std::vector<int> ids;
    for (const auto& message : channel.messages) ids.push_back(message.first);
    return ids;
}

std::string StressFixtureText(const std::string& name) {
    std::ifstream in(std::string(VH_FIXTURES) + "/stress/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // A missing `from` is recorded as a failure, but the text still returns unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace vh::stress::test
