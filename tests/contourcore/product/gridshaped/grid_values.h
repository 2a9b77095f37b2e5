#pragma once
// The grid-shaped test product's results: a value at each point of a regular grid of its own (no nodes,
// no elements, no steps), read from a small file of its own.
#include <string>
#include <vector>

namespace vh::gridfixture {

struct GridValues {
    int columns = 0;
    int rows = 0;
    float x0 = 0, y0 = 0;  // the first point, bottom left
    float dx = 0, dy = 0;
    std::vector<float> values;  // row by row from the bottom, each from the left

    float At(int column, int row) const { return values[static_cast<std::size_t>(row * columns + column)]; }
};

// The file: its tag and version; "GRID columns rows x0 y0 dx dy" (2 to 1000 points each way, spacings
// above 0); one line of `columns` values per row; "END". 1 with the grid; 0 with the line that failed in
// `line` (the grid untouched); -1 when there is no regular file to read.
int ReadGridValuesFile(const std::string& path, GridValues& grid, std::string& line);

}  // namespace vh::gridfixture
