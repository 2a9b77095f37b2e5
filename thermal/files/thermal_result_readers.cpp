#include "thermal/files/thermal_result_readers.h"

#include <new>

namespace vh::thermal {

namespace {

ResultFileRead Malformed(const ThermalResultInput& in, std::string& failedLine) {
    failedLine = in.Line();
    return ResultFileRead::Malformed;
}

}  // namespace

ResultFileRead ReadThermalTemperatureFile(const std::string& path, int nodeCount,
                                          ThermalTemperatureValues& values, std::string& failedLine) {
    ThermalResultInput in;
    if (!in.Open(path)) return ResultFileRead::CannotOpen;
    if (!in.ReadStepLine(values.elapsedTime) || !in.SkipThroughRule()) return Malformed(in, failedLine);
    if (nodeCount < 0) nodeCount = 0;
    try {
        values.temperatures.assign(static_cast<std::size_t>(nodeCount), 0.0f);
        values.heatFluxes.assign(static_cast<std::size_t>(nodeCount), 0.0f);
    } catch (const std::bad_alloc&) {
        failedLine.clear();
        return ResultFileRead::Malformed;
    }
    for (int number = 0; number != nodeCount;) {
        ThermalTemperatureRowValues row;
        if (in.Next() != 1 || ParseThermalTemperatureRow(in.Line(), row) != 3 || row.node < 1 ||
            row.node > nodeCount) {
            return Malformed(in, failedLine);
        }
        number = row.node;
        values.temperatures[number - 1] = row.temperature;
        values.heatFluxes[number - 1] = row.heatFlux;
    }
    return ResultFileRead::Read;
}

int NextThermalPointRow(ThermalResultInput& in, ThermalPointRow& row, int required) {
    const int got = in.Next();
    if (got != 1) return got;
    return ParseThermalPointRow(in.Line(), row) >= 2 + required ? 1 : -1;
}

}  // namespace vh::thermal
