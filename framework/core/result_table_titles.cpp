/*
 * Writes the titles and rule above a result table, and recognises a table by comparing the leading
 * words of its titles.
 */
#include "framework/core/result_table_titles.h"

#include <algorithm>
#include <string>

namespace vh::framework {

namespace {

// The first `count` blank-separated words of a line, joined by single blanks.
std::string LeadingWords(std::string_view line, int count) {
    std::string words;
    std::size_t at = 0;
    for (int w = 0; w < count; ++w) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string_view::npos) break;
        // The last word has no blank after it; find then gives npos, which min cuts to the line's
        // end.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (!words.empty()) words += ' ';
        words.append(line.substr(at, end - at));
        at = end;
    }
    return words;
}

}  // namespace

bool WriteResultTableTitles(ResultLineSink& out, const ResultTableTitles& table) {
    return out.Line(table.titles) && out.Line(std::string(static_cast<std::size_t>(table.ruleLength), '='));
}

bool MatchesResultTableTitles(std::string_view titles, const ResultTableTitles& table, int words) {
    // A line with fewer words than asked for matches only if the table's titles run out at the
    // same word.
    return LeadingWords(titles, words) == LeadingWords(table.titles, words);
}

}  // namespace vh::framework
