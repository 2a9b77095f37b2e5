#include "seepage/files/result_file_layouts.h"

#include <algorithm>
#include <string>

#include "platform/base/format.h"
#include "platform/base/number_parse.h"

namespace vh::seepage {

namespace {

struct TableTitles {
    const char* titles;
    int ruleLength;
};

constexpr TableTitles kHeadTitles = {"Node#  Head           Flux(Q)        Sum_Volume", 50};
constexpr TableTitles kVelocityTitles = {
    "Elem# Pnt#  Velocity X     Velocity Y     Gradient X     Gradient Y ", 70};
constexpr TableTitles kMaterialTitles = {
    "Elem# Pnt#  Pressure       Conductivity   Slope of W/C   WaterContent", 70};
constexpr TableTitles kFluxSummaryTitles = {
    "Flux Summary Data:   Total       Seepage       Storage       Gravity", 71};
constexpr TableTitles kFluxElementTitles = {
    "Section  Element     Total       Seepage       Storage       Gravity", 71};

bool WriteTitles(ResultLineSink& out, const TableTitles& titles) {
    return out.Line(titles.titles) && out.Line(std::string(titles.ruleLength, '='));
}

// The first `count` blank-separated words of a line, joined by single blanks.
std::string LeadingWords(std::string_view line, int count) {
    std::string words;
    std::size_t at = 0;
    for (int w = 0; w < count; ++w) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string_view::npos) break;
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (!words.empty()) words += ' ';
        words.append(line.substr(at, end - at));
        at = end;
    }
    return words;
}

}  // namespace

bool IsSeepageResultTitles(std::string_view titles, SeepageResultKind kind) {
    const TableTitles* layout = &kFluxSummaryTitles;
    switch (kind) {
        case SeepageResultKind::Head:
            layout = &kHeadTitles;
            break;
        case SeepageResultKind::Velocity:
            layout = &kVelocityTitles;
            break;
        case SeepageResultKind::Material:
            layout = &kMaterialTitles;
            break;
        case SeepageResultKind::Flux:
            break;
    }
    constexpr int kWordsCompared = 3;
    return LeadingWords(titles, kWordsCompared) == LeadingWords(layout->titles, kWordsCompared);
}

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
    for (std::string_view line : {header.title, header.comments, header.savedDate, header.savedTime}) {
        if (!out.Line(line)) return false;
    }
    // The readers skip the blank line to reach the column titles; the flux file's has two blanks.
    const bool flux = kind == SeepageResultKind::Flux;
    if (!out.Line(vh::Format("%d   %+12.4E  = Step Number, Elapsed time", header.step, header.elapsedTime)) ||
        !out.Line(flux ? "  " : "   ")) {
        return false;
    }
    switch (kind) {
        case SeepageResultKind::Head:
            return WriteTitles(out, kHeadTitles);
        case SeepageResultKind::Velocity:
            return WriteTitles(out, kVelocityTitles);
        case SeepageResultKind::Material:
            return WriteTitles(out, kMaterialTitles);
        case SeepageResultKind::Flux:
            break;
    }
    return WriteTitles(out, kFluxSummaryTitles) && out.Line("  ");
}

std::string_view SeepageHeadRow(vh::FixedRow& row, int node, double head, double flux, double volume) {
    row.Clear().Integer(node, 5).Text(" ").Exponent(head, 14, 6, true).Text(" ");
    row.Exponent(flux, 14, 6, true).Text(" ").Exponent(volume, 14, 6, true).Text(" ");
    return row.View();
}

int ParseSeepageHeadRow(const char* line, SeepageHeadRowValues& row) {
    return vh::ScanNumbers(line, "%d %f %f %f", &row.node, &row.head, &row.flux, &row.volume);
}

std::string_view SeepageGaussPointRow(vh::FixedRow& row, int element, int point, double a, double b, double c,
                                      double d) {
    row.Clear().Integer(element, 5).Integer(point, 5);
    row.Exponent(a, 15, 6, true).Exponent(b, 15, 6, true).Exponent(c, 15, 6, true).Exponent(d, 15, 6, true);
    return row.View();
}

int ParseSeepageGaussPointRow(const char* line, SeepageGaussPointValues& row) {
    float* v = row.values;
    return vh::ScanNumbers(line, "%d %d %f %f %f %f", &row.element, &row.point, &v[0], &v[1], &v[2], &v[3]);
}

bool WriteSeepageFluxSummary(ResultLineSink& out, int section, float seepage, float storage, float gravity) {
    // The parts are summed in single precision, as the solver holds them.
    double total = seepage + storage + gravity;
    double a = seepage, b = storage, c = gravity;
    if (total < 0) {
        total = -total, a = -a, b = -b, c = -c;
    }
    return out.Line(vh::Format("Section %5d :  %12.4E %13.4E %13.4E %13.4E", section, total, a, b, c)) &&
           out.Line("  ");
}

bool WriteSeepageFluxElementTitles(ResultLineSink& out) {
    return WriteTitles(out, kFluxElementTitles);
}

std::string_view SeepageFluxElementRow(vh::FixedRow& row, int section, int element, float seepage,
                                       float storage, float gravity) {
    const double total = seepage + storage + gravity;
    row.Clear().Integer(section, 4).Text(" ").Integer(element, 8).Text(" ");
    row.Exponent(total, 15, 4, true).Text(" ").Exponent(seepage, 13, 4, true).Text(" ");
    row.Exponent(storage, 13, 4, true).Text(" ").Exponent(gravity, 13, 4, true);
    return row.View();
}

}  // namespace vh::seepage
