#include "platform/base/text_characters.h"

namespace vh {

namespace {

bool ContinuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

int CharacterCount(std::string_view utf8) {
    int count = 0;
    for (const char byte : utf8) {
        if (!ContinuesCharacter(byte)) ++count;
    }
    return count;
}

std::size_t CharacterPrefixBytes(std::string_view utf8, int maxChars) {
    // A text of no more bytes than characters asked for is whole.
    if (maxChars > 0 && utf8.size() <= static_cast<std::size_t>(maxChars)) return utf8.size();
    int characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (ContinuesCharacter(utf8[i])) continue;
        if (characters == maxChars || maxChars < 1) return i;
        ++characters;
    }
    return utf8.size();
}

std::string TruncateToCharacters(std::string_view utf8, int maxChars) {
    return std::string(utf8.substr(0, CharacterPrefixBytes(utf8, maxChars)));
}

std::string PadToCharacters(std::string_view utf8, int width) {
    std::string padded(utf8);
    const int count = CharacterCount(utf8);
    if (count < width) padded.append(static_cast<std::size_t>(width - count), ' ');
    return padded;
}

}  // namespace vh
