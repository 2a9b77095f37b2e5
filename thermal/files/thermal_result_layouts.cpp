/*
 * Builds the text of the result files line by line and scans the numbers of the table rows back.
 * The head of a file comes from one table of column titles per kind, while the row functions fill
 * a `FixedRow` lent by the caller and return a view of it, so one row object serves a whole table.
 * Widths in the row functions and rule lengths in the title tables are separate constants that
 * have to be changed together. The scanners report how many numbers they got and leave it to the
 * caller to decide whether that is enough.
 */
#include "thermal/files/thermal_result_layouts.h"

#include "framework/core/data_file_name.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"

namespace vh::thermal {

namespace {

// A table's column titles and the length of the rule under them. The length follows the width of
// the rows, not of the titles: a temperature row takes 5 + 1 + 14 + 1 + 14 = 35 characters, a
// gradient row 5 + 5 + 4 * 15 = 70.
struct TableTitles {
    const char* titles;
    int ruleLength;
};

constexpr TableTitles kTemperatureTitles = {"Node#  Temperature    Heat_Flux(Q)", 35};
constexpr TableTitles kInitialTitles = {"Node#  Temp           Flux(Q)        Sum_Volume", 50};
constexpr TableTitles kGradientTitles = {
    "Elem# Pnt#  Unit Flux X    Unit Flux Y    Gradient X     Gradient Y ", 70};
constexpr TableTitles kMaterialTitles = {
    "Elem# Pnt#  Temperature    Conductivity   SlopeofUnW/C   Unfrozen W/C   Heat Capacity", 85};
constexpr TableTitles kFluxSummaryTitles = {"Flux Summary Data:   Total       Heat_Flux     Storage", 57};
constexpr TableTitles kFluxElementTitles = {"Section  Element     Total       Heat_Flux     Storage", 57};

// The rule goes directly under the titles, as the last line before the rows; the temperature
// reader skips through it to find the first row.
void AddTitles(std::vector<std::string>& lines, const TableTitles& titles) {
    lines.emplace_back(titles.titles);
    lines.emplace_back(static_cast<std::size_t>(titles.ruleLength), '=');
}

}  // namespace

// Both temperature kinds leave the switch and share 't'; their files differ only in what follows
// the letter, a step number or "in".
char ThermalResultLetter(ThermalResultKind kind) {
    switch (kind) {
        case ThermalResultKind::Gradient:
            return 'g';
        case ThermalResultKind::Material:
            return 'r';
        case ThermalResultKind::Flux:
            return 'j';
        case ThermalResultKind::Temperature:
        case ThermalResultKind::InitialTemperature:
            break;
    }
    return 't';
}

// The width in the format is a minimum, so a long step number is written whole and steps 10 and
// 100 keep different names.
std::string ThermalStepFileName(std::string_view dataPath, char letter, int step) {
    return vh::framework::PathWithoutExtension(dataPath) + vh::Format(".%c%02d", letter, step);
}

// With "in" where a step file has digits, the initial file cannot take the name of any step's
// file.
std::string ThermalInitialFileName(std::string_view dataPath, char letter) {
    return vh::framework::PathWithoutExtension(dataPath) + vh::Format(".%cin", letter);
}

// The step line must stay ahead of the titles, since the temperature reader takes the elapsed time
// first and then skips through the rule.
std::vector<std::string> ThermalResultHeadLines(const ThermalResultHeader& header, ThermalResultKind kind) {
    std::vector<std::string> lines = {std::string(header.title), std::string(header.comments),
                                      std::string(header.savedDate), std::string(header.savedTime)};
    lines.push_back(vh::Format("%d   %+12.4E  = Step Number, Elapsed time", header.step, header.elapsedTime));
    const bool flux = kind == ThermalResultKind::Flux;
    // The separating line is made of blanks, not empty: two in a flux file, three in the others.
    lines.emplace_back(flux ? "  " : "   ");
    switch (kind) {
        case ThermalResultKind::Temperature:
            AddTitles(lines, kTemperatureTitles);
            break;
        case ThermalResultKind::InitialTemperature:
            AddTitles(lines, kInitialTitles);
            break;
        case ThermalResultKind::Gradient:
            AddTitles(lines, kGradientTitles);
            break;
        case ThermalResultKind::Material:
            AddTitles(lines, kMaterialTitles);
            break;
        case ThermalResultKind::Flux:
            AddTitles(lines, kFluxSummaryTitles);
            lines.emplace_back("  ");
            break;
    }
    return lines;
}

// The view should be written out before `row` is filled for the next node, as filling starts with
// Clear().
std::string_view ThermalTemperatureRow(vh::FixedRow& row, int node, double temperature, double heatFlux) {
    row.Clear().Integer(node, 5).Text(" ").Exponent(temperature, 14, 6, true).Text(" ");
    return row.Exponent(heatFlux, 14, 6, true).View();
}

// A negative scan result is turned into 0, so callers need only compare the count with the 3
// numbers of a full row.
int ParseThermalTemperatureRow(const char* line, ThermalTemperatureRowValues& row) {
    const int got = vh::ScanNumbers(line, "%d %f %f", &row.node, &row.temperature, &row.heatFlux);
    return got < 0 ? 0 : got;
}

std::string_view ThermalInitialTemperatureRow(vh::FixedRow& row, int node, double temperature,
                                              double heatFlux) {
    row.Clear().Integer(node, 5).Text(" ").Exponent(temperature, 14, 6, true).Text(" ");
    // The last column, under Sum_Volume, is a constant zero; its trailing blank lies beyond the 50
    // characters of the rule.
    return row.Exponent(heatFlux, 14, 6, true).Text(" ").Exponent(0.0, 14, 6, true).Text(" ").View();
}

std::string_view ThermalGradientRow(vh::FixedRow& row, int element, int point, double fluxX, double fluxY,
                                    double gradientX, double gradientY) {
    row.Clear().Integer(element, 5).Integer(point, 5);
    // No separators are needed: sign, digit, point, six decimals and an exponent of up to three
    // digits take at most 14 characters, so a width of 15 leaves a blank before each number.
    row.Exponent(fluxX, 15, 6, true).Exponent(fluxY, 15, 6, true);
    return row.Exponent(gradientX, 15, 6, true).Exponent(gradientY, 15, 6, true).View();
}

// The columns stand in the order in which ParseThermalPointRow fills `values`, temperature first
// and heat capacity last.
std::string_view ThermalMaterialRow(vh::FixedRow& row, int element, int point,
                                    const ThermalPointState& state) {
    row.Clear().Integer(element, 5).Integer(point, 5);
    row.Exponent(state.temperature, 15, 6, true).Exponent(state.conductivity, 15, 6, true);
    row.Exponent(state.unfrozenSlope, 15, 6, true).Exponent(state.unfrozenWaterContent, 15, 6, true);
    return row.Exponent(state.heatCapacity, 15, 6, true).View();
}

// Scans gradient and material rows with one format: a gradient row stops after 6 numbers, a
// material row gives 7.
int ParseThermalPointRow(const char* line, ThermalPointRow& row) {
    float* v = row.values;
    // Cleared first so that a reused row does not keep the fifth value of an earlier material row;
    // `element` and `point` are not cleared.
    for (int q = 0; q < kThermalMaterialValues; ++q) v[q] = 0;
    const int got = vh::ScanNumbers(line, "%d %d %f %f %f %f %f", &row.element, &row.point, &v[0], &v[1],
                                    &v[2], &v[3], &v[4]);
    return got < 0 ? 0 : got;
}

std::string ThermalFluxSummaryLine(int section, float heatFlux, float storage) {
    // Both parts change sign together, so the total only changes sign too: a heat flux of -3 with
    // a storage of 1 is written as 3 and -1, with a total of 2 instead of -2.
    if (heatFlux < 0) heatFlux = -heatFlux, storage = -storage;
    // Summed in single precision, as the solver holds the parts.
    const float total = heatFlux + storage;
    return vh::Format("Section %5d :  %12.4E %13.4E %13.4E", section, total, heatFlux, storage);
}

std::vector<std::string> ThermalFluxElementHeadLines() {
    std::vector<std::string> lines = {"  "};
    AddTitles(lines, kFluxElementTitles);
    return lines;
}

// The signs are written as they come, without the summary's reversal, so a section whose summary
// was negated shows its element rows the other way round. The widths and blanks add up to the
// rule's 57 characters.
std::string_view ThermalFluxElementRow(vh::FixedRow& row, int section, int element, float heatFlux,
                                       float storage) {
    const float total = heatFlux + storage;
    row.Clear().Integer(section, 4).Text(" ").Integer(element, 8).Text(" ");
    row.Exponent(total, 15, 4, true).Text(" ").Exponent(heatFlux, 13, 4, true).Text(" ");
    return row.Exponent(storage, 13, 4, true).View();
}

}  // namespace vh::thermal
