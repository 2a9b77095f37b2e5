#pragma once
// One text file the solver writes (result, initial-state or convergence file), line by line through the
// suite's line writer, with the messages of that kind of file for its failures.
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/text_file.h"

class SolverTextOutput {
  public:
    // cannotOpenId: the file cannot be created or reopened; cannotCloseId: it cannot be closed.
    SolverTextOutput(int cannotOpenId, int cannotCloseId)
        : cannotOpenId_(cannotOpenId), cannotCloseId_(cannotCloseId) {}
    ~SolverTextOutput();
    SolverTextOutput(const SolverTextOutput&) = delete;
    SolverTextOutput& operator=(const SolverTextOutput&) = delete;

    // Creates the file, replacing an old one. False after the open message.
    bool Create(const std::string& path);
    // Reopens an existing file to add lines at its end. False after the open message.
    bool Append(const std::string& path);
    // False after "Cannot write to buffer." (the line writer has shown its own message); the file is then
    // flushed and closed, with the close message when that fails too.
    bool Line(std::string_view text);
    // Flushes and closes. False after the close message.
    bool Finish();

  private:
    bool Open(const std::string& path, int flags);
    bool FlushAndClose();
    int cannotOpenId_;
    int cannotCloseId_;
    int fd_ = -1;
    std::unique_ptr<FileWriter> writer_;
};

// Message ids shared by the solver's output files.
constexpr int kMsgCannotWriteToBuffer = 1193;
