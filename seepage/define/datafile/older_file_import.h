#pragma once
// Problems kept in the older seepage text format (sections TITLE, CONTROL, UNITS, CONVERGE, SOIL, NODE and
// ELEMENT, fields separated by single delimiter characters) taken into a new problem.
#include <string>

namespace vh::framework {
class FileReader;
}

namespace vh::seepage {

// Reads the file into the problem just reset. 1 at the end of the file; 0 at the line that does not fit,
// which `line` then holds (the caller discards the problem, so nothing read half-way is kept).
int ImportOldSeepageFile(vh::framework::FileReader& file, std::string& line);

}  // namespace vh::seepage
