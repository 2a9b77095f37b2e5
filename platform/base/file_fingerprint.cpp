#include "platform/base/file_fingerprint.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/base/content_hash.h"
#include "platform/base/file_save.h"
#include "platform/base/message_box.h"

namespace vh {

FileFingerprint TakeFileFingerprint(const std::string& path) {
    FileFingerprint print;
    // Through the readers' own open: a FIFO put in the file's place would otherwise hold the program at
    // the open, before the file's kind could be looked at.
    const int error = LastSystemError();
    const int fd = OpenRegularFileForReading(path, ReadRules{});
    SetLastSystemError(error);
    if (fd < 0) return print;
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return print;
    }
    ContentHash hash;
    // Sized to the file (at most 1 MiB): a data file is opened again and again while a user works, and a
    // fixed megabyte cleared on every call costs more than reading a small file.
    const auto fileSize = static_cast<std::uint64_t>(info.st_size > 0 ? info.st_size : 0);
    std::vector<unsigned char> buffer(
        static_cast<std::size_t>(std::min<std::uint64_t>(fileSize + 1, 1 << 20)));
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return print;
        }
        if (got == 0) break;
        hash.Add(buffer.data(), static_cast<std::size_t>(got));
        total += static_cast<std::uint64_t>(got);
    }
    ::close(fd);
    print.valid = true;
    print.size = total;
    print.modifiedSeconds = info.st_mtim.tv_sec;
    print.modifiedNanoseconds = info.st_mtim.tv_nsec;
    print.contentHash = hash.Value();
    return print;
}

FileFingerprint TakeFileStamp(const std::string& path) {
    FileFingerprint stamp;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return stamp;
    stamp.valid = true;
    stamp.size = static_cast<std::uint64_t>(info.st_size > 0 ? info.st_size : 0);
    stamp.modifiedSeconds = info.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = info.st_mtim.tv_nsec;
    return stamp;
}

bool SameFileFingerprint(const FileFingerprint& a, const FileFingerprint& b) {
    return a.valid && b.valid && a.size == b.size && a.modifiedSeconds == b.modifiedSeconds &&
           a.modifiedNanoseconds == b.modifiedNanoseconds && a.contentHash == b.contentHash;
}

}  // namespace vh
