/*
 * Reads a grid file strictly from top to bottom: tag and version, shape, one line per row, END.
 * Each line is fetched into the caller's string before it is parsed, so whichever check fails, the
 * offending line is already there to report. The grid is built in a local value and moved to the
 * caller only when the whole file holds.
 */
#include "tests/contourcore/product/gridshaped/grid_values.h"

#include <utility>

#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "tests/definecore/product/fixture_data_lines.h"

namespace vh::gridfixture {

using vh::fixturelines::LineIn;
using vh::fixturelines::NextLine;

namespace {

constexpr const char* kFileTag = "GRID-SHAPED";
constexpr int kVersion = 1;
constexpr long long kMaxPoints = 1000;
// A grid file is a few lines per row of values; anything far larger is no such file.
constexpr long long kMaxFileBytes = 64LL << 20;

bool ReadGrid(vh::framework::FileReader& file, std::string& line, GridValues& grid) {
    long long version = 0;
    if (!NextLine(file, line)) return false;
    {
        LineIn head(line);
        if (!head.Keyword(kFileTag) || !head.Int(kVersion, kVersion, version) || !head.Complete())
            return false;
    }
    if (!NextLine(file, line)) return false;
    LineIn shape(line);
    // Both sizes are limited before anything is allocated, so the values below number at most 1000
    // by 1000. The spacings are tested as !(d > 0), which a NaN fails too.
    if (!shape.Keyword("GRID") || !shape.Small(2, kMaxPoints, grid.columns) ||
        !shape.Small(2, kMaxPoints, grid.rows) || !shape.Real(grid.x0) || !shape.Real(grid.y0) ||
        !shape.Real(grid.dx) || !shape.Real(grid.dy) || !shape.Complete() || !(grid.dx > 0) || !(grid.dy > 0))
        return false;
    grid.values.resize(static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows));
    for (int row = 0; row < grid.rows; ++row) {
        if (!NextLine(file, line)) return false;
        LineIn in(line);
        // The index is the one GridValues::At uses: with 3 columns, row 1 column 2 is value 5.
        for (int column = 0; column < grid.columns; ++column)
            if (!in.Real(grid.values[static_cast<std::size_t>(row * grid.columns + column)])) return false;
        if (!in.Complete()) return false;
    }
    if (!NextLine(file, line)) return false;
    LineIn end(line);
    return end.Keyword("END") && end.Complete();
}

}  // namespace

int ReadGridValuesFile(const std::string& path, GridValues& grid, std::string& line) {
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{false, kMaxFileBytes});
    if (fd < 0) return -1;
    GridValues read;
    int ok = 0;
    {
        // The block ends the reader's life before its descriptor is closed.
        vh::framework::FileReader file(fd);
        ok = ReadGrid(file, line, read) ? 1 : 0;
    }
    vh::CloseFile(fd);
    if (ok) grid = std::move(read);
    return ok;
}

}  // namespace vh::gridfixture
