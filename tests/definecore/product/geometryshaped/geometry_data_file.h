#pragma once
// The geometry-shaped product's data file: its tag and version, the project's title and comments, the
// points and the polylines, each section headed by its keyword and count, and an end line.
#include <string>

namespace vh::framework {
class FileReader;
class FileWriter;
}  // namespace vh::framework

namespace vh::geometryfixture {

// 1, or 0 after the first line that failed (reported by the writer).
int WriteGeometryDataFile(vh::framework::FileWriter& file);
// Reads into the problem just reset: 1, or 0 with the offending line in `line` and the problem as it
// was. Points are numbered upwards; a polyline runs through two points at least, each one in use.
int ReadGeometryDataFile(vh::framework::FileReader& file, std::string& line);

}  // namespace vh::geometryfixture
