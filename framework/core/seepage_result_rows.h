#pragma once
// The tables of the seepage solver's head (.hNN), velocity (.vNN) and material (.mNN) files: their column
// titles and rules, and each row's writer beside its parser. The seepage programs write and read them, and
// the solvers of other products take their flow from them, so the layout stands here once.
#include <string_view>

#include "framework/core/result_table_titles.h"
#include "platform/base/fixed_row.h"

namespace vh::framework {

enum class SeepageTableKind { Head, Velocity, Material };

const ResultTableTitles& SeepageTableTitles(SeepageTableKind kind);

// Whether `titles`, the column titles over a file's rule, are those of the kind: compared by their first
// three words, which tell the head, velocity and material files apart whatever follows.
bool IsSeepageTableTitles(std::string_view titles, SeepageTableKind kind);

// "%5d %+14.6E %+14.6E %+14.6E ": node, head, nodal flux, summed volume.
std::string_view SeepageHeadRow(vh::FixedRow& row, int node, double head, double flux, double volume);
// The parser ("%d %f %f %f") returns the number of values read from the front of the row (the initial
// heads may end after the head), or -1 when the row holds anything but those values, each whole (a byte
// inside a number ends the number there); the values the row does not give keep theirs.
struct SeepageHeadRowValues {
    int node = 0;
    float head = 0;
    float flux = 0;
    float volume = 0;
};
int ParseSeepageHeadRow(const char* line, SeepageHeadRowValues& row);
// Whether the parser's count is that of a row as written: all four values, or the node and its head
// alone. Three values are a row that lost one, the values after it read into the wrong columns.
constexpr bool SeepageHeadRowWhole(int read) {
    return read == 2 || read == 4;
}

// "%5d%5d%+15.6E%+15.6E%+15.6E%+15.6E": element, point and four values. Velocity file: velocity x and y,
// gradient x and y. Material file: pressure, conductivity, slope of the water-content function, water
// content.
std::string_view SeepageGaussPointRow(vh::FixedRow& row, int element, int point, double a, double b, double c,
                                      double d);
// The parser ("%d %d %f %f %f %f") returns the number of values read from the front of the row, six when
// it is whole, or -1 when the row holds anything but those values, each whole; the values the row does not
// give keep theirs.
struct SeepageGaussPointValues {
    int element = 0;
    int point = 0;
    float values[4] = {};
};
int ParseSeepageGaussPointRow(const char* line, SeepageGaussPointValues& row);

}  // namespace vh::framework
