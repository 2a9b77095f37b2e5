#pragma once
// The solver's four per-step result files, written line by line: head (.h), velocity (.v), material (.m)
// and flux (.f). Every file starts with the project's four title lines, the step line and a blank line;
// then one table's column titles over a rule of '=' characters and its rows. The readers of the same
// files are in result_file_readers.h.
#include <string_view>

#include "framework/core/result_line_sink.h"
#include "platform/base/fixed_row.h"

namespace vh::seepage {

enum class SeepageResultKind { Head, Velocity, Material, Flux };

using ResultLineSink = vh::framework::ResultLineSink;

struct SeepageResultHeader {
    std::string_view title;
    std::string_view comments;
    std::string_view savedDate;
    std::string_view savedTime;
    int step = 0;
    double elapsedTime = 0;
};

// Messages of the file kind: it cannot be created, it cannot be closed.
struct SeepageResultMessages {
    int cannotOpen;
    int cannotClose;
};
SeepageResultMessages SeepageResultFileMessages(SeepageResultKind kind);

// Whether `titles`, the column titles over a file's rule, are those of the kind: compared by their first
// three words, which tell the head, velocity and material files apart whatever follows.
bool IsSeepageResultTitles(std::string_view titles, SeepageResultKind kind);

// Everything before the rows: the header, the column titles and the rule. The flux file's first table is
// its section summaries (WriteSeepageFluxSummary), the second its element rows after
// WriteSeepageFluxElementTitles.
bool WriteSeepageResultHead(ResultLineSink& out, const SeepageResultHeader& header, SeepageResultKind kind);

// "%5d %+14.6E %+14.6E %+14.6E ": node, head, nodal flux, summed volume.
std::string_view SeepageHeadRow(vh::FixedRow& row, int node, double head, double flux, double volume);
// A head-file row read back: node number, head, nodal flux, summed volume. The number of values read from
// the front of the row (the last ones may be absent).
struct SeepageHeadRowValues {
    int node = 0;
    float head = 0;
    float flux = 0;
    float volume = 0;
};
int ParseSeepageHeadRow(const char* line, SeepageHeadRowValues& row);

// "%5d%5d%+15.6E%+15.6E%+15.6E%+15.6E": element, point and four values. Velocity file: velocity x and y,
// gradient x and y. Material file: pressure, conductivity, slope of the water-content function, water
// content.
std::string_view SeepageGaussPointRow(vh::FixedRow& row, int element, int point, double a, double b, double c,
                                      double d);
// A velocity or material row read back: element and point numbers and the row's four values; the number
// of values read from the front of the row (six when it is whole).
struct SeepageGaussPointValues {
    int element = 0;
    int point = 0;
    float values[4] = {};
};
int ParseSeepageGaussPointRow(const char* line, SeepageGaussPointValues& row);

// A section's summary and the blank line after it. The summary states the amount passing the section,
// whichever way it was drawn: a negative total is written negated with its parts.
bool WriteSeepageFluxSummary(ResultLineSink& out, int section, float seepage, float storage, float gravity);

bool WriteSeepageFluxElementTitles(ResultLineSink& out);

// "%4d %8d %+15.4E %+13.4E %+13.4E %+13.4E": section, element, total, seepage, storage, gravity.
std::string_view SeepageFluxElementRow(vh::FixedRow& row, int section, int element, float seepage,
                                       float storage, float gravity);

}  // namespace vh::seepage
