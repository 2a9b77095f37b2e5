/*
 * Reads and writes the section of the data file that holds the functions of one kind. Each
 * function is a header line, a description line in newer files, and one line per point, and the
 * two directions must agree on that order. ReadFunctionSection receives the count from its caller
 * and starts at the first header, while WriteFunctionSection writes the keyword line with the
 * count itself. Both return 1 on success and 0 on failure; a read that fails midway leaves the
 * table with only the functions stored so far.
 */
#include "seepage/define/datafile/function_section.h"

#include <algorithm>

#include "definecore/problem/problem_state.h"
#include "framework/core/data_file_input.h"
#include "framework/core/text_file.h"
#include "platform/base/format.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/boundary_kinds.h"
#include "seepage/files/data_file_layout.h"
#include "seepage/files/data_file_rows.h"

using namespace vh::numerics;
using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

// Indexed by kind - 1, so the order must follow the numbering of the function kinds, which starts
// at 1.
constexpr DataSection kSections[kFunctionKinds] = {DataSection::KFunction, DataSection::SFunction,
                                                   DataSection::BFunction, DataSection::MFunction};

SeepageFunctionLayout LayoutOf(int kind) {
    return kind == kConductivityFunction ? SeepageFunctionLayout::Conductivity
           : kind == kBoundaryFunction   ? SeepageFunctionLayout::Boundary
                                         : SeepageFunctionLayout::Plain;
}

// The header line of one function; false when it does not carry at least a number and a point count.
bool ScanHeader(const char* text, int kind, float version, FunctionRecord& function, int& number,
                int& pointCount) {
    const SeepageFunctionLayout layout = LayoutOf(kind);
    SeepageFunctionHeader row;
    // Preset before the parse, so the default stands wherever the parser leaves the exponent
    // untouched.
    row.exponent = kDefaultCurveExponent;
    const int scanned = ParseSeepageFunctionHeader(text, layout, row);
    number = row.number;
    pointCount = row.pointCount;
    function.fitWeight = row.fitWeight;
    function.exponent = row.exponent;
    if (kind == kConductivityFunction) {
        // Files before version 3 carry no estimation settings.
        if (version >= vh::framework::kMeshDescriptionsSince)
            SetEstimate(function, FunctionEstimate{row.estimateWaterContentFunction, row.estimatePoints,
                                                   row.estimateMinPressure, row.estimateMaxPressure});
    } else if (kind == kBoundaryFunction) {
        // The file keeps the base type and the option as separate values, but the record holds
        // them joined in one byte. WriteFunctionSection splits them again.
        function.boundaryType =
            static_cast<std::uint8_t>(vh::seepage::JoinBoundaryFunctionType(row.baseType, row.option));
        function.cycle = row.cycle;
    }
    // The record and both counts are filled in even when this is false, so the caller must discard
    // them then.
    return scanned >= 2;
}

bool ReadPoints(DataFileInput& input, int pointCount, FunctionRecord& function) {
    // The count comes from the file, so the advance reservation is capped: 10000 points reserve
    // 4096 and the vector grows as lines are really read. The count must not be negative, which
    // the caller checks first.
    function.points.reserve(static_cast<std::size_t>(std::min(pointCount, 4096)));
    for (int i = 0; i < pointCount; ++i) {
        FunctionPoint point;
        if (!input.Require() || ParseSeepageRealPair(input.c_str(), point.x, point.y) != 2) return false;
        function.points.push_back(point);
    }
    return true;
}

}  // namespace

int ReadFunctionSection(FileReader& file, std::string& line, int kind, ProblemTable<FunctionRecord>& table,
                        int count, float version) {
    // These refusals come before the table is touched. A count of 0 is valid and empties the table
    // without reading a line.
    if (kind < 1 || kind > kFunctionKinds || count < 0 || count > table.MaxSlots()) return 0;
    DataFileInput input(file, line);
    std::vector<FunctionRecord>& slots = table.Slots();
    slots.clear();
    slots.resize(static_cast<std::size_t>(count));
    if (count == 0) return 1;
    // The section ends with the function whose number equals count, not after count functions.
    // With count 5, the functions 1, 2 and 5 take three passes, and slots 3 and 4 keep their
    // default records. The highest number must therefore come last.
    for (;;) {
        if (!input.Require()) return 0;
        FunctionRecord function;
        int number = 0, pointCount = 0;
        if (!ScanHeader(input.c_str(), kind, version, function, number, pointCount)) return 0;
        // The number becomes a slot index below, so it must lie within 1 to count.
        if (number < 1 || number > count || pointCount < 0 || pointCount > kMaxDataFileRecords) return 0;
        function.number = static_cast<std::uint8_t>(number);
        if (version >= vh::framework::kMeshDescriptionsSince) {
            if (!input.Require()) return 0;
            SetFunctionDescription(function, TrimBlanks(input.line()));
        }
        if (!ReadPoints(input, pointCount, function)) return 0;
        // Function 3 goes to slot 2. If a number occurs twice, the later function replaces the
        // earlier one.
        slots[static_cast<std::size_t>(number - 1)] = std::move(function);
        if (number == count) return 1;
    }
}

int WriteFunctionSection(FileWriter& file, int kind, const ProblemTable<FunctionRecord>& table) {
    if (kind < 1 || kind > kFunctionKinds) return 0;
    if (WriteFileLine(file, FormatKeywordCount(KeywordOf(kSections[kind - 1]), table.Count())) != 1) return 0;
    for (const FunctionRecord& f : table.Slots()) {
        // Empty slots are left out. The number goes into the header, so the reader can put each
        // function back into its own slot.
        if (f.number == 0) continue;
        SeepageFunctionHeader row;
        row.number = f.number;
        row.pointCount = f.PointCount();
        row.fitWeight = f.fitWeight;
        row.exponent = f.exponent;
        if (kind == kConductivityFunction) {
            const FunctionEstimate estimate = EstimateOf(f);
            row.estimatePoints = estimate.pointCount;
            row.estimateMinPressure = estimate.minPressure;
            row.estimateMaxPressure = estimate.maxPressure;
            row.estimateWaterContentFunction = estimate.waterContentFunction;
        } else if (kind == kBoundaryFunction) {
            const vh::seepage::SplitBoundaryFunctionType type =
                vh::seepage::SplitBoundaryFunctionTypeOf(f.boundaryType);
            row.baseType = type.baseType;
            row.option = type.option;
            row.cycle = f.cycle;
        }
        if (WriteFileLine(file, FormatSeepageFunctionHeader(LayoutOf(kind), row)) != 1) return 0;
        // Written even when the description is empty, because the reader takes one line here
        // before the points. It trims off the leading blank.
        if (WriteFileLine(file, " " + f.description) != 1) return 0;
        for (const FunctionPoint& p : f.points) {
            // A failed write stops at once, and the lines already written stay in the file.
            if (WriteFileLine(file, FormatSeepageRealPair(p.x, p.y)) != 1) return 0;
        }
    }
    return 1;
}

}  // namespace vh::seepage
