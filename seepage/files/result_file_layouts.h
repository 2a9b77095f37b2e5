#pragma once
// The solver's four per-step result files, written line by line: head (.h), velocity (.v), material (.m)
// and flux (.f). Every file starts with the project's four title lines, the step line and a blank line;
// then one table's column titles over a rule of '=' characters and its rows. The head, velocity and
// material tables are framework/core's, which other products' solvers read too; the flux file's are here.
// The readers of the same files are in result_file_readers.h.
#include <string_view>

#include "framework/core/result_line_sink.h"
#include "framework/core/seepage_result_rows.h"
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

using vh::framework::ParseSeepageGaussPointRow;
using vh::framework::ParseSeepageHeadRow;
using vh::framework::SeepageGaussPointRow;
using vh::framework::SeepageGaussPointValues;
using vh::framework::SeepageHeadRow;
using vh::framework::SeepageHeadRowValues;

// A section's summary and the blank line after it. The summary states the amount passing the section,
// whichever way it was drawn: a negative total is written negated with its parts.
bool WriteSeepageFluxSummary(ResultLineSink& out, int section, float seepage, float storage, float gravity);

bool WriteSeepageFluxElementTitles(ResultLineSink& out);

// "%4d %8d %+15.4E %+13.4E %+13.4E %+13.4E": section, element, total, seepage, storage, gravity.
std::string_view SeepageFluxElementRow(vh::FixedRow& row, int section, int element, float seepage,
                                       float storage, float gravity);

}  // namespace vh::seepage
