#pragma once
// Lengths of texts as the files count them: one character of the file's code page is one character of the
// UTF-8 text in memory, however many bytes it takes there. Every reader and writer cuts and pads its fixed
// widths with these, so a cut never splits a character and a width is the same on disk and in memory.
#include <string>
#include <string_view>

namespace vh {

// The number of characters: bytes that do not continue a UTF-8 sequence.
int CharacterCount(std::string_view utf8);

// The first maxChars characters of the text (all of it when shorter); nothing for maxChars below 1.
std::string TruncateToCharacters(std::string_view utf8, int maxChars);
// The number of bytes those characters take: a cut made in place.
std::size_t CharacterPrefixBytes(std::string_view utf8, int maxChars);

// The text followed by blanks up to width characters; a longer text is kept whole.
std::string PadToCharacters(std::string_view utf8, int width);

}  // namespace vh
