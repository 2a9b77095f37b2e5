#include "framework/core/line_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/base/paths.h"
#include "platform/base/text_characters.h"

namespace vh::framework {

LineInput::~LineInput() {
    Close();
}

bool LineInput::Open(const std::string& path) {
    Close();
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        const std::string existing = vh::FindExistingPath(path);
        if (!existing.empty()) fd_ = ::open(existing.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd_ < 0) return false;
    reader_ = profile_ != nullptr ? std::make_unique<FileReader>(fd_, *profile_)
                                  : std::make_unique<FileReader>(fd_);
    line_.clear();
    return true;
}

int LineInput::Next() {
    if (!reader_) return -1;
    // The last line stays for the failure message when the file ends.
    std::string next;
    const int result = ReadFileLine(*reader_, next, 0);
    if (result == 1) line_ = vh::TruncateToCharacters(next, lineChars_);
    return result;
}

void LineInput::Close() {
    if (reader_) {
        ReleaseFileReader(*reader_);
        reader_.reset();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

const char* LineInput::TrimmedLine() const {
    const char* text = line_.c_str();
    while (*text == ' ') ++text;
    return text;
}

bool LineStartsWith(const char* line, const char* keyword) {
    return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

}  // namespace vh::framework
