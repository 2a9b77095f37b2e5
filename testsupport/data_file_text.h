#pragma once
// A saved data file as the tests compare it: whole, or line by line without the save's date and time.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines without their CR, the date and time of the title block (lines 6 and 7) left out.
inline std::vector<std::string> LinesButTheDate(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(lines.size() == 5 || lines.size() == 6 ? "(date)" : line);
    }
    return lines;
}
