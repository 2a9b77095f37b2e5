#pragma once
// A file cut off early, as a full disk, a failed copy or a crash leaves it, for the tests that hold the
// readers to refusing every such file. The places cut at: the start of every line, half way into it,
// before its line end and between its CR and LF.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vh::test {

// The lengths to cut `text` to, in increasing order; the whole length is not among them.
inline std::vector<std::size_t> CutLengths(std::string_view text) {
    std::set<std::size_t> cuts;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        const std::size_t length = end - start;
        for (const std::size_t into : {std::size_t{0}, length / 2, length - 2, length - 1}) {
            if (into < length) cuts.insert(start + into);  // a short line's unsigned offsets wrap past it
        }
        start = end;
    }
    return {cuts.begin(), cuts.end()};
}

// The last line of `text` as a line reader hands it over: without its CR and LF.
inline std::string LastLineOf(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const std::size_t lf = text.rfind('\n');
    std::string line(lf == std::string_view::npos ? text : text.substr(lf + 1));
    std::erase(line, '\r');
    return line;
}

}  // namespace vh::test
