#pragma once
// What the display's readers of the seepage data file share about its lines.

namespace vh::seepage {

// The longest line of the seepage data file that the readers take in whole.
inline constexpr int kDataLineChars = 95;

inline const char* SkipBlanks(const char* line) {
    while (*line == ' ' || *line == '\t') ++line;
    return line;
}

}  // namespace vh::seepage
