/*
 * Reads a whole file as bytes and cuts it at CR LF, so that tests can compare the rows of a run's
 * output. A file that cannot be opened gives an empty text, and so no lines.
 */
#include "tests/stress/solve/result_text.h"

#include <fstream>
#include <sstream>

namespace vh::stress::test {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        // After the last CR LF end is npos, and the huge count makes substr take the rest.
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

std::vector<std::string> ResultRows(const std::string& path) {
    std::vector<std::string> lines = CrLfLines(FileText(path));
    if (lines.size() < 8) return {};
    return {lines.begin() + 8, lines.end()};
}

}  // namespace vh::stress::test
