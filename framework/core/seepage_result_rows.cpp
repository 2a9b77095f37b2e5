/*
 * Gives the seepage result tables their text form in both directions: titles chosen by table kind,
 * rows built in the caller's FixedRow, and rows scanned back into structs. Each parser hands one
 * format string both to the scan and to the check that follows it, so the two agree on which
 * fields the count covers.
 */
#include "framework/core/seepage_result_rows.h"

#include "platform/base/number_parse.h"

namespace vh::framework {

namespace {

constexpr ResultTableTitles kHeadTitles = {"Node#  Head           Flux(Q)        Sum_Volume", 50};
constexpr ResultTableTitles kVelocityTitles = {
    "Elem# Pnt#  Velocity X     Velocity Y     Gradient X     Gradient Y ", 70};
constexpr ResultTableTitles kMaterialTitles = {
    "Elem# Pnt#  Pressure       Conductivity   Slope of W/C   WaterContent", 70};

}  // namespace

const ResultTableTitles& SeepageTableTitles(SeepageTableKind kind) {
    switch (kind) {
        case SeepageTableKind::Velocity:
            return kVelocityTitles;
        case SeepageTableKind::Material:
            return kMaterialTitles;
        case SeepageTableKind::Head:
            // Head leaves the switch for the return below it, so a value outside the enum gets the
            // head titles too.
            break;
    }
    return kHeadTitles;
}

bool IsSeepageTableTitles(std::string_view titles, SeepageTableKind kind) {
    constexpr int kWordsCompared = 3;
    return MatchesResultTableTitles(titles, SeepageTableTitles(kind), kWordsCompared);
}

std::string_view SeepageHeadRow(vh::FixedRow& row, int node, double head, double flux, double volume) {
    row.Clear().Integer(node, 5).Text(" ").Exponent(head, 14, 6, true).Text(" ");
    row.Exponent(flux, 14, 6, true).Text(" ").Exponent(volume, 14, 6, true).Text(" ");
    return row.View();
}

namespace {

// The count read, or -1 when the row holds more than those fields or a field the scan stopped inside.
int Whole(const char* line, const char* format, int read) {
    // A count of 0 or less passes through unchanged, as there are no fields to check. "12 3.5"
    // gives 2, while "12 3.5 abc" also scans 2 fields but comes back as -1.
    return read > 0 && !vh::ScannedFieldsWhole(line, format, read) ? -1 : read;
}

}  // namespace

int ParseSeepageHeadRow(const char* line, SeepageHeadRowValues& row) {
    constexpr const char* kFormat = "%d %f %f %f";
    return Whole(line, kFormat, vh::ScanNumbers(line, kFormat, &row.node, &row.head, &row.flux, &row.volume));
}

std::string_view SeepageGaussPointRow(vh::FixedRow& row, int element, int point, double a, double b, double c,
                                      double d) {
    row.Clear().Integer(element, 5).Integer(point, 5);
    // No separators are written between the values: one such as +1.234560E+02 takes 13 of its 15
    // columns, and the blanks left over keep it apart from its neighbour when the row is scanned.
    row.Exponent(a, 15, 6, true).Exponent(b, 15, 6, true).Exponent(c, 15, 6, true).Exponent(d, 15, 6, true);
    return row.View();
}

int ParseSeepageGaussPointRow(const char* line, SeepageGaussPointValues& row) {
    constexpr const char* kFormat = "%d %d %f %f %f %f";
    float* v = row.values;
    return Whole(line, kFormat,
                 vh::ScanNumbers(line, kFormat, &row.element, &row.point, &v[0], &v[1], &v[2], &v[3]));
}

}  // namespace vh::framework
