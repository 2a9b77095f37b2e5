#pragma once
// What the slope solver's tests share: a sink that keeps every message, and reading a fixture.
#include <string>
#include <vector>

#include "slope/solve/solver_messages.h"
#include "slope/solve/solver_problem.h"

namespace vh::slope::test {

struct ShownMessage {
    int stringId = 0;  // 0 for a box with its own text
    std::string text;  // the extra text (the offending line), or the box's text
    std::string caption;
};

class MessageLog : public SlopeMessageSink {
  public:
    void ShowMessage(int stringId, std::string_view extra) override {
        shown.push_back({stringId, std::string(extra), {}});
    }
    void ShowBox(std::string_view text, std::string_view caption) override {
        shown.push_back({0, std::string(text), std::string(caption)});
    }
    std::vector<ShownMessage> shown;
};

std::string SlopeFixture(const std::string& name);

// Reads the fixture into a fresh problem; `result` gets the reader's result.
SlopeSolverProblem ReadFixture(const std::string& name, int mode, MessageLog& log, int& result);

// Makes the solver's string table the active one (for the texts of the messages).
void UseSolverStrings();

}  // namespace vh::slope::test
