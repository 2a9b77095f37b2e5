/*
 * Reads a data file line by line into a string the caller owns, cutting long lines, and trims
 * spaces off text.
 */
#include "framework/core/data_file_input.h"

#include "framework/core/text_file.h"
#include "platform/base/text_characters.h"

namespace vh::framework {

int DataFileInput::Next() {
    // Reading into next_ leaves line_ untouched at the end of the file or on a failure, so the
    // last line can still be shown.
    const int result = ReadFileLine(reader_, next_, 0);
    if (result != 1) return result;
    if (next_.size() > static_cast<std::size_t>(maxChars_))
        next_ = vh::TruncateToCharacters(next_, maxChars_);
    line_.swap(next_);
    return 1;
}

bool DataFileInput::LastLineEnded() const {
    return vh::framework::LastLineEnded(reader_);
}

// Only ' ' counts as a blank, so a tab stays; the result points into the caller's text.
std::string_view TrimLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view TrimBlanks(std::string_view text) {
    text = TrimLeadingBlanks(text);
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

}  // namespace vh::framework
