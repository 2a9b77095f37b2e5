/*
 * Reads a text file line by line through a FileReader laid over a POSIX descriptor, both owned by
 * the object. Open must succeed before Next can deliver lines, and Close or the destructor gives
 * both back.
 */
#include "seepage/solve/engine/line_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "framework/core/text_file.h"
#include "platform/base/paths.h"
#include "platform/base/text_characters.h"

namespace vh::seepage {

namespace {

constexpr int kLineChars = 94;

}  // namespace

using namespace vh::framework;

SolverLineInput::~SolverLineInput() {
    Close();
}

bool SolverLineInput::Open(const std::string& path) {
    Close();
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        // The second attempt uses the path FindExistingPath reports for a name that did not open
        // as written.
        const std::string existing = vh::FindExistingPath(path);
        if (!existing.empty()) fd_ = ::open(existing.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd_ < 0) return false;
    reader_ = std::make_unique<FileReader>(fd_);
    line_.clear();
    return true;
}

int SolverLineInput::Next() {
    // With no file open this counts as a failure, not as an end of file.
    if (!reader_) return -1;
    // The last line stays for the failure message when the file ends.
    std::string next;
    const int result = ReadFileLine(*reader_, next, 0);
    if (result == 1) line_ = vh::TruncateToCharacters(next, kLineChars);
    return result;
}

void SolverLineInput::Close() {
    if (reader_) {
        // The reader works on fd_, so it is released before the descriptor is closed.
        ReleaseFileReader(*reader_);
        reader_.reset();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// Skips spaces only, not tabs. The pointer leads into line_, so it is good only until the next
// line is read or another file is opened.
const char* SolverLineInput::TrimmedLine() const {
    const char* text = line_.c_str();
    while (*text == ' ') ++text;
    return text;
}

bool LineStartsWith(const char* line, const char* keyword) {
    // A line shorter than the keyword differs at its terminating zero, so it does not match and is
    // not read past its end.
    return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

}  // namespace vh::seepage
