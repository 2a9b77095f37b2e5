#pragma once
// The column titles over a result file's table and the rule of '=' characters under them, as every
// solver writes them, and the test by which a reader tells one table from another.
#include <string_view>

#include "framework/core/result_line_sink.h"

namespace vh::framework {

struct ResultTableTitles {
    std::string_view titles;
    int ruleLength;
};

// The titles' line and the rule's.
bool WriteResultTableTitles(ResultLineSink& out, const ResultTableTitles& table);

// Whether `titles`, the line over a file's rule, begins with the same `words` blank-separated words as the
// table's titles, whatever the blanks between them and whatever follows.
bool MatchesResultTableTitles(std::string_view titles, const ResultTableTitles& table, int words);

}  // namespace vh::framework
