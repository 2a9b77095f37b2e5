#pragma once
// The thermal result files written whole, from the values of a step, through the rows of
// thermal_result_layouts.h; the display's and the solver's readers of the same files are in
// thermal_result_readers.h. Each writer returns false as soon as a line cannot be written: the sink has
// said why, and the file is not to be kept.
#include <functional>
#include <span>
#include <vector>

#include "framework/core/result_line_sink.h"
#include "thermal/files/thermal_result_layouts.h"
#include "thermal/files/thermal_result_readers.h"

namespace vh::thermal {

using ResultLineSink = vh::framework::ResultLineSink;

// The temperature file: the row of node i + 1 holds temperatures[i] and heatFluxes[i].
bool WriteThermalTemperatureFile(ResultLineSink& out, const ThermalResultHeader& header,
                                 std::span<const float> temperatures, std::span<const float> heatFluxes);

// The initial temperatures of a transient run (".tin"), the same per node with a last column of 0.
bool WriteThermalInitialTemperatureFile(ResultLineSink& out, const ThermalResultHeader& header,
                                        std::span<const float> temperatures,
                                        std::span<const float> heatFluxes);

// The rows of element index e (from 0): each with its element and point numbers and its values in the
// file's column order, as NextThermalPointRow gives them back. The number of rows, or -1 to end the
// writing (the source has said why). At most
// kMaxThermalElementPoints rows.
constexpr int kMaxThermalElementPoints = 9;  // the highest integration order
using ThermalPointRowSource = std::function<int(int e, ThermalPointRow* rows)>;

// The gradient file (four values a row) or the material file (five): the rows of every element in order.
bool WriteThermalPointFile(ResultLineSink& out, const ThermalResultHeader& header, ThermalResultKind kind,
                           int elementCount, const ThermalPointRowSource& source);

// What a flux section's heat-flux file reports: its sums and those of every element it crosses, as the
// solver summed them (the summary line states them the way the section passes the heat).
struct ThermalCrossingSums {
    int element = 0;
    float heatFlux = 0;
    float storage = 0;
};
struct ThermalSectionSums {
    float heatFlux = 0;
    float storage = 0;
    std::vector<ThermalCrossingSums> crossings;
};

// The heat-flux file: the summary of every section, then the rows of every section's crossings.
bool WriteThermalFluxFile(ResultLineSink& out, const ThermalResultHeader& header,
                          std::span<const ThermalSectionSums> sections);

}  // namespace vh::thermal
