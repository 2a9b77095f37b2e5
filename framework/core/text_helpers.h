#pragma once
// Small text helpers of the dialogs and file readers.
#include <string>

namespace vh::framework {

// Copies a zero-terminated text; returns target.
char* CopyString(char* target, const char* source);

// Fills length bytes with blanks and puts a zero in the first and the last: an empty text in a
// blank-filled buffer. Nothing happens for a length below 1.
void ClearToBlanks(char* buffer, int length);

// 1 when the character occurs in the text (the terminating zero does not count), else 0.
int CharInSet(const char* text, char c);

// Remove trailing or leading spaces in place. A text of spaces only keeps its leading spaces.
void TrimTrailingBlanks(char* text);
void TrimLeadingBlanks(char* text);
void TrimTrailingBlanks(std::string& text);
void TrimLeadingBlanks(std::string& text);

}  // namespace vh::framework
