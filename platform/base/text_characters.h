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

// The text as a message may show it, on a screen or a terminal: a control character other than the line
// end and the tab (an escape a terminal would obey among them), and a byte that is no part of a UTF-8
// character, each becomes '?', as a character the code page has no place for does. A text read from a
// damaged file reaches the user so.
std::string PrintableText(std::string_view utf8);

}  // namespace vh
