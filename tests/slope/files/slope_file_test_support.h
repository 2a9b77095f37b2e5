#pragma once
// What the slope file tests share: the slope DEFINE program's texts, a record of the message boxes shown,
// a folder of the test's own, and a problem written to or read from a file there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/message_box.h"
#include "slope/files/slope_problem.h"
#include "tests/slope/files/new_problem.h"

namespace vh::slope::test {

class SlopeFileTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::string Folder();
    std::string FixturePath(const std::string& name) const;

    // The bytes the data-file writer gives for the problem.
    std::string WrittenBytes(SlopeProblem& problem);
    // Reads the bytes as a data file: 1, or 0 with the failing line in `line`.
    int ReadBytes(const std::string& bytes, SlopeProblem& problem, std::string& line);
    int ReadBytes(const std::string& bytes, SlopeProblem& problem) {
        std::string line;
        return ReadBytes(bytes, problem, line);
    }

    std::vector<std::string> messages;

  private:
    std::string folder_;
    vh::MessageBoxHandler previous_;
};

}  // namespace vh::slope::test
