/*
 * Writes the rows of the stress data file as text and reads them back, with formats that have to
 * stay in step between writer and parser. A parser scans the values into the caller's row and then
 * passes the count through Whole, which holds the fields to the same format. Values are therefore
 * stored before the row is judged, and a caller must look at the returned count before using them.
 * The file version selects the layout where rows changed. Node rows need more care because their
 * condition code is packed digits, and separate functions tell whether node codes and element rows
 * are complete.
 */
#include "stress/files/stress_data_layout.h"

#include <cctype>

#include "framework/core/row_fields.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"

namespace vh::stress {

namespace {

double D(float value) {
    return static_cast<double>(value);
}

// The format has to name the same fields in the same order as the scan that gave the count, so
// change the two together.
int Whole(const char* text, const char* format, int read) {
    return vh::framework::WholeRowFields(text, format, read);
}

}  // namespace

std::string StressKeywordLine(StressSection section, long long count) {
    return vh::framework::FormatKeywordCount(StressKeyword(section), count);
}

std::string StressKeywordOnlyLine(StressSection section) {
    return vh::framework::FormatKeywordLine(StressKeyword(section));
}

std::string FormatStressFileInfo(float version) {
    return vh::framework::FormatFileInfoRow(kStressProductWord, version);
}

int ParseStressFileInfo(const char* text, float& version) {
    return vh::framework::ParseFileInfoVersion(text, version);
}

std::string FormatStressAnalysis(const StressAnalysisRow& row) {
    return vh::Format(" %5d %5d %+12.4e %5d %5d %5d", row.type, row.view, D(row.unitWeightOfWater),
                      row.reserved, row.sortDirection, row.adjustFill);
}

int ParseStressAnalysis(const char* text, float version, StressAnalysisRow& row) {
    // The current row has six values and the earlier one seven, so the count is to be judged with
    // the version in mind.
    if (version >= kStressCurrentCodesSince) {
        return Whole(text, "%d %d %f %d %d %d",
                     vh::ScanNumbers(text, "%d %d %f %d %d %d", &row.type, &row.view, &row.unitWeightOfWater,
                                     &row.reserved, &row.sortDirection, &row.adjustFill));
    }
    // Earlier files hold the reserved value as a real. It is read to keep the fields after it in
    // place and then dropped, so row.reserved and row.adjustFill stay as the caller set them.
    float reserved = 0.0f;
    return Whole(text, "%d %d %f %f %f %f %d",
                 vh::ScanNumbers(text, "%d %d %f %f %f %f %d", &row.type, &row.view, &row.unitWeightOfWater,
                                 &row.firstElevation, &row.secondElevation, &reserved, &row.sortDirection));
}

std::string FormatStressTimeLine(const StressTimeLine& line) {
    return vh::Format(" %-10s %5lld %+12.4e %+12.4e %+12.4e %+12.4e %5d %5d %5d",
                      StressKeyword(StressSection::Time), line.count, D(line.startTime),
                      D(line.initialIncrement), D(line.maxIncrement), D(line.expansionFactor), line.stepCount,
                      line.startSavingAt, line.saveMultiplesOf);
}

int ParseStressTimeLine(const char* text, StressTimeLine& line) {
    // The keyword is skipped and not counted, so a full line returns 8.
    return Whole(text, "%*s %lld %f %f %f %f %d %d %d",
                 vh::ScanNumbers(text, "%*s %lld %f %f %f %f %d %d %d", &line.count, &line.startTime,
                                 &line.initialIncrement, &line.maxIncrement, &line.expansionFactor,
                                 &line.stepCount, &line.startSavingAt, &line.saveMultiplesOf));
}

int ParseStressLoadLine(const char* text, StressLoadLine& line) {
    return Whole(text, "%lld %d %d",
                 vh::ScanNumbers(text, "%lld %d %d", &line.count, &line.second, &line.third));
}

int ParseStressLoadRow(const char* text, std::int32_t& step, std::int32_t& save) {
    return Whole(text, "%d %d", vh::ScanNumbers(text, "%d %d", &step, &save));
}

std::string FormatStressFunctionHeader(int kind, const StressFunctionHeader& row) {
    // Kind 4 is the boundary function, the last entry of kStressFunctionSections; its header has
    // two more values than the others.
    if (kind == 4) {
        return vh::Format(" %5d %5lld %5d %+12.4e %+12.4e %5d", row.number, row.pointCount, row.boundaryKind,
                          D(row.fitWeight), D(row.exponent), row.cycle);
    }
    return vh::Format(" %5d %5lld %+12.4e %+12.4e", row.number, row.pointCount, D(row.fitWeight),
                      D(row.exponent));
}

int ParseStressFunctionHeader(const char* text, int kind, StressFunctionHeader& row) {
    // A full header returns 6 for kind 4 and 4 for the other kinds, which leave boundaryKind and
    // cycle untouched.
    if (kind == 4) {
        return Whole(text, "%d %lld %d %f %f %d",
                     vh::ScanNumbers(text, "%d %lld %d %f %f %d", &row.number, &row.pointCount,
                                     &row.boundaryKind, &row.fitWeight, &row.exponent, &row.cycle));
    }
    return Whole(
        text, "%d %lld %f %f",
        vh::ScanNumbers(text, "%d %lld %f %f", &row.number, &row.pointCount, &row.fitWeight, &row.exponent));
}

std::string FormatStressNode(const StressNodeRow& row) {
    return vh::framework::FormatStressNodeRow(row);
}

int ParseStressNode(const char* text, float version, StressNodeRow& row) {
    // The framework fills the row, code included; what follows only decides whether the values
    // ahead of the code were written whole.
    const int read = vh::framework::ParseStressNodeRow(text, version, row);
    // The values before the code are held whole here, the code by StressNodeCodeIsWhole.
    const int before = version >= kStressCurrentCodesSince ? 5 : 6;
    const char* format = version >= kStressCurrentCodesSince ? "%d %f %f %f %f" : "%d %f %f %f %f %f";
    // A row this short never reached its code, so the ordinary check can take the text as it is.
    if (read < before) return Whole(text, format, read);
    std::string head;
    const char* p = text;
    // Steps over one blank-separated value per turn and ends right behind the last one before the
    // code. For the current version " 7 1.5 2.0 0 0 1100000" leaves " 7 1.5 2.0 0 0" as the head.
    for (int value = 0; value < before; ++value) {
        while (*p == ' ' || *p == '\t') ++p;
        while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
    }
    head.assign(text, static_cast<std::size_t>(p - text));
    // Returns the full count, not the number of values in the head, so that the caller still sees
    // how much of the code was read.
    return vh::ScannedFieldsWhole(head.c_str(), format, before) ? read : kRowNotWhole;
}

// Counts digits instead of fields, as the code may be written with or without blanks inside. In a
// current file 1100200 and 1100 200 both have seven digits and pass, while 11001200 has eight and
// fails.
bool StressNodeCodeIsWhole(const char* text, float version) {
    // The values before the code: number, x, y and the two actions, and before version 4 a real more.
    const int before = version >= kStressCurrentCodesSince ? 5 : 6;
    const char* p = text;
    for (int value = 0; value < before; ++value) {
        while (*p == ' ' || *p == '\t') ++p;
        // The row ended before all leading values were found, so there is no code to count.
        if (*p == '\0') return false;
        while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
    }
    int digits = 0;
    for (; *p != '\0'; ++p) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') continue;
        // The cast matters: isdigit is undefined for a negative char, which a byte above 127 can
        // be. A sign or a decimal point also ends here with false.
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
        ++digits;
    }
    return digits == (version >= kStressCurrentCodesSince ? 7 : 6);
}

