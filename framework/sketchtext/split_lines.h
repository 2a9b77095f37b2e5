#pragma once
// Cutting a text into its lines. A break is CR LF, LF CR, a lone CR or a lone LF; a break at the very end
// adds no empty line, and an empty text is one (empty) line.
#include <string>
#include <string_view>
#include <vector>

namespace vh::framework {

// Leaves the lines in the same buffer, each break replaced by one NUL; returns the number of lines.
int SplitLinesInPlace(std::string& text);

// The lines of a text.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace vh::framework
