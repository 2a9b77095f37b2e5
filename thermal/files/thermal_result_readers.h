#pragma once
// The display's readers of the thermal solver's result files (layouts in thermal_result_layouts.h). Every
// number that becomes an index is checked against the table it indexes; a file that cannot be taken
// leaves its failing line for the caller's message.
#include <span>
#include <string>
#include <vector>

#include "framework/core/step_result_input.h"

namespace vh::thermal {

using ResultFileRead = vh::framework::ResultFileRead;
using ThermalResultInput = vh::framework::StepResultInput;

// The temperature file of a step (or the initial temperatures): the elapsed time and, per node slot (node
// number - 1), the temperature and the nodal heat flux. Rows "%d %f %f" run until the one of the last
// node number; every row names a node of the table.
struct ThermalTemperatureValues {
    float elapsedTime = 0;
    std::vector<float> temperatures;
    std::vector<float> heatFluxes;
};
ResultFileRead ReadThermalTemperatureFile(const std::string& path, int nodeCount,
                                          ThermalTemperatureValues& values, std::string& failedLine);

// One row of the gradient file (unit flux x and y, gradient x and y) or of the material file
// (temperature, conductivity, slope of the unfrozen water content, unfrozen water content, heat capacity).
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

// The next row of at least `required` values: 1 a row, 0 the end of the file, -1 a line that is no such
// row (it stays in the input's Line()).
int NextThermalPointRow(ThermalResultInput& in, ThermalPointRow& row, int required);

// The heat-flux file's section totals, one per flux section of the table (ReadFluxSectionTotals).
inline ResultFileRead ReadThermalFluxTotals(const std::string& path, std::span<float> totals,
                                            std::string& failedLine) {
    return vh::framework::ReadFluxSectionTotals(path, totals, failedLine);
}

}  // namespace vh::thermal
