/*
 * Reads one section of functions row by row: a header, a description where the file's version has
 * one, then as many points as the header announces. Each function is built apart and moved into
 * its slot only when complete. DataFileInput works on the caller's `line`, so a return of 0 leaves
 * the row in hand there. The caller must have read the section's keyword line before.
 */
#include "thermal/define/datafile/thermal_function_section.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/data_file_input.h"
#include "framework/core/record_slots.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;
using vh::framework::DataFileInput;
using vh::framework::InRange;
using vh::framework::TrimBlanks;

namespace vh::thermal {

int ReadThermalFunctionSection(vh::framework::FileReader& file, std::string& line, int kind,
                               vh::framework::ProblemTable<FunctionRecord>& table, int count, float version) {
    // No function number may exceed `count`, so this bound also limits the slot index and the byte
    // that holds the number.
    if (kind < kThermalConductivityFunction || kind > kThermalModifierFunction ||
        !InRange(count, 0, std::min(table.MaxSlots(), kThermalMaxByteSlots)))
        return 0;
    DataFileInput input(file, line);
    std::vector<FunctionRecord>& slots = table.Slots();
    // The table is emptied even for a count of 0, which skips the loop and returns 1.
    std::vector<FunctionRecord>().swap(slots);
    int last = 0;
    while (count > 0) {
        ThermalFunctionHeader header;
        // Numbers must rise but may skip: with count 5 and last 2, the next may be 3, 4 or 5.
        if (!input.Require() || ParseThermalFunctionHeader(input.c_str(), kind, header) < 2 ||
            !InRange(header.number, last + 1, count) || !InRange(header.pointCount, 0, kMaxMeshFileRecords) ||
            !InRange(header.boundaryType, 0, 255) || !std::isfinite(header.fitWeight) ||
            !std::isfinite(header.exponent))
            return 0;
        FunctionRecord f;
        f.number = static_cast<std::uint8_t>(header.number);
        f.fitWeight = header.fitWeight;
        f.exponent = header.exponent;
        if (kind == kThermalBoundaryFunction) {
            f.boundaryType = static_cast<std::uint8_t>(header.boundaryType);
            f.cycle = header.cycle;
        }
        if (version >= kThermalDescriptionsSince) {
            if (!input.Require()) return 0;
            SetFunctionDescription(f, TrimBlanks(line));
        }
        // The cap keeps a large announced point count from claiming memory before its rows are
        // read; longer functions grow as they come.
        f.points.reserve(static_cast<std::size_t>(std::min(header.pointCount, 4096)));
        for (int i = 0; i < header.pointCount; ++i) {
            vh::numerics::FunctionPoint point;
            // Two points at one x are a vertical line, which no function holds: a doubled row, whose
            // function's last point would be taken for the next function.
            if (!input.Require() || ParseThermalFunctionPoint(input.c_str(), point.x, point.y) != 2 ||
                !std::isfinite(point.x) || !std::isfinite(point.y) ||
                (!f.points.empty() && f.points.back().x == point.x))
                return 0;
            f.points.push_back(point);
        }
        // A skipped number leaves a default record: function 4 after function 1 grows the table
        // from 1 to 4 slots, with 2 and 3 unfilled.
        if (slots.size() < static_cast<std::size_t>(header.number))
            slots.resize(static_cast<std::size_t>(header.number));
        slots[static_cast<std::size_t>(header.number - 1)] = std::move(f);
        last = header.number;
        // The section ends at the function numbered `count`, not after `count` functions; `count`
        // itself never changes.
        if (header.number == count) break;
    }
    return 1;
}

}  // namespace vh::thermal
