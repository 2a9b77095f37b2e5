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

}  // namespace vh::framework
