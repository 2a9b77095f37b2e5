#include "platform/ipc/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vh {

namespace {

constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Whether some live process holds a kernel lock on the file open as fd.
bool IsLockedByAnother(int fd) {
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

// The state of a lock file that this process cannot open: a file of the user's own that has been made
// unreadable holds no run's lock that could be seen, another user's may.
RunLockState StateOfUnopenable(const struct stat& info) {
    return info.st_uid == ::geteuid() ? RunLockState::Stale : RunLockState::Held;
}

}  // namespace

RunLockResult RunLock::Take(const std::string& path) {
    Release();
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0666);
        if (fd < 0) {
            // Something in the lock's place that cannot be opened for the run: a link (never followed), or a
            // file that may still be another user's live lock.
            const int error = errno;
            if (error != ELOOP && error != EACCES && error != EPERM && error != ENXIO)
                return RunLockResult::Failed;
            const RunLockState state = CheckRunLockFile(path);
            // Nothing in the place: the folder itself refuses a new file.
            if (state == RunLockState::Absent) return RunLockResult::Failed;
            if (state == RunLockState::Held) return RunLockResult::HeldByAnother;
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) return RunLockResult::Failed;
            continue;
        }
        struct stat opened, named;
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) return RunLockResult::Failed;
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? RunLockResult::HeldByAnother : RunLockResult::Failed;
        }
        // A run that ended between the open and the lock has removed the file this descriptor names; the
        // lock then guards nothing, and the name is tried again.
        if (::lstat(path.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
            named.st_ino != opened.st_ino) {
            ::close(fd);
            continue;
        }
        // What a leftover held goes: the lock file is empty, as the other programs know it.
        if (::ftruncate(fd, 0) != 0) {
            ::close(fd);
            return RunLockResult::Failed;
        }
        path_ = path;
        fd_.store(fd);
        return RunLockResult::Created;
    }
    return RunLockResult::HeldByAnother;  // taken by another run each time it was freed
}

void RunLock::Release() {
    const int fd = fd_.exchange(-1);
    if (fd < 0) return;
    // Removed while still locked, so no other run can take the name in between and lose its file to us.
    ::unlink(path_.c_str());
    ::close(fd);
}

bool RemoveRunLockFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

RunLockState CheckRunLockFile(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? RunLockState::Absent : RunLockState::Held;
    if (!S_ISREG(info.st_mode)) return RunLockState::Stale;  // a link or a folder is no run's lock
    const int fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) return errno == ENOENT ? RunLockState::Absent : StateOfUnopenable(info);
    const bool held = IsLockedByAnother(fd);
    ::close(fd);
    return held ? RunLockState::Held : RunLockState::Stale;
}

}  // namespace vh
