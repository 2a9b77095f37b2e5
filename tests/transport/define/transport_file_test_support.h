#pragma once
// What the transport data-file tests share: a new transport problem, the message boxes shown, files, and
// a problem that fills every section of the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "platform/base/message_box.h"
#include "transport/define/problem/transport_tables.h"

// Each test starts from a new transport problem in metres and records the message boxes shown meanwhile.
class TransportFileTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the bytes to a file of the test's own folder and gives its path.
    std::string WorkFile(const std::string& name, const std::string& bytes);
    std::string WorkFolder();

    vh::definecore::ProblemState problem;
    std::vector<std::string> messages;
    std::vector<std::string> captions;

  private:
    vh::MessageBoxHandler previous_;
    std::string folder_;
};

vh::definecore::ProblemState NewTransportProblem(int engineeringUnits = 1);
vh::transport::TransportTables& Transport(vh::definecore::ProblemState& problem);

// A two-element mesh with something in every section: materials, the three kinds of function, nodes of
// every field, an infinite element with its pole, particles (one lying in no element, one in a freed slot),
// a flux section, a qm side and colours.
vh::definecore::ProblemState EverySectionProblem();

std::string FixturePath(const std::string& name);  // under tests/fixtures/transport/
std::string ExamplePath(const std::string& name);  // under examples/
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

// The bytes the problem saves as, written in `folder`.
std::string SavedBytes(const vh::definecore::ProblemState& problem, const std::string& folder);

std::vector<std::string> LinesOf(const std::string& bytes);
std::string JoinLines(const std::vector<std::string>& lines);

extern const std::string kCannotRead;
extern const std::string kEarlierFunctions;
extern const std::string kEarlierSeepage;
