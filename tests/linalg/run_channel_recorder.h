#pragma once
// A recording run channel to hand to the equation solvers as their monitor: the messages shown and a run
// flag that can be made to drop after a number of polls.
#include <string>
#include <string_view>
#include <vector>

#include "linalg/run_channel.h"

// The field solvers' ids, which the tests expect the symmetric solvers to show.
constexpr int kMsgInsufficientMemory = 1138;
constexpr int kMsgFirstPivotFailed = 1170;
constexpr int kMsgPivotFailed = 1171;
constexpr vh::linalg::SymmetricSolverMessages kSolverMessages{kMsgInsufficientMemory, kMsgFirstPivotFailed,
                                                              kMsgPivotFailed};

class RunChannelRecorder : public vh::linalg::RunChannel {
  public:
    // The run flag reads clear from poll number `count` (1-based) on.
    void StopAtPoll(int count) { pollsUntilStop_ = count; }
    const std::vector<int>& Messages() const { return messages_; }
    // The text shown after each message, empty for none.
    const std::vector<std::string>& Texts() const { return texts_; }
    int Polls() const { return polls_; }

    void ShowMessage(int stringId, std::string_view text) override {
        messages_.push_back(stringId);
        texts_.emplace_back(text);
    }
    bool IsRunActive() const override {
        ++polls_;
        return pollsUntilStop_ < 0 || polls_ < pollsUntilStop_;
    }

  private:
    std::vector<int> messages_;
    std::vector<std::string> texts_;
    int pollsUntilStop_ = -1;
    mutable int polls_ = 0;
};
