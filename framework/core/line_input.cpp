#include "framework/core/line_input.h"

#include <cstring>

#include "platform/base/message_box.h"
#include "platform/base/text_characters.h"

namespace vh::framework {

LineInput::~LineInput() {
    Close();
}

bool LineInput::Open(const std::string& path) {
    Close();
    // A FIFO, a device or a folder in the place of a file would hold the reader for ever or feed it
    // without end.
    // The readers look for files that may not be there; the caption of a later message keeps its own code.
    const int error = vh::LastSystemError();
    fd_ = vh::OpenRegularFileForReading(path, vh::ReadRules{false, kLargestLineFileBytes}, &refusal_);
    vh::SetLastSystemError(error);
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
    vh::CloseFile(fd_);
    fd_ = -1;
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
