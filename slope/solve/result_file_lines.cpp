/*
 * Appends lines to an existing file through a buffered writer over a descriptor that this class
 * owns. The constructor opens both, Heading and Row feed the writer, and Close must come last,
 * since only it reports whether the buffered text was written. A negative fd_ means that nothing
 * is open.
 */
#include "slope/solve/result_file_lines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "framework/core/write_failure.h"
#include "platform/base/message_box.h"

namespace vh::slope {

ResultFileLines::ResultFileLines(const std::string& path, const ResultFileMessages& ids,
                                 SlopeMessageSink& messages, const std::string& shownPath)
    : ids_(ids), shownPath_(shownPath.empty() ? path : shownPath), messages_(messages) {
    // The run created the file empty; what is written now goes to its end.
    do {
        // Without O_CREAT a missing file is an open failure; an open interrupted by a signal is
        // tried again.
        fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        vh::SetLastSystemError(errno);
        Tell(ids_.open);
        return;
    }
    writer_ = std::make_unique<vh::framework::FileWriter>(fd_, vh::framework::kSlopeSolveTextFiles);
}

ResultFileLines::~ResultFileLines() {
    if (fd_ < 0) return;
    // A writer abandoned after a failure: its buffer is dropped with the file.
    writer_.reset();
    ::close(fd_);
}

bool ResultFileLines::Heading(std::string_view line) {
    // There is no writer after a failed open or after Close, and the line then fails.
    return writer_ && vh::framework::WriteFileLine(*writer_, line) > 0;
}

void ResultFileLines::Tell(int id) {
    messages_.ShowMessage(id, vh::framework::WriteFailureDetail(shownPath_));
}

bool ResultFileLines::Row(std::string_view line) {
    if (Heading(line)) return true;
    Tell(ids_.write);
    return false;
}

bool ResultFileLines::Close() {
    if (fd_ < 0) return false;
    const bool flushed = vh::framework::ReleaseFileWriter(*writer_) > 0;
    writer_.reset();
    const int fd = fd_;
    // Cleared before either close below, so the destructor cannot close the same descriptor again.
    fd_ = -1;
    if (!flushed) {
        ::close(fd);
        Tell(ids_.write);
        return false;
    }
    // A close can report a write error that came late, so its result counts too.
    if (::close(fd) != 0) {
        vh::SetLastSystemError(errno);
        Tell(ids_.close);
        return false;
    }
    return true;
}

}  // namespace vh::slope