std::string FormatStressElement(const StressElementRow& row) {
    char text[160];
    vh::framework::FormatMeshElementRow(row, text, sizeof text);
    // The fill step goes behind the shared mesh fields as the fifteenth value, where
    // ParseStressElement expects it.
    return std::string(text) + vh::Format(" %5d", row.fillStep);
}

int ParseStressElement(const char* text, StressElementRow& row) {
    // Eleven integers, the thickness as the one real, the two infinity directions and the fill
    // step: 15 for a full row.
    return Whole(text, "%d %d %d %d %d %d %d %d %d %d %d %f %d %d %d",
                 vh::framework::ParseMeshElementRow(text, row));
}

bool StressElementRowComplete(int read, float version) {
    if (version >= kStressCurrentCodesSince) return read == 15;
    // 13 is refused because it means that one of the two infinity directions is missing.
    return read == 12 || read == 14 || read == 15;
}

// Here and in the short parsers below, the framework does the scan, and the format repeats its
// fields for the check.
int ParseStressConverge(const char* text, StressConvergeRow& row) {
    return Whole(text, "%d %f %f", vh::framework::ParseStressConvergeRow(text, row));
}

int ParseStressTimeRow(const char* text, StressTimeRow& row) {
    return Whole(text, "%d %f %f %d", vh::framework::ParseMeshTimeRow(text, row));
}

