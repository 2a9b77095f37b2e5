/*
 * Writes a text output file line by line through a writer over a POSIX descriptor and reports
 * failures by message id. Create or Append opens the file, Line fills it and Finish ends it; a
 * negative fd_ means that no file is open.
 */
#include "seepage/solve/run/solver_text_output.h"

#include <fcntl.h>
#include <unistd.h>

#include "seepage/solve/engine/engine_reporting.h"

SolverTextOutput::~SolverTextOutput() {
    if (fd_ < 0) return;
    // The writer works on the descriptor, so it has to go before the descriptor is closed.
    writer_.reset();
    ::close(fd_);
}

bool SolverTextOutput::Open(const std::string& path, int flags) {
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        ReportSeepageMessage(cannotOpenId_);
        return false;
    }
    writer_ = std::make_unique<FileWriter>(fd_);
    return true;
}

bool SolverTextOutput::Create(const std::string& path) {
    return Open(path, O_WRONLY | O_CREAT | O_TRUNC);
}

bool SolverTextOutput::Append(const std::string& path) {
    // Without O_CREAT a missing file is not made: the open fails and is reported.
    return Open(path, O_WRONLY | O_APPEND);
}

bool SolverTextOutput::Line(std::string_view text) {
    if (fd_ < 0) return false;
    if (WriteFileLine(*writer_, text) == 1) return true;
    ReportSeepageMessage(kMsgCannotWriteToBuffer);
    // This leaves fd_ at -1, so later calls of Line and Finish return false without another
    // message.
    FlushAndClose();
    return false;
}

bool SolverTextOutput::FlushAndClose() {
    const bool flushed = ReleaseFileWriter(*writer_) == 1;
    writer_.reset();
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!closed) ReportSeepageMessage(cannotCloseId_);
    return flushed && closed;
}

bool SolverTextOutput::Finish() {
    if (fd_ < 0) return false;
    // The last buffered lines are written here: a failure is a line that could not be written.
    const bool flushed = ReleaseFileWriter(*writer_) == 1;
    if (!flushed) ReportSeepageMessage(kMsgCannotWriteToBuffer);
    return FlushAndClose() && flushed;
}
