/*
 * Counts, cuts and pads UTF-8 text by characters, and makes text fit to show. Counting and cutting
 * look only for bytes that start a character and do not check the encoding; PrintableText does
 * check it, through Utf8CharacterLength.
 */
#include "platform/base/text_characters.h"

namespace vh {

namespace {

bool ContinuesCharacter(char byte) {
    // Continuation bytes have the bit form 10xxxxxx.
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
        // The cut falls where the next character starts: "éa" with maxChars 1 counts the lead byte
        // at 0, skips 1 and returns 2.
        if (characters == maxChars || maxChars < 1) return i;
        ++characters;
    }
    return utf8.size();
}

std::string TruncateToCharacters(std::string_view utf8, int maxChars) {
    return std::string(utf8.substr(0, CharacterPrefixBytes(utf8, maxChars)));
}

namespace {

// The length of the well-formed UTF-8 character that starts the text, 0 when it starts with none.
std::size_t Utf8CharacterLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The text must not be empty.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Lower second bytes after E0 or F0 would be overlong forms; after F4, higher ones would
        // pass U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so a character cut off at the end of the text is not read past.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!ContinuesCharacter(text[i])) return 0;
    }
    return length;
}

}  // namespace

std::string PrintableText(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t length = Utf8CharacterLength(utf8.substr(i));
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // C0 controls, DEL, and the C1 controls U+0080 to U+009F (C2 80 to C2 9F).
        const bool control =
            (length == 1 && (lead < 0x20 || lead == 0x7F) && lead != '\n' && lead != '\t' && lead != '\r') ||
            (length == 2 && lead == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0);
        if (length == 0 || control) {
            shown += '?';
            // A malformed byte is skipped alone, so the good character after it survives; a
            // two-byte control gives a single '?'.
            i += length == 0 ? 1 : length;
            continue;
        }
        shown.append(utf8.substr(i, length));
        i += length;
    }
    return shown;
}

// "é" padded to 3 gets two blanks and takes four bytes.
std::string PadToCharacters(std::string_view utf8, int width) {
    std::string padded(utf8);
    const int count = CharacterCount(utf8);
    if (count < width) padded.append(static_cast<std::size_t>(width - count), ' ');
    return padded;
}

}  // namespace vh
