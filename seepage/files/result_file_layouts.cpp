/*
 * Writes the text around and within the solver's result tables and recognises a file's kind by its
 * column titles. Head, velocity and material files take their titles from the shared tables, while
 * the flux file has two tables of its own. A flux file is written in order: the head, the section
 * summaries, the element titles, then the element rows. Writers that send lines to the sink return
 * false once a line fails, so callers should stop there.
 */
#include "seepage/files/result_file_layouts.h"

#include "platform/base/format.h"

namespace vh::seepage {

namespace {

using vh::framework::ResultTableTitles;
using vh::framework::SeepageTableKind;

constexpr ResultTableTitles kFluxSummaryTitles = {
    "Flux Summary Data:   Total       Seepage       Storage       Gravity", 71};
constexpr ResultTableTitles kFluxElementTitles = {
    "Section  Element     Total       Seepage       Storage       Gravity", 71};

// Flux has no shared table and would fall through to Head, so both callers deal with Flux before
// they call this.
SeepageTableKind TableKind(SeepageResultKind kind) {
    switch (kind) {
        case SeepageResultKind::Velocity:
            return SeepageTableKind::Velocity;
        case SeepageResultKind::Material:
            return SeepageTableKind::Material;
        case SeepageResultKind::Head:
        case SeepageResultKind::Flux:
            break;
    }
    return SeepageTableKind::Head;
}

}  // namespace

bool IsSeepageResultTitles(std::string_view titles, SeepageResultKind kind) {
    if (kind != SeepageResultKind::Flux) return vh::framework::IsSeepageTableTitles(titles, TableKind(kind));
    // For the flux file these words are "Flux", "Summary" and "Data:", so the column names after
    // them do not affect the match.
    constexpr int kWordsCompared = 3;
    return vh::framework::MatchesResultTableTitles(titles, kFluxSummaryTitles, kWordsCompared);
}

// The first number is the message for a file that cannot be created, the second for one that
// cannot be closed.
SeepageResultMessages SeepageResultFileMessages(SeepageResultKind kind) {
    switch (kind) {
        case SeepageResultKind::Head:
            return {1021, 1035};
        case SeepageResultKind::Velocity:
            return {1022, 1036};
        case SeepageResultKind::Material:
            return {1023, 1037};
        case SeepageResultKind::Flux:
            break;
    }
    return {1026, 1039};
}

bool WriteSeepageResultHead(ResultLineSink& out, const SeepageResultHeader& header, SeepageResultKind kind) {
    // These four lines have fixed places at the top, so an empty title or comment is still written
    // as a line.
    for (std::string_view line : {header.title, header.comments, header.savedDate, header.savedTime}) {
        if (!out.Line(line)) return false;
    }
    // The readers skip the blank line to reach the column titles; the flux file's has two blanks.
    const bool flux = kind == SeepageResultKind::Flux;
    if (!out.Line(vh::Format("%d   %+12.4E  = Step Number, Elapsed time", header.step, header.elapsedTime)) ||
        !out.Line(flux ? "  " : "   ")) {
        return false;
    }
    if (!flux)
        return vh::framework::WriteResultTableTitles(out, vh::framework::SeepageTableTitles(TableKind(kind)));
    // The flux file has one more blank line between the rule and its first summary.
    return vh::framework::WriteResultTableTitles(out, kFluxSummaryTitles) && out.Line("  ");
}

bool WriteSeepageFluxSummary(ResultLineSink& out, int section, float seepage, float storage, float gravity) {
    // The parts are summed in single precision, as the solver holds them.
    double total = seepage + storage + gravity;
    double a = seepage, b = storage, c = gravity;
    // All four values change sign together, so the parts still add up to the total. Seepage -3,
    // storage 1 and gravity -0.5 total -2.5 and are written as 2.5, 3, -1 and 0.5; a part can
    // therefore still be negative.
    if (total < 0) {
        total = -total, a = -a, b = -b, c = -c;
    }
    return out.Line(vh::Format("Section %5d :  %12.4E %13.4E %13.4E %13.4E", section, total, a, b, c)) &&
           out.Line("  ");
}

bool WriteSeepageFluxElementTitles(ResultLineSink& out) {
    return vh::framework::WriteResultTableTitles(out, kFluxElementTitles);
}

// Signs stay as given here, unlike in the summary, so an element's total may be negative under a
// positive section total. The view refers to the caller's row, which is cleared on each call:
// write it out before building the next.
std::string_view SeepageFluxElementRow(vh::FixedRow& row, int section, int element, float seepage,
                                       float storage, float gravity) {
    const double total = seepage + storage + gravity;
    row.Clear().Integer(section, 4).Text(" ").Integer(element, 8).Text(" ");
    row.Exponent(total, 15, 4, true).Text(" ").Exponent(seepage, 13, 4, true).Text(" ");
    row.Exponent(storage, 13, 4, true).Text(" ").Exponent(gravity, 13, 4, true);
    return row.View();
}

}  // namespace vh::seepage
