#pragma once
// What the stress data-file tests share: a new stress problem, the message boxes shown, files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/problem/edge_record.h"
#include "definecore/problem/problem_state.h"
#include "platform/base/message_box.h"
#include "stress/define/problem/stress_tables.h"

// Each test starts from a new stress problem in metres and records the message boxes shown meanwhile.
class StressFileTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A folder of the test's own, empty at the start.
    std::string WorkFolder();
    // Writes the bytes to a file of the work folder and gives its path.
    std::string WorkFile(const std::string& name, const std::string& bytes);

    vh::definecore::ProblemState problem;
    std::vector<std::string> messages;

  private:
    vh::MessageBoxHandler previous_;
    std::string folder_;
};

vh::definecore::ProblemState NewStressProblemInMetres();
vh::stress::StressTables& StressOf(vh::definecore::ProblemState& problem);
// The side between the nodes (a < b), or nullptr.
const vh::definecore::EdgeRecord* EdgeOf(const vh::definecore::ProblemState& problem, int a, int b);

std::string StressFixturePath(const std::string& name);  // under tests/fixtures/stress/
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

// The bytes the problem saves as, written in `folder`.
std::string SavedBytes(const vh::definecore::ProblemState& problem, const std::string& folder);

// The file's lines without their CR LF, and back.
std::vector<std::string> LinesOf(const std::string& bytes);
std::string JoinLines(const std::vector<std::string>& lines);

// The texts of the reader's messages, as the test's string table gives them.
extern const std::string kCannotRead;
extern const std::string kEarlierFunctions;
extern const std::string kVolumeChange;
extern const std::string kUndrainedEffective;
extern const std::string kMaterialsModified;
extern const std::string kEarlierNumbering;
