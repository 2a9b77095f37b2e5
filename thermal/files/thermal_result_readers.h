#pragma once
// The display's readers of the thermal solver's result files (layouts in thermal_result_layouts.h). Every
// number that becomes an index is checked against the table it indexes; a file that cannot be taken
// leaves its failing line for the caller's message.
#include <span>
#include <string>
#include <vector>

#include "framework/core/step_result_input.h"
#include "thermal/files/thermal_result_layouts.h"

namespace vh::thermal {

using ResultFileRead = vh::framework::ResultFileRead;
using ThermalResultInput = vh::framework::StepResultInput;

// The temperature file of a step (or the initial temperatures): the elapsed time and, per node slot (node
// number - 1), the temperature and the nodal heat flux. Rows (ParseThermalTemperatureRow) of finite
// numbers, one for every node of the table, each taken into the slot its number names.
struct ThermalTemperatureValues {
    float elapsedTime = 0;
    std::vector<float> temperatures;
    std::vector<float> heatFluxes;
};
ResultFileRead ReadThermalTemperatureFile(const std::string& path, int nodeCount,
                                          ThermalTemperatureValues& values, std::string& failedLine);

// The next row of at least `required` finite values: 1 a row, 0 the end of the file, -1 a line that is no
// such row (it stays in the input's Line()).
int NextThermalPointRow(ThermalResultInput& in, ThermalPointRow& row, int required);

// The heat-flux file's section totals, one per flux section of the table (ReadFluxSectionTotals).
inline ResultFileRead ReadThermalFluxTotals(const std::string& path, std::span<float> totals,
                                            std::string& failedLine) {
    return vh::framework::ReadFluxSectionTotals(path, totals, failedLine);
}

}  // namespace vh::thermal
