/*
 * Splits text in two steps: the breaks are first squeezed to NULs within the buffer, then the
 * pieces between the NULs are copied out.
 */
#include "framework/sketchtext/split_lines.h"

namespace vh::framework {

int SplitLinesInPlace(std::string& text) {
    std::size_t out = 0;
    int lines = 1;
    bool endsWithBreak = false;
    for (std::size_t in = 0; in < text.size(); ++in) {
        const char c = text[in];
        if (c != '\r' && c != '\n') {
            text[out++] = c;
            endsWithBreak = false;
            continue;
        }
        // CR LF and LF CR are one break.
        const char pair = c == '\r' ? '\n' : '\r';
        if (in + 1 < text.size() && text[in + 1] == pair) ++in;
        // Writing in place is safe for unread text because out never passes in.
        text[out++] = '\0';
        ++lines;
        endsWithBreak = true;
    }
    // Only the final break is dropped: "a\r\nb\n" gives 2 lines, while "a\n\n" keeps one empty
    // line after "a".
    if (endsWithBreak) {
        --out;
        --lines;
    }
    text.resize(out);
    return lines;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::string buffer(text);
    const int count = SplitLinesInPlace(buffer);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    std::size_t start = 0;
    for (int i = 0; i < count; ++i) {
        // The last line has no NUL after it and ends with the buffer.
        const std::size_t end = i + 1 < count ? buffer.find('\0', start) : buffer.size();
        lines.emplace_back(buffer, start, end - start);
        start = end + 1;
    }
    return lines;
}

}  // namespace vh::framework