int ParseStressFunctionPoint(const char* text, float& x, float& y) {
    return Whole(text, "%f %f", vh::framework::ParseMeshRealPair(text, x, y));
}

int ParseStressPole(const char* text, float& x, float& y) {
    return Whole(text, "%f %f", vh::framework::ParseMeshRealPair(text, x, y));
}

int ParseStressWaterTable(const char* text, StressWaterTableRow& row) {
    return Whole(text, "%d %lld %f", vh::framework::ParseMeshWaterTableRow(text, row));
}

int ParseStressColour(const char* text, StressColourRow& row) {
    return Whole(text, "%d %d %d %d", vh::framework::ParseMeshColourRow(text, row));
}

bool IsStressElementPresentAtStep(std::int32_t fillStep, int step) {
    // Widened before the sign is turned, because the least 32-bit value has no positive
    // counterpart in 32 bits.
    const long long f = fillStep;
    // A step of 3 makes the element absent at 2 and present from 3 on; -3 makes it present at 2
    // and gone from 3 on.
    if (f > 0) return step >= f;
    return f == 0 || step < -f;
}

int ParseStressSegment(const char* text, float version, long long index, StressSegmentRow& row) {
    // The leading number is skipped without being counted, so a full row gives 4 directly.
    if (version < kStressCurrentCodesSince)
        return Whole(text, "%*d %f %f %f %f", vh::framework::ParseMeshSegmentRow(text, row));
    std::int32_t number = 0;
    const int read =
        Whole(text, "%d %f %f %f %f", vh::framework::ParseNumberedMeshSegmentRow(text, number, row));
    // The number counts as a field here, so 5 read becomes 4 and both layouts return the same
    // count. A row numbered 3 where index 2 is due gives 0, although its coordinates are already
    // in row.
    return read >= 1 && number == index ? read - 1 : 0;
}

std::string FormatStressPressure(const StressPressureRow& row) {
    // Each action stands directly before its function number, and the parser below depends on that
    // order.
    return vh::Format(" %5d %5d %5d %5d %5d %+12.4e %5d %+12.4e %5d", row.node1, row.node2, row.element1,
                      row.element2, row.pressureType, D(row.action1), row.function1, D(row.action2),
                      row.function2);
}

int ParseStressPressure(const char* text, StressPressureRow& row) {
    return Whole(text, "%d %d %d %d %d %f %d %f %d",
                 vh::ScanNumbers(text, "%d %d %d %d %d %f %d %f %d", &row.node1, &row.node2, &row.element1,
                                 &row.element2, &row.pressureType, &row.action1, &row.function1, &row.action2,
                                 &row.function2));
}

std::string FormatStressStructural(const StressStructuralRow& row) {
    return vh::Format(" %5d %5d %5d %5d %5d %+12.4e %+12.4e %+12.4e", row.node1, row.node2, row.element1,
                      row.element2, row.structuralType, D(row.modulus), D(row.inertia), D(row.area));
}

int ParseStressStructural(const char* text, StressStructuralRow& row) {
    // Five integers and three reals: a full row returns 8.
    return Whole(text, "%d %d %d %d %d %f %f %f",
                 vh::ScanNumbers(text, "%d %d %d %d %d %f %f %f", &row.node1, &row.node2, &row.element1,
                                 &row.element2, &row.structuralType, &row.modulus, &row.inertia, &row.area));
}

}  // namespace vh::stress
