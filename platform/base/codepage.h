#pragma once
// The file code page: text is UTF-8 in memory and code page 437 on disk. Documents for other programs that
// take single-byte text in the Windows ANSI code page (1252) convert through here as well.
#include <cstddef>
#include <string>
#include <string_view>

namespace vh {

// UTF-8 to code page 437; a character with no place in 437 becomes '?'. Malformed UTF-8 bytes become '?'.
std::string Utf8ToOem(std::string_view utf8);

// Code page 437 to UTF-8; every byte has a character.
std::string OemToUtf8(std::string_view oem);

// The same conversions appending to out, for callers that reuse one buffer. AppendUtf8AsOem returns how
// many characters became '?' for want of a place in 437.
std::size_t AppendUtf8AsOem(std::string& out, std::string_view utf8);
void AppendOemAsUtf8(std::string& out, std::string_view oem);

// UTF-8 to code page 1252; a character with no place in 1252, or a malformed byte, becomes '?'.
std::string Utf8ToAnsi(std::string_view utf8);

// Code page 1252 to UTF-8; the five bytes 1252 leaves without a character keep their own code.
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace vh
