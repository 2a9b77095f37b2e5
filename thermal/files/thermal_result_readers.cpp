/*
 * Reads temperature files whole into per-node tables, and gradient or material rows one at a time
 * for a caller that loops over them. Both check the count of numbers scanned, that the values are
 * finite and that the line was ended before a row is accepted. A refused row stays the input's
 * current line, from which the failure message is taken.
 */
#include "thermal/files/thermal_result_readers.h"

#include <cmath>
#include <new>
#include <vector>

namespace vh::thermal {

namespace {

ResultFileRead Malformed(const ThermalResultInput& in, std::string& failedLine) {
    failedLine = in.Line();
    return ResultFileRead::Malformed;
}

}  // namespace

// The outputs are filled along the way, so after any result but Read, `values` may hold the new
// elapsed time and only some of the rows.
ResultFileRead ReadThermalTemperatureFile(const std::string& path, int nodeCount,
                                          ThermalTemperatureValues& values, std::string& failedLine) {
    ThermalResultInput in;
    if (!in.Open(path)) return ResultFileRead::CannotOpen;
    if (!in.ReadStepLine(values.elapsedTime) || !in.SkipThroughRule()) return Malformed(in, failedLine);
    // A negative count would become a huge size in the casts below.
    if (nodeCount < 0) nodeCount = 0;
    try {
        values.temperatures.assign(static_cast<std::size_t>(nodeCount), 0.0f);
        values.heatFluxes.assign(static_cast<std::size_t>(nodeCount), 0.0f);
    } catch (const std::bad_alloc&) {
        // No line of the file is at fault here, so none is reported.
        failedLine.clear();
        return ResultFileRead::OutOfMemory;
    }
    // A row for every node, each taken by its number: a node lost or named twice would show another's
    // value or none.
    std::vector<bool> seen(static_cast<std::size_t>(nodeCount), false);
    // Exactly `nodeCount` rows with distinct numbers from 1 to `nodeCount` fill every slot, in
    // whatever order they come. For 3 nodes, 3, 1, 2 is accepted and 1, 1, 2 fails at its second
    // row.
    for (int count = 0; count < nodeCount; ++count) {
        ThermalTemperatureRowValues row;
        // The range tests on the number must come before the lookup in `seen`, which it indexes.
        // Rows of the initial file pass too, as their fourth number is not scanned.
        if (in.Next() != 1 || ParseThermalTemperatureRow(in.Line(), row) != 3 || row.node < 1 ||
            row.node > nodeCount || seen[static_cast<std::size_t>(row.node - 1)] ||
            !std::isfinite(row.temperature) || !std::isfinite(row.heatFlux) || !in.LastLineEnded()) {
            return Malformed(in, failedLine);
        }
        const std::size_t slot = static_cast<std::size_t>(row.node - 1);
        seen[slot] = true;
        values.temperatures[slot] = row.temperature;
        values.heatFluxes[slot] = row.heatFlux;
    }
    return ResultFileRead::Read;
}

// Needs 2 + `required` numbers, 6 for a gradient row and 7 for a material row. A `required` above
// 5 gives -1 before the loop could index past `values`, and values after the first `required` are
// not tested.
int NextThermalPointRow(ThermalResultInput& in, ThermalPointRow& row, int required) {
    const int got = in.Next();
    if (got != 1) return got;
    // A last row cut inside its line may still scan whole.
    if (ParseThermalPointRow(in.Line(), row) < 2 + required || !in.LastLineEnded()) return -1;
    for (int q = 0; q < required; ++q) {
        if (!std::isfinite(row.values[q])) return -1;
    }
    return 1;
}

}  // namespace vh::thermal
