#include "platform/base/file_fingerprint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace vh {

namespace {

// A quick 64-bit hash over 8-byte words: not for adversaries, but every changed byte moves it.
class ContentHash {
  public:
    void Add(const unsigned char* bytes, std::size_t count) {
        std::size_t i = 0;
        for (; i + 8 <= count; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes + i, count - i);
        Mix(tail ^ (static_cast<std::uint64_t>(count - i) << 56));
        total_ += count;
    }

    std::uint64_t Value() const {
        std::uint64_t h = state_ ^ total_;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return h;
    }

  private:
    void Mix(std::uint64_t word) {
        state_ ^= word * 0x9E3779B97F4A7C15ull;
        state_ = ((state_ << 31) | (state_ >> 33)) * 0xC2B2AE3D27D4EB4Full + 0x165667B19E3779F9ull;
    }

    std::uint64_t state_ = 0x27D4EB2F165667C5ull;
    std::uint64_t total_ = 0;
};

}  // namespace

FileFingerprint TakeFileFingerprint(const std::string& path) {
    FileFingerprint print;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return print;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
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

bool SameFileFingerprint(const FileFingerprint& a, const FileFingerprint& b) {
    return a.valid && b.valid && a.size == b.size && a.modifiedSeconds == b.modifiedSeconds &&
           a.modifiedNanoseconds == b.modifiedNanoseconds && a.contentHash == b.contentHash;
}

}  // namespace vh
