/*
 * Feeds a text file to its caller line by line, from a descriptor this object owns and the shared
 * line reader built on it. Open comes first, since Next answers -1 while there is no reader, and
 * opening again drops the earlier file.
 */
#include "slope/solve/data_line_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/base/paths.h"
#include "platform/base/text_characters.h"

namespace vh::slope {

namespace {

constexpr int kLineChars = 124;

}  // namespace

DataLineInput::~DataLineInput() {
    Close();
}

bool DataLineInput::Open(const std::string& path) {
    Close();
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        // The path is tried as given first; the lookup runs only after that fails.
        const std::string existing = vh::FindExistingPath(path);
        if (!existing.empty()) fd_ = ::open(existing.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd_ < 0) return false;
    reader_ = std::make_unique<vh::framework::FileReader>(fd_, vh::framework::kSlopeSolveTextFiles);
    line_.clear();
    return true;
}

int DataLineInput::Next() {
    if (!reader_) return -1;
    std::string next;
    const int result = vh::framework::ReadFileLine(*reader_, next, 0);
    // At end of file or on a failure the previous line stays in place.
    if (result == 1) line_ = vh::TruncateToCharacters(next, kLineChars);
    return result;
}

void DataLineInput::Close() {
    // The reader goes before the descriptor it reads from.
    if (reader_) {
        vh::framework::ReleaseFileReader(*reader_);
        reader_.reset();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

const char* DataLineInput::TrimmedLine() const {
    const char* text = line_.c_str();
    while (*text == ' ') ++text;
    return text;
}

bool StartsWithKeyword(const char* line, const char* keyword) {
    return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

}  // namespace vh::slope
