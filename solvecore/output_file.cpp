#include "solvecore/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "framework/core/write_failure.h"
#include "platform/base/message_box.h"

using namespace vh::framework;

namespace vh::solvecore {

namespace {

constexpr int kCreatedFileBlock = 256 << 10;

// Whether a file written beside the target could take its place: not where a folder stands, nor over a
// file that is protected from writing. Known before the first line, so it is told as a file that cannot
// be opened, not as one that cannot be closed.
bool TargetCanBeReplaced(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return false;
    }
    return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace

OutputFile::~OutputFile() {
    writer_.reset();
    if (created_) {
        created_->Discard();
    } else if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool OutputFile::Create(const std::string& path) {
    // A run writes its files again on the next run: the rename keeps them whole, the disk wait is spared.
    if (!TargetCanBeReplaced(path)) {
        vh::SetLastSystemError(errno);
        channel_.ShowMessage(cannotOpenId_, WriteFailureDetail(path));
        return false;
    }
    path_ = path;
    created_ = std::make_unique<vh::ReplacingFile>(path, false);
    if (!created_->Open()) {
        created_.reset();
        channel_.ShowMessage(cannotOpenId_, WriteFailureDetail(path));
        return false;
    }
    fd_ = created_->fd();
    // A created file appears only whole, so the size of its writes shows nowhere but in the time taken:
    // writes of a thousand bytes cost a system call each, and the file system clears the rest of every
    // page such a write begins.
    TextFileProfile profile = ActiveTextFileProfile();
    profile.blockSize = profile.flushThreshold = kCreatedFileBlock;
    writer_ = std::make_unique<FileWriter>(fd_, profile);
    return true;
}

bool OutputFile::Append(const std::string& path) {
    path_ = path;
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
        vh::SetLastSystemError(errno);
        channel_.ShowMessage(cannotOpenId_, WriteFailureDetail(path));
        return false;
    }
    appendedFrom_ = ::lseek(fd_, 0, SEEK_END);
    writer_ = std::make_unique<FileWriter>(fd_);
    return true;
}

bool OutputFile::Line(std::string_view text) {
    if (fd_ < 0) return false;
    if (WriteFileLine(*writer_, text) == 1) return true;
    channel_.ShowMessage(cannotWriteId_, WriteFailureDetail(path_));
    Close(false);
    return false;
}

bool OutputFile::Close(bool complete) {
    // What is still buffered of a file that is discarded or cut back need not reach the disk.
    const bool flushed = complete && ReleaseFileWriter(*writer_) == 1;
    writer_.reset();
    bool closed = true;
    if (created_) {
        // A created file takes its place only whole; otherwise nothing of it remains.
        if (complete && flushed) {
            closed = created_->Commit();
        } else {
            created_->Discard();
        }
        created_.reset();
    } else {
        // Lines are added whole or not at all: a disk that filled up part-way leaves no piece of a line,
        // which a reader would take for a row.
        if (!(complete && flushed) && appendedFrom_ >= 0) (void)!::ftruncate(fd_, appendedFrom_);
        closed = ::close(fd_) == 0;
    }
    fd_ = -1;
    appendedFrom_ = -1;
    if (!closed) channel_.ShowMessage(cannotCloseId_, WriteFailureDetail(path_));
    return flushed && closed;
}

bool OutputFile::Finish() {
    if (fd_ < 0) return false;
    // The last buffered lines are written here: a failure is a line that could not be written.
    const bool flushed = ReleaseFileWriter(*writer_) == 1;
    if (!flushed) channel_.ShowMessage(cannotWriteId_, WriteFailureDetail(path_));
    return Close(flushed) && flushed;
}

std::unique_ptr<vh::ReplacingFile> OutputFile::FinishHeld() {
    if (fd_ < 0 || !created_) return nullptr;
    const bool flushed = ReleaseFileWriter(*writer_) == 1;
    writer_.reset();
    if (!flushed) {
        channel_.ShowMessage(cannotWriteId_, WriteFailureDetail(path_));
        created_->Discard();
        created_.reset();
        fd_ = -1;
        return nullptr;
    }
    fd_ = -1;
    return std::move(created_);
}

}  // namespace vh::solvecore
