#include "platform/base/file_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <utility>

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

// Whether `rest` (a name after "<target>.") is "<pid>-<n>-<8 hex digits>.tmp", the pattern of
// UniqueSuffix; gives the pid.
bool IsTemporaryOfTarget(std::string_view rest, long& pid) {
    const auto digits = [&](std::size_t& at, bool hex) {
        const std::size_t start = at;
        while (at < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[at])) ||
                                    (hex && rest[at] >= 'a' && rest[at] <= 'f'))) {
            ++at;
        }
        return at - start;
    };
    std::size_t at = 0;
    const std::size_t pidDigits = digits(at, false);
    if (pidDigits == 0 || pidDigits > 9 || at >= rest.size() || rest[at++] != '-') return false;
    pid = std::strtol(std::string(rest.substr(0, pidDigits)).c_str(), nullptr, 10);
    if (digits(at, false) == 0 || at >= rest.size() || rest[at++] != '-') return false;
    if (digits(at, true) != 8) return false;
    return rest.substr(at) == ".tmp";
}

// A save killed before its rename leaves its temporary file; the next save of the target removes the ones
// whose process has ended. Only the user's own regular files of exactly that pattern are touched.
void RemoveStaleTemporaries(const std::string& target) {
    std::string folder(FolderPart(target));
    const std::string prefix = std::string(FileNamePart(target)) + ".";
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        long pid = 0;
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix ||
            !IsTemporaryOfTarget(name.substr(prefix.size()), pid)) {
            continue;
        }
        if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const std::string path = folder + std::string(name);
        struct stat info;
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

constexpr int kMostLinksFollowed = 40;  // as the kernel follows them

// Follows the symbolic links from `path` while each is the user's own. The path reached, which is no link
// (or does not exist); empty with errno set at a link of another user (EACCES) or after too many (ELOOP).
std::string FollowOwnLinks(const std::string& path) {
    std::string current = path;
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        struct stat link;
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return current;
        if (link.st_uid != ::geteuid()) {
            errno = EACCES;
            return {};
        }
        std::string target(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            errno = ELOOP;
            return {};
        }
        target.resize(static_cast<std::size_t>(length));
        current = target.front() == '/' ? target : std::string(FolderPart(current)) + target;
    }
    errno = ELOOP;
    return {};
}

// The file a save replaces: the target itself, or the file its symbolic link names when the user owns
// it and every link on the way. Empty with errno set when the target is a link that may not be followed.
std::string FileToReplace(const std::string& target) {
    struct stat link;
    if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return target;
    const std::string reached = FollowOwnLinks(target);
    if (reached.empty()) return {};
    char* resolved = ::realpath(reached.c_str(), nullptr);
    struct stat named;
    const bool owned =
        resolved && ::stat(resolved, &named) == 0 && S_ISREG(named.st_mode) && named.st_uid == ::geteuid();
    std::string file = owned ? std::string(resolved) : std::string();
    std::free(resolved);
    if (!owned) errno = EACCES;
    return file;
}

int Refused(ReadRefusal why, int error, ReadRefusal* refusal) {
    if (refusal) *refusal = why;
    SetLastSystemError(error);
    return -1;
}

// Opens without waiting: a FIFO without a writer would otherwise hold the open for ever.
int OpenWithoutWaiting(const std::string& path, const ReadRules& rules, ReadRefusal& why) {
    std::string name = path;
    if (rules.ownLinksOnly) {
        name = FollowOwnLinks(path);
        if (name.empty()) {
            why = errno == EACCES ? ReadRefusal::ForeignLink : ReadRefusal::CannotOpen;
            return -1;
        }
    }
    // The links were checked above; one put in place since is not followed.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (rules.ownLinksOnly ? O_NOFOLLOW : 0);
    const int fd = ::open(name.c_str(), flags);
    why = fd >= 0 ? ReadRefusal::None : ReadRefusal::CannotOpen;
    return fd;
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

int OpenRegularFileForReading(const std::string& path, const ReadRules& rules, ReadRefusal* refusal) {
    ReadRefusal why = ReadRefusal::None;
    int fd = OpenWithoutWaiting(path, rules, why);
    if (fd < 0 && why == ReadRefusal::CannotOpen && errno == ENOENT) {
        const std::string found = FindExistingPath(path);
        if (!found.empty()) fd = OpenWithoutWaiting(found, rules, why);
    }
    if (fd < 0) return Refused(why, errno, refusal);
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Refused(ReadRefusal::CannotOpen, error, refusal);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refused(ReadRefusal::NotRegularFile, EINVAL, refusal);
    }
    if (rules.maxBytes >= 0 && info.st_size > rules.maxBytes) {
        ::close(fd);
        return Refused(ReadRefusal::TooLarge, EFBIG, refusal);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (refusal) *refusal = ReadRefusal::None;
    return fd;
}

int OpenForWriting(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    return fd >= 0 ? fd : Failed();
}

bool WriteWhole(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            SetLastSystemError(put < 0 ? errno : EIO);
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

void CloseFile(int fd) {
    if (fd >= 0) ::close(fd);
}

ReplacingFile::ReplacingFile(std::string target, bool syncToDisk)
    : target_(std::move(target)), syncToDisk_(syncToDisk) {}

ReplacingFile::~ReplacingFile() {
    Discard();
}

bool ReplacingFile::Open() {
    Discard();
    replaced_ = FileToReplace(target_);
    if (replaced_.empty()) {
        Failed();
        return false;
    }
    RemoveStaleTemporaries(replaced_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = replaced_ + UniqueSuffix();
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
    // An existing target of the user's own keeps its permissions. One another user put in its place (a
    // shared folder) does not hand them on: its mode may be open to everyone, and the new file is the
    // user's, so it takes the umask's.
    struct stat info;
    if (::lstat(replaced_.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
        ::fchmod(fd_, info.st_mode & 07777);
    return true;
}

bool ReplacingFile::Commit() {
    if (fd_ < 0) {
        SetLastSystemError(EBADF);
        return false;
    }
    const bool written = !syncToDisk_ || ::fsync(fd_) == 0;
    const int error = errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!written || !closed) {
        SetLastSystemError(written ? errno : error);
        Discard();
        return false;
    }
    if (::rename(temporary_.c_str(), replaced_.c_str()) != 0) {
        Failed();
        Discard();
        return false;
    }
    temporary_.clear();
    if (syncToDisk_) SyncFolderOf(replaced_);
    return true;
}

void ReplacingFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

KeptFile::KeptFile(KeptFile&& other) noexcept : path_(std::move(other.path_)), kept_(std::move(other.kept_)) {
    other.kept_.clear();
}

KeptFile& KeptFile::operator=(KeptFile&& other) noexcept {
    if (this != &other) {
        Drop();
        path_ = std::move(other.path_);
        kept_ = std::move(other.kept_);
        other.kept_.clear();
    }
    return *this;
}

bool KeptFile::Keep(const std::string& path) {
    Drop();
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string kept = path + UniqueSuffix();
        if (::link(path.c_str(), kept.c_str()) == 0) {
            path_ = path;
            kept_ = std::move(kept);
            return true;
        }
        if (errno != EEXIST) break;
    }
    return false;
}

bool KeptFile::Restore() {
    if (kept_.empty()) return false;
    const bool restored = ::rename(kept_.c_str(), path_.c_str()) == 0;
    if (!restored) ::unlink(kept_.c_str());
    kept_.clear();
    return restored;
}

void KeptFile::Drop() {
    if (!kept_.empty()) ::unlink(kept_.c_str());
    kept_.clear();
}

}  // namespace vh
