/*
 * Carries the function blocks of a data file section into the program's function table.
 * ReadTransportFunctionSection empties the table through Start, then hands the shared block reader
 * a FunctionSink, whose callbacks pass headers, descriptions, points and block ends on to
 * TransportFunctionTable. Start has to run first, because it sets the kind that Header tests.
 * TransportFunctionSections bundles the same read function with its keywords and number limit for
 * the import.
 */
#include "transport/define/datafile/transport_function_section.h"

#include <algorithm>
#include <vector>

#include "framework/core/data_file_input.h"
#include "framework/core/record_slots.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/files/transport_data_layout.h"
#include "transport/files/transport_data_reader.h"

using namespace vh::definecore;
using vh::framework::DataFileInput;
using vh::framework::InRange;

namespace vh::transport {

bool TransportFunctionTable::Start(int kind, long long count) {
    // Both checks come before any change, so a refused kind or count leaves the old functions in
    // the table. The count is held to the smaller of the table's own limit and the byte-slot
    // limit.
    if (kind < kTransportDiffusionFunction || kind > kTransportBoundaryFunction ||
        !InRange(count, 0, std::min(table_.MaxSlots(), kTransportMaxByteSlots)))
        return false;
    kind_ = kind;
    // Swapping with an empty temporary also gives up the old storage, which clear() would keep.
    std::vector<FunctionRecord>().swap(table_.Slots());
    return true;
}

bool TransportFunctionTable::Header(const TransportFunctionHeader& header) {
    const bool boundary = kind_ == kTransportBoundaryFunction;
    // Tested before StartFunction, so a refused header begins no function. For the other kinds the
    // header's boundary kind and cycle are ignored.
    if (boundary && !IsTransportBoundaryFunctionKind(header.boundaryKind)) return false;
    StartFunction(header.number, header.fitWeight, header.exponent, header.pointCount);
    if (boundary) {
        function_.boundaryType = static_cast<std::uint8_t>(header.boundaryKind);
        function_.cycle = header.cycle;
    }
    return true;
}

bool TransportFunctionTable::Point(float x, float y) {
    // Compares exactly, and with the preceding point alone: after x = 0 and 5, another 5 is
    // refused.
    if (!function_.points.empty() && function_.points.back().x == x) return false;
    function_.points.push_back({x, y});
    return true;
}

namespace {

// The function blocks alone, into a table.
class FunctionSink : public TransportDataSink {
  public:
    explicit FunctionSink(TransportFunctionTable& table) : table_(table) {}
    bool FunctionHeader(int, const TransportFunctionHeader& header, int, const char*) override {
        return table_.Header(header);
    }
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
    TransportFunctionTable& table_;
};

}  // namespace

int ReadTransportFunctionSection(vh::framework::FileReader& file, std::string& line, int kind,
                                 vh::framework::ProblemTable<FunctionRecord>& table, int count,
                                 float version) {
    TransportFunctionTable functions(table);
    // A refusal here comes before any line is read.
    if (!functions.Start(kind, count)) return 0;
    DataFileInput input(file, line);
    vh::framework::DataFileInputLines lines(input);
    FunctionSink sink(functions);
    return ReadTransportFunctionBlocks(lines, sink, kind, count, version).Ok() ? 1 : 0;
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
