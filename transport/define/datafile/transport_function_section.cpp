#include "transport/define/datafile/transport_function_section.h"

#include <algorithm>
#include <vector>

#include "framework/core/data_file_input.h"
#include "framework/core/record_slots.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/files/transport_data_layout.h"

using namespace vh::definecore;
using vh::framework::DataFileInput;
using vh::framework::InRange;
using vh::framework::TrimBlanks;

namespace vh::transport {

int ReadTransportFunctionSection(vh::framework::FileReader& file, std::string& line, int kind,
                                 vh::framework::ProblemTable<FunctionRecord>& table, int count,
                                 float version) {
    if (kind < kTransportDiffusionFunction || kind > kTransportBoundaryFunction ||
        !InRange(count, 0, std::min(table.MaxSlots(), kTransportMaxByteSlots)))
        return 0;
    DataFileInput input(file, line);
    std::vector<FunctionRecord>& slots = table.Slots();
    std::vector<FunctionRecord>().swap(slots);
    const bool boundary = kind == kTransportBoundaryFunction;
    int last = 0;
    while (count > 0) {
        TransportFunctionHeader header;
        const int wanted = boundary ? 3 : 2;
        if (!input.Require() || ParseTransportFunctionHeader(input.c_str(), kind, header) < wanted ||
            !InRange(header.number, last + 1, count) || !InRange(header.pointCount, 0, kMaxMeshFileRecords) ||
            (boundary && !IsTransportBoundaryFunctionKind(header.boundaryKind)))
            return 0;
        FunctionRecord f;
        f.number = static_cast<std::uint8_t>(header.number);
        f.fitWeight = header.fitWeight;
        f.exponent = header.exponent;
        if (boundary) {
            f.boundaryType = static_cast<std::uint8_t>(header.boundaryKind);
            f.cycle = header.cycle;
        }
        if (version >= kTransportDescriptionsSince) {
            if (!input.Require()) return 0;
            SetFunctionDescription(f, TrimBlanks(line));
        }
        f.points.reserve(static_cast<std::size_t>(std::min(header.pointCount, 4096)));
        for (int i = 0; i < header.pointCount; ++i) {
            vh::numerics::FunctionPoint point;
            // Two points at one x are a vertical line, which no function holds: a doubled row, whose
            // function's last point would be taken for the next function.
            if (!input.Require() || ParseTransportFunctionPoint(input.c_str(), point.x, point.y) != 2 ||
                (!f.points.empty() && f.points.back().x == point.x))
                return 0;
            f.points.push_back(point);
        }
        vh::framework::SlotFor(slots, header.number) = std::move(f);
        last = header.number;
        if (header.number == count) break;
    }
    return 1;
}

namespace {

// A node row holds a boundary function's number in two digits.
int LargestImportedNumber(int kind) {
    return kind == kTransportBoundaryFunction ? kTransportLargestPackedFunction : 0;
}

}  // namespace

vh::definecore::FunctionSectionReader TransportFunctionSections() {
    vh::definecore::FunctionSectionReader reader;
    reader.read = ReadTransportFunctionSection;
    reader.keywords[0] = "DFUNCTION";
    reader.keywords[1] = "SFUNCTION";
    reader.keywords[2] = "BFUNCTION";
    reader.largestNumber = LargestImportedNumber;
    reader.numberTooLargeMessage = kImportedFunctionNumberTooLargeMessage;
    return reader;
}

}  // namespace vh::transport
