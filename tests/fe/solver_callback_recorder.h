#pragma once
// Installs recording solver callbacks for the duration of a test: the messages shown and a run flag that
// can be made to drop after a number of polls.
#include <string_view>
#include <vector>

#include "fe/solver_callbacks.h"

class SolverCallbackRecorder {
  public:
    SolverCallbackRecorder() {
        messages().clear();
        pollsUntilStop() = -1;
        polls() = 0;
        vh::fe::SetSolverCallbacks({Record, Poll});
    }
    ~SolverCallbackRecorder() { vh::fe::SetSolverCallbacks({}); }

    // The run flag reads clear from poll number `count` (1-based) on.
    void StopAtPoll(int count) { pollsUntilStop() = count; }
    const std::vector<int>& Messages() const { return messages(); }
    int Polls() const { return polls(); }

  private:
    static std::vector<int>& messages() {
        static std::vector<int> shown;
        return shown;
    }
    static int& pollsUntilStop() {
        static int count = -1;
        return count;
    }
    static int& polls() {
        static int count = 0;
        return count;
    }
    static void Record(int stringId, std::string_view) { messages().push_back(stringId); }
    static int Poll() {
        ++polls();
        return pollsUntilStop() < 0 || polls() < pollsUntilStop();
    }
};
