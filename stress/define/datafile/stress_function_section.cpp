#include "stress/define/datafile/stress_function_section.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/data_file_input.h"
#include "framework/core/record_slots.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"

using namespace vh::definecore;
using vh::framework::DataFileInput;
using vh::framework::InRange;
using vh::framework::TrimBlanks;

namespace vh::stress {

namespace {

// Earlier files numbered the node pressures 5 and 6 and the springs 7 and 8.
int CurrentBoundaryKind(int kind, float version) {
    if (version >= kStressCurrentCodesSince) return kind;
    switch (kind) {
        case 5:
            return kEdgeXStress;
        case 6:
            return kEdgeYStress;
        case 7:
            return kNodalXSpring;
        case 8:
            return kNodalYSpring;
        default:
            return kind;
    }
}

}  // namespace

int ReadStressFunctionSection(vh::framework::FileReader& file, std::string& line, int kind,
                              vh::framework::ProblemTable<FunctionRecord>& table, int count, float version) {
    if (kind < kBCoefficientFunction || kind > kBoundaryFunction ||
        !InRange(count, 0, std::min(table.MaxSlots(), kStressMaxByteSlots)))
        return 0;
    DataFileInput input(file, line, kStressDataFileLineChars);
    std::vector<FunctionRecord>& slots = table.Slots();
    std::vector<FunctionRecord>().swap(slots);
    const int fields = kind == kBoundaryFunction ? 3 : 2;
    int last = 0;
    while (count > 0) {
        StressFunctionHeader header;
        if (!input.Require() || ParseStressFunctionHeader(input.c_str(), kind, header) < fields ||
            !InRange(header.number, last + 1, count) ||
            !InRange(header.pointCount, 0, vh::framework::kMaxMeshFileRecords) ||
            !std::isfinite(header.fitWeight) || !std::isfinite(header.exponent))
            return 0;
        FunctionRecord f;
        f.number = static_cast<std::uint8_t>(header.number);
        f.fitWeight = header.fitWeight;
        f.exponent = header.exponent;
        if (kind == kBoundaryFunction) {
            const int boundaryKind = CurrentBoundaryKind(header.boundaryKind, version);
            if (!InRange(boundaryKind, 1, kLargestBoundaryKind) || !InRange(header.cycle, 0, 1)) return 0;
            f.boundaryType = static_cast<std::uint8_t>(boundaryKind);
            f.cycle = header.cycle;
        }
        if (version >= kStressDescriptionsSince) {
            if (!input.Require()) return 0;
            SetFunctionDescription(f, TrimBlanks(line));
        }
        f.points.reserve(static_cast<std::size_t>(std::min<long long>(header.pointCount, 4096)));
        for (long long i = 0; i < header.pointCount; ++i) {
            vh::numerics::FunctionPoint point;
            // Points stand ascending in x: a row doubled or moved would make a vertical line or a step back,
            // which no function holds.
            if (!input.Require() || ParseStressFunctionPoint(input.c_str(), point.x, point.y) != 2 ||
                !std::isfinite(point.x) || !std::isfinite(point.y) ||
                (!f.points.empty() && !(point.x > f.points.back().x)))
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
    return kind == kBoundaryFunction ? kLargestNodeFunction : 0;
}

}  // namespace

vh::definecore::FunctionSectionReader StressFunctionSections() {
    vh::definecore::FunctionSectionReader reader;
    reader.read = ReadStressFunctionSection;
    reader.largestNumber = LargestImportedNumber;
    reader.numberTooLargeMessage = kImportedFunctionNumberTooLargeMessage;
    for (int kind = kBCoefficientFunction; kind <= kBoundaryFunction; ++kind)
        reader.keywords[kind - 1] = StressKeyword(kStressFunctionSections[kind - 1]);
    return reader;
}

}  // namespace vh::stress
