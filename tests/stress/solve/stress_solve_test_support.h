#pragma once
// A stress problem read by the solver from a data file written into the test's own folder, with the
// messages and progress notices the read gave.
#include <string>
#include <utility>
#include <vector>

#include "stress/solve/stress_job.h"

namespace vh::stress::test {

class RecordingStressChannel : public StressRunChannel {
  public:
    RecordingStressChannel() { active.store(true); }
    void ShowMessage(int id, std::string_view extra) override {
        messages.push_back({id, std::string(extra)});
    }
    void ProgressNotice(int id) override { notices.push_back(id); }

    std::vector<std::pair<int, std::string>> messages;
    std::vector<int> notices;
};

class StressTestRun {
  public:
    StressTestRun();
    // Writes `text` as the data file and reads it; 1 or 0 as the reader.
    int Read(const std::string& text);
    // The message ids shown, in order.
    std::vector<int> MessageIds() const;

    StressProblem problem;
    StressRunState run;
    RecordingStressChannel channel;
    StressJob job{problem, run, channel};
    std::string folder;
};

// Degrees as the solver takes angles.
constexpr float kDegree = 0.017453292f;

// The text of a fixture of the stress data files.
std::string StressFixtureText(const std::string& name);
// `text` with the first occurrence of `from` replaced (a test failure when there is none).
std::string Replaced(std::string text, const std::string& from, const std::string& to);

}  // namespace vh::stress::test
