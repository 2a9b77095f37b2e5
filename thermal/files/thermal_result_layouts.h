#pragma once
// The thermal solver's per-step result files, line by line: temperature (.t), thermal gradient (.g),
// material properties (.r) and heat flux (.j), and the initial temperatures (.tin) of a transient run.
// Every file starts with the project's four title lines and the step line; then one table's column
// titles over a rule of '=' characters and its rows. The writers of whole files are in
// thermal_result_writers.h, the readers of the same files in thermal_result_readers.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/fixed_row.h"

namespace vh::thermal {

enum class ThermalResultKind { Temperature, Gradient, Material, Flux, InitialTemperature };

// The letter of the kind's extension: t, g, r, j (t for the initial temperatures).
char ThermalResultLetter(ThermalResultKind kind);

// The file of step `step` beside the data file: the data file's extension replaced by the letter and the
// step, two digits at least ("prob.kld", 'g', 7 gives "prob.g07"; step 100 "prob.g100").
std::string ThermalStepFileName(std::string_view dataPath, char letter, int step);
// The initial-state file of the letter: "prob.tin", "prob.gin", ...
std::string ThermalInitialFileName(std::string_view dataPath, char letter);

struct ThermalResultHeader {
    std::string_view title;
    std::string_view comments;
    std::string_view savedDate;
    std::string_view savedTime;
    int step = 0;
    double elapsedTime = 0;
};

// Every line before the rows: the title lines, the step line, a blank line, the column titles and the
// rule. The flux file's head ends with the blank line before its section summaries
// (ThermalFluxSummaryLine); its element rows follow ThermalFluxElementHeadLines.
std::vector<std::string> ThermalResultHeadLines(const ThermalResultHeader& header, ThermalResultKind kind);

// "%5d %+14.6E %+14.6E": node, temperature, nodal heat flux. The parser reads a row of this file or of
// the initial temperatures ("%d %f %f") and returns the number of values read from its front; the values
// the row does not give keep theirs.
std::string_view ThermalTemperatureRow(vh::FixedRow& row, int node, double temperature, double heatFlux);
struct ThermalTemperatureRowValues {
    int node = 0;
    float temperature = 0;
    float heatFlux = 0;
};
int ParseThermalTemperatureRow(const char* line, ThermalTemperatureRowValues& row);

// "%5d %+14.6E %+14.6E %+14.6E ": node, initial temperature, heat flux held at the start, 0.
std::string_view ThermalInitialTemperatureRow(vh::FixedRow& row, int node, double temperature,
                                              double heatFlux);

// "%5d%5d%+15.6E%+15.6E%+15.6E%+15.6E": element, point, unit flux x and y, gradient x and y.
std::string_view ThermalGradientRow(vh::FixedRow& row, int element, int point, double fluxX, double fluxY,
                                    double gradientX, double gradientY);

// "%5d%5d%+15.6E%+15.6E%+15.6E%+15.6E%+15.6E": element, point, temperature, conductivity, slope of the
// unfrozen water content, unfrozen water content, volumetric heat capacity.
struct ThermalPointState {
    double temperature = 0;
    double conductivity = 0;
    double unfrozenSlope = 0;
    double unfrozenWaterContent = 0;
    double heatCapacity = 0;
};
std::string_view ThermalMaterialRow(vh::FixedRow& row, int element, int point,
                                    const ThermalPointState& state);

// A gradient or material row read back: element, point and the row's values in the file's column order.
constexpr int kThermalGradientValues = 4;
constexpr int kThermalMaterialValues = 5;
struct ThermalPointRow {
    int element = 0;
    int point = 0;
    float values[kThermalMaterialValues] = {};
};
// The number of numbers read from the front of a row (element and point included); values not on the row
// are 0.
int ParseThermalPointRow(const char* line, ThermalPointRow& row);

// A section's summary. It states the heat passing the section whichever way it was drawn: a negative heat
// flux is written negated with the storage.
std::string ThermalFluxSummaryLine(int section, float heatFlux, float storage);

// The blank line after the summaries, the element table's column titles and its rule.
std::vector<std::string> ThermalFluxElementHeadLines();

// "%4d %8d %+15.4E %+13.4E %+13.4E": section, element, total, heat flux, storage (as summed).
std::string_view ThermalFluxElementRow(vh::FixedRow& row, int section, int element, float heatFlux,
                                       float storage);

}  // namespace vh::thermal
