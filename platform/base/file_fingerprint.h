#pragma once
// What identifies the contents of a file at one moment: its size, its modification time and a hash of its
// bytes. A program that keeps what it read from a file compares fingerprints to know whether the file still
// holds what was read.
#include <cstdint>
#include <string>

namespace vh {

struct FileFingerprint {
    bool valid = false;  // false when the file could not be read
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t contentHash = 0;
};

// Reads the whole file. Not valid when it cannot be opened or read, or is no regular file.
FileFingerprint TakeFileFingerprint(const std::string& path);

// The size and modification time alone, the file not read (contentHash 0). Not valid when it cannot be
// examined or is no regular file.
FileFingerprint TakeFileStamp(const std::string& path);

// True when both are valid and agree in size, modification time and content hash.
bool SameFileFingerprint(const FileFingerprint& a, const FileFingerprint& b);

}  // namespace vh
