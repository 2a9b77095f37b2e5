#include "thermal/files/thermal_result_readers.h"

#include <new>

#include "platform/base/number_parse.h"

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
        float temperature = 0, flux = 0;
        if (in.Next() != 1 || vh::ScanNumbers(in.Line(), "%d %f %f", &number, &temperature, &flux) != 3 ||
            number < 1 || number > nodeCount) {
            return Malformed(in, failedLine);
        }
        values.temperatures[number - 1] = temperature;
        values.heatFluxes[number - 1] = flux;
    }
    return ResultFileRead::Read;
}

int ParseThermalPointRow(const char* line, ThermalPointRow& row) {
    float* v = row.values;
    for (int q = 0; q < kThermalMaterialValues; ++q) v[q] = 0;
    const int got = vh::ScanNumbers(line, "%d %d %f %f %f %f %f", &row.element, &row.point, &v[0], &v[1],
                                    &v[2], &v[3], &v[4]);
    return got < 0 ? 0 : got;
}

int NextThermalPointRow(ThermalResultInput& in, ThermalPointRow& row, int required) {
    const int got = in.Next();
    if (got != 1) return got;
    return ParseThermalPointRow(in.Line(), row) >= 2 + required ? 1 : -1;
}

}  // namespace vh::thermal
