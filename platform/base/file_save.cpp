#include "platform/base/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"

namespace vh {
namespace {

int Failed() {
    SetLastSystemError(errno);
    return -1;
}

std::string UniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    return Format(".%d-%u-%08x.tmp", static_cast<int>(::getpid()), counter.fetch_add(1),
                  static_cast<unsigned>(random()));
}

// Makes a completed rename durable.
void SyncFolderOf(const std::string& path) {
    std::string folder(FolderPart(path));
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

int OpenForReading(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) return fd >= 0 ? fd : Failed();
    const std::string found = FindExistingPath(path);
    if (found.empty()) return Failed();
    fd = ::open(found.c_str(), O_RDONLY | O_CLOEXEC);
    return fd >= 0 ? fd : Failed();
}

int OpenForWriting(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd >= 0 ? fd : Failed();
}

void CloseFile(int fd) {
    if (fd >= 0) ::close(fd);
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() {
    Discard();
}

bool ReplacingFile::Open() {
    Discard();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = target_ + UniqueSuffix();
        // O_EXCL: never follows a link planted under the temporary name.
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) break;
        if (errno != EEXIST) break;
    }
    if (fd_ < 0) {
        temporary_.clear();
        Failed();
        return false;
    }
    // An existing target keeps its permissions.
    struct stat info;
    if (::stat(target_.c_str(), &info) == 0) ::fchmod(fd_, info.st_mode & 07777);
    return true;
}

bool ReplacingFile::Commit() {
    if (fd_ < 0) {
        SetLastSystemError(EBADF);
        return false;
    }
    const bool written = ::fsync(fd_) == 0;
    const int error = errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!written || !closed) {
        SetLastSystemError(written ? errno : error);
        Discard();
        return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Failed();
        Discard();
        return false;
    }
    temporary_.clear();
    SyncFolderOf(target_);
    return true;
}

void ReplacingFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace vh
