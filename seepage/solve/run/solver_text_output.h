#pragma once
// One text file the solver writes (result, initial-state or convergence file), line by line through the
// suite's line writer, with the messages of that kind of file for its failures.
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/text_file.h"
#include "platform/base/file_save.h"

namespace vh::seepage {

class SolverTextOutput {
  public:
    // cannotOpenId: the file cannot be created or reopened; cannotCloseId: it cannot be closed.
    SolverTextOutput(int cannotOpenId, int cannotCloseId)
        : cannotOpenId_(cannotOpenId), cannotCloseId_(cannotCloseId) {}
    ~SolverTextOutput();
    SolverTextOutput(const SolverTextOutput&) = delete;
    SolverTextOutput& operator=(const SolverTextOutput&) = delete;

    // Starts a new file that replaces an old one when Finish succeeds: a file that fails half-way never
    // appears, and a link in its place is not written through. False after the open message.
    bool Create(const std::string& path);
    // Reopens an existing file to add lines at its end; a symbolic link is refused. False after the open
    // message.
    bool Append(const std::string& path);
    // False after "Cannot write to buffer." (the line writer has shown its own message); the file is then
    // closed, and a created file is discarded.
    bool Line(std::string_view text);
    // Flushes and closes (a created file takes its place now). False after the close message.
    bool Finish();

  private:
    // Flushes and closes; complete: a created file replaces its target, otherwise it is discarded.
    bool Close(bool complete);
    int cannotOpenId_;
    int cannotCloseId_;
    int fd_ = -1;
    std::unique_ptr<vh::ReplacingFile> created_;  // set for a created file until it is closed
    std::unique_ptr<vh::framework::FileWriter> writer_;
};

// Message ids shared by the solver's output files.
constexpr int kMsgCannotWriteToBuffer = 1193;

}  // namespace vh::seepage
