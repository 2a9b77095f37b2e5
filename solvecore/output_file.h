#pragma once
// One text file a solver writes (result, initial-state or convergence file), line by line through the
// suite's line writer, with the messages of that kind of file for its failures. The messages go through
// the run's channel, so they reach the interface from the calculation thread as well.
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/text_file.h"
#include "linalg/run_channel.h"
#include "platform/base/file_save.h"

namespace vh::solvecore {

class OutputFile {
  public:
    // cannotOpenId: the file cannot be created or reopened; cannotCloseId: it cannot be closed;
    // cannotWriteId: a line or the last buffer cannot be written ("Cannot write to buffer."). The messages
    // are shown through `channel`, which outlives the file, and name the file and the system's cause.
    OutputFile(vh::linalg::RunChannel& channel, int cannotOpenId, int cannotCloseId, int cannotWriteId)
        : channel_(channel),
          cannotOpenId_(cannotOpenId),
          cannotCloseId_(cannotCloseId),
          cannotWriteId_(cannotWriteId) {}
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts a new file that replaces an old one when Finish succeeds: a file that fails half-way never
    // appears, and a link in its place is not written through. False after the open message.
    bool Create(const std::string& path);
    // Reopens an existing file to add lines at its end; a symbolic link is refused. False after the open
    // message.
    bool Append(const std::string& path);
    // False after the write message (the line writer has shown its own message); the file is then
    // closed, a created file is discarded and an appended one cut back to where it ended.
    bool Line(std::string_view text);
    // Flushes and closes (a created file takes its place now). False after the close message.
    bool Finish();
    // For a created file that must appear together with others: flushes it and hands it over still under
    // its temporary name, for the caller to commit once every one of them is complete. Null after the
    // write message.
    std::unique_ptr<vh::ReplacingFile> FinishHeld();
    const std::string& Path() const { return path_; }

  private:
    // Flushes and closes; complete: a created file replaces its target, otherwise it is discarded.
    bool Close(bool complete);
    vh::linalg::RunChannel& channel_;
    int cannotOpenId_;
    int cannotCloseId_;
    int cannotWriteId_;
    std::string path_;  // named in every message, with the system's cause
    int fd_ = -1;
    off_t appendedFrom_ = -1;                     // the size of an appended file when it was opened
    std::unique_ptr<vh::ReplacingFile> created_;  // set for a created file until it is closed
    std::unique_ptr<vh::framework::FileWriter> writer_;
};

}  // namespace vh::solvecore
