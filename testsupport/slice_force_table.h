#pragma once
// A table of Bravik SOLVE's slice-force file (.frc) read back as numbers, for tests that compare what the
// programs show or export with what the solver wrote.
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/whole_file.h"

namespace vh::test {

// The rows of numbers after the line of the file that holds `heading` (rules and column titles passed
// over), each without its slice number, up to the first line that is not a row. Empty when the file or the
// heading is missing.
inline std::vector<std::vector<double>> SliceForceRows(const std::string& path, const std::string& heading) {
    std::vector<std::string> lines;
    std::istringstream in(ReadWholeFile(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::vector<std::vector<double>> rows;
    std::size_t i = 0;
    while (i < lines.size() && lines[i].find(heading) == std::string::npos) ++i;
    for (++i; i < lines.size(); ++i) {
        if (lines[i].rfind("===", 0) == 0 || lines[i].rfind("SL#", 0) == 0) continue;
        std::istringstream fields(lines[i]);
        int slice = 0;
        if (!(fields >> slice)) break;
        std::vector<double> row;
        for (double v; fields >> v;) row.push_back(v);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace vh::test
