/*
 * Edits short texts in place, as zero-terminated buffers or std::string; the blank these helpers
 * write or trim is the space character alone, so tabs stay.
 */
#include "framework/core/text_helpers.h"

#include <cstring>

namespace vh::framework {

// The target must have room for the source and its zero, and the two must not overlap.
char* CopyString(char* target, const char* source) {
    return std::strcpy(target, source);
}

void ClearToBlanks(char* buffer, int length) {
    if (buffer == nullptr || length < 1) return;
    std::memset(buffer, ' ', static_cast<std::size_t>(length));
    buffer[0] = '\0';
    // With length 1 both zeros fall on the same byte.
    buffer[length - 1] = '\0';
}

int CharInSet(const char* text, char c) {
    // strchr would find the terminating zero, so a zero character is turned away first.
    if (text == nullptr || c == '\0') return 0;
    return std::strchr(text, c) != nullptr ? 1 : 0;
}

void TrimTrailingBlanks(char* text) {
    std::size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == ' ') --length;
    text[length] = '\0';
}

void TrimLeadingBlanks(char* text) {
    std::size_t start = 0;
    while (text[start] == ' ') ++start;
    if (text[start] == '\0') return;
    // The ranges overlap, hence memmove; the + 1 carries the terminating zero along.
    std::memmove(text, text + start, std::strlen(text + start) + 1);
}

void TrimTrailingBlanks(std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    text.resize(last == std::string::npos ? 0 : last + 1);
}

void TrimLeadingBlanks(std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first != std::string::npos) text.erase(0, first);
}

}  // namespace vh::framework
