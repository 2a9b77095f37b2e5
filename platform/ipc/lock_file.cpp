#include "platform/ipc/lock_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/base/format.h"

namespace vh {

unsigned long long ProcessStartTime(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return 0;
    // The command name in parentheses may hold blanks; the fields after it are plain numbers.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // After the name: state is field 3, the start time field 22.
    for (int i = 3; i < 22; ++i) fields >> field;
    unsigned long long start = 0;
    fields >> start;
    return fields ? start : 0;
}

RunLockResult CreateRunLockFile(const std::string& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const int pid = static_cast<int>(getpid());
            const std::string text = Format("%d %llu\r\n", pid, ProcessStartTime(pid));
            const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (close(fd) == 0 && written) return RunLockResult::Created;
            unlink(path.c_str());
            return RunLockResult::Failed;
        }
        if (errno != EEXIST) return RunLockResult::Failed;
        if (CheckRunLockFile(path) == RunLockState::Held) return RunLockResult::HeldByAnother;
        if (unlink(path.c_str()) != 0 && errno != ENOENT) return RunLockResult::Failed;
    }
    return RunLockResult::HeldByAnother;  // taken by another run each time it was freed
}

bool RemoveRunLockFile(const std::string& path) {
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

RunLockState CheckRunLockFile(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? RunLockState::Absent : RunLockState::Held;
    if (!S_ISREG(st.st_mode)) return RunLockState::Stale;  // a link or a folder is no run's lock
    std::ifstream in(path);
    long long pid = 0;
    unsigned long long start = 0;
    // Not readable yet, or no id in it: the run may be writing it this moment.
    if (!(in >> pid) || pid <= 0 || pid > 0x7FFFFFFF) return RunLockState::Held;
    const bool hasStart = static_cast<bool>(in >> start) && start != 0;
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return RunLockState::Stale;
    if (hasStart) {
        const unsigned long long now = ProcessStartTime(static_cast<int>(pid));
        if (now != 0 && now != start) return RunLockState::Stale;  // the id went to a later process
    }
    return RunLockState::Held;
}

}  // namespace vh
