#pragma once
// The log of a Verify/Sort run: the captions of its steps, the errors and warnings its checks find, and
// the user's stop request. The run goes on a thread of its own; each line is handed to the sink as soon
// as it is complete, and the stop request may come from any thread.
#include <atomic>
#include <functional>
#include <string>

namespace vh {
class Window;
}

namespace vh::definecore {

constexpr int kVerifyErrorPrefix = 1340;  // "   ERROR:  "
constexpr int kVerifyStopped = 1343;      // "Stopped."

// Where the lines go (the dialog's list, a test's record); called on the thread that does the work.
using VerifyLineSink = std::function<void(const std::string& line)>;

class VerifyLog {
  public:
    // `owner` owns the message boxes of the run's failures (null: the drawing view).
    explicit VerifyLog(VerifyLineSink sink = nullptr, vh::Window* owner = nullptr);

    vh::Window* Owner() const { return owner_; }

    // The stop request: set from any thread, taken by the next stop test.
    void RequestStop() { stopRequested_.store(true); }

    // A stop test: 1 when a stop was requested, which is then taken and logged as "Stopped.", else 0.
    int CheckStop();
    // Hands on the pending line, if any, unless a stop was requested: 0 when stopped, else 1.
    int Pump();
    // The text becomes the pending line, which is then pumped: 0 when stopped, else 1.
    int Post(std::string text);
    // The same with the text of a string id.
    int StepCaption(int stringId);
    // A line of its own, handed on at once.
    void Line(const std::string& text);
    // "   ERROR:  " + the text of id1 + the number (left out when it is -1) + the text of id2. Counts
    // nothing: the check decides what the line means.
    void LogError(int number, int id1, int id2);
    // Texts by string id (0: none) with the numbers between them; a number is written only when it or
    // a later number is not 0.
    void LogMessage(int text1, int number1, int text2 = 0, int number2 = 0, int text3 = 0, int number3 = 0,
                    int text4 = 0);

    void CountError() { ++errors_; }
    void CountWarning() { ++warnings_; }
    int ErrorCount() const { return errors_; }
    int WarningCount() const { return warnings_; }
    void ResetCounts() { errors_ = warnings_ = 0; }

  private:
    VerifyLineSink sink_;
    vh::Window* owner_;
    std::string pending_;
    std::atomic<bool> stopRequested_{false};
    int errors_ = 0;
    int warnings_ = 0;
};

}  // namespace vh::definecore
