#pragma once
// One Verify/Sort run on a thread of its own, so that the dialog keeps showing the log and answering
// Stop while the work goes on. The thread owns the problem tables until it ends: the dialog hands them
// over before the start and takes them back when the end is reported. The thread only posts to the
// dialog (a line is ready, the run ended); a message box of a failure is shown by the interface thread.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "definecore/verifycore/verify_log.h"
#include "platform/ui/messages.h"

namespace vh {
class Window;
}

namespace vh::definecore {

// The product's verification (its checks in its order, closed by the summary): 1 when every step ran.
using ProblemVerifier = int (*)(VerifyLog& log);

// Posted to the dialog: WM_COMMAND with this id when lines wait to be taken, and the end of the run.
constexpr int kCmdVerifyLogLines = 272;
constexpr unsigned kVerifyRunEnded = WM_APP + 0x79;

class VerifyRun {
  public:
    // Starts the thread: the sort in the direction, and when it ran through, the product's
    // verification.
    VerifyRun(vh::Window& dialog, bool vertical, ProblemVerifier verifier);
    // Waits for the thread.
    ~VerifyRun();
    VerifyRun(const VerifyRun&) = delete;
    VerifyRun& operator=(const VerifyRun&) = delete;

    void RequestStop() { log_.RequestStop(); }
    bool HasEnded() const { return ended_.load(); }
    // Waits for the thread once it has ended (or is about to).
    void Join();
    // The lines logged since the last call, in order.
    std::vector<std::string> TakeLines();
    // Whether the verification ran (its summary was logged); read after Join.
    bool Verified() const { return verified_; }

  private:
    void Work(bool vertical, ProblemVerifier verifier);
    void AddLine(const std::string& line);

    const std::uint64_t dialog_;
    std::mutex linesMutex_;
    std::vector<std::string> lines_;
    VerifyLog log_;
    bool verified_ = false;
    std::atomic<bool> ended_{false};
    std::thread thread_;  // last: it starts once everything above is in place
};

}  // namespace vh::definecore
