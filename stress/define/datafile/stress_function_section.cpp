/*
 * Reads one function section of a stress data file into a table of function records, for the data
 * file and for the import of functions. ReadStressFunctionBlocks parses the lines and reports what
 * it finds to FunctionSink, which hands it on to a StressFunctionTable. That table recodes and
 * checks before it stores, and its false result travels back through the sink as a refusal. A
 * count comes first, then for each function a header, a description, points and an end.
 */
#include "stress/define/datafile/stress_function_section.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/data_file_input.h"
#include "framework/core/record_slots.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_data_reader.h"
#include "stress/files/stress_problem_codes.h"

using namespace vh::definecore;
using vh::framework::DataFileInput;
using vh::framework::InRange;

namespace vh::stress {

namespace {

// Earlier files numbered the node pressures 5 and 6 and the springs 7 and 8.
int CurrentBoundaryKind(int kind, float version) {
    if (version >= kStressCurrentCodesSince) return kind;
    // One switch makes the exchange in a single step. Recoding 5 and 6 first and then 7 and 8 in a
    // second pass would turn the former node pressures into springs.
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

StressFunctionTable::StressFunctionTable(int kind, vh::framework::ProblemTable<FunctionRecord>& table,
                                         float version)
    : FunctionBlockTable(table), kind_(kind), version_(version) {}

bool StressFunctionTable::Start(long long count) {
    // Checked before the table is emptied, so a refused count leaves the old functions in place.
    // The limit is the smaller of the table's own and the byte-number limit.
    if (kind_ < kBCoefficientFunction || kind_ > kBoundaryFunction ||
        !InRange(count, 0, std::min(table_.MaxSlots(), kStressMaxByteSlots)))
        return false;
    // Swapping with an empty vector also releases the storage, which clear() would keep.
    std::vector<FunctionRecord>().swap(table_.Slots());
    return true;
}

bool StressFunctionTable::Header(const StressFunctionHeader& header) {
    StartFunction(header.number, header.fitWeight, header.exponent, header.pointCount);
    if (kind_ == kBoundaryFunction) {
        // Recoded first and range-checked after, so the limits apply to the current codes. Kinds
        // other than boundary functions skip this block, and their boundary kind and cycle are not
        // looked at.
        const int boundaryKind = CurrentBoundaryKind(header.boundaryKind, version_);
        if (!InRange(boundaryKind, 1, kLargestBoundaryKind) || !InRange(header.cycle, 0, 1)) return false;
        function_.boundaryType = static_cast<std::uint8_t>(boundaryKind);
        function_.cycle = header.cycle;
    }
    return true;
}

// The negated comparison refuses an equal x and also a NaN after an earlier point, since comparing
// with NaN is false.
bool StressFunctionTable::Point(float x, float y) {
    // Points stand ascending in x: a row doubled or moved would make a vertical line or a step back, which
    // no function holds.
    if (!function_.points.empty() && !(x > function_.points.back().x)) return false;
    function_.points.push_back({x, y});
    return true;
}

namespace {

// One function section's blocks into a table.
class FunctionSink : public StressDataSink {
  public:
    explicit FunctionSink(StressFunctionTable& table) : table_(table) {}
    bool Functions(int, long long count) override { return table_.Start(count); }
    bool FunctionHeader(int, const StressFunctionHeader& header) override { return table_.Header(header); }
    bool FunctionDescription(int, const std::string& text) override {
        table_.Description(text);
        return true;
    }
    bool FunctionPoint(int, float x, float y) override { return table_.Point(x, y); }
    bool FunctionEnd(int) override {
        table_.End();
        return true;
    }

  private:
    // Held by reference, so the table must outlive the sink; the kind passed to the callbacks is
    // ignored because the table was built for one.
    StressFunctionTable& table_;
};

}  // namespace

int ReadStressFunctionSection(vh::framework::FileReader& file, std::string& line, int kind,
                              vh::framework::ProblemTable<FunctionRecord>& table, int count, float version) {
    DataFileInput input(file, line, kStressDataFileLineChars);
    vh::framework::DataFileInputLines lines(input);
    StressFunctionTable functions(kind, table, version);
    FunctionSink sink(functions);
    return ReadStressFunctionBlocks(lines, sink, kind, count, version).Ok() ? 1 : 0;
}

namespace {

// A node row holds a boundary function's number in two digits.
int LargestImportedNumber(int kind) {
    // Only boundary functions have a limit here; the other three kinds return 0.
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
