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
    TextFileProfile profile = profile_ != nullptr ? *profile_ : ActiveTextFileProfile();
    if (readSize_ > 0) profile.readSize = readSize_;
    reader_ = std::make_unique<FileReader>(fd_, profile);
    line_.clear();
    return true;
}

int LineInput::Next() {
    if (!reader_) return -1;
    // The last line stays for the failure message when the file ends.
    const int result = ReadFileLine(*reader_, next_, 0);
    if (result == 1) {
        next_.resize(vh::CharacterPrefixBytes(next_, lineChars_));
        line_.swap(next_);
    }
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
