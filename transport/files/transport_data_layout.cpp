/*
 * Turns each row of the transport data file into text and back. A formatter builds the line from a
 * row struct or plain values, either here or through the shared mesh layout. A parser scans the
 * line into the caller's variables and returns a count, and rows with reals pass through one
 * finiteness check that can replace that count with the refusal. Nothing here judges whether a
 * count is enough, so a reader compares it with what its row needs before using the values.
 */
#include "transport/files/transport_data_layout.h"

#include <cmath>
#include <initializer_list>

#include "platform/base/format.h"
#include "platform/base/number_parse.h"
#include "platform/base/text_characters.h"

namespace vh::transport {

namespace {

double D(float value) {
    return static_cast<double>(value);
}

// The count read, or the refusal when a real of the row is not finite (a real the row did not give keeps
// the caller's value, which is finite). The reals are taken after the scan: callers scan first.
int Checked(int read, std::initializer_list<float> reals) {
    // The bad value is already in the caller's row at this point, and only the return value tells
    // of it. A CONVERGE row scanned as 20 and infinity gives -1 instead of 2.
    for (const float value : reals) {
        if (!std::isfinite(value)) return kRefusedTransportDataRow;
    }
    return read;
}

}  // namespace

std::string TransportKeywordLine(TransportSection section, long long count) {
    return vh::framework::FormatKeywordCount(TransportKeyword(section), count);
}

std::string TransportKeywordOnlyLine(TransportSection section) {
    return vh::framework::FormatKeywordLine(TransportKeyword(section));
}

std::string FormatTransportFileInfo(float version) {
    return vh::framework::FormatFileInfoRow(kTransportProductWord, version);
}

int ParseTransportFileInfo(const char* text, float& version) {
    // The scan stands in its own statement here and in the other parsers. Nested in the call
    // below, it could run after the list had copied the old values, since C++ leaves the order of
    // arguments open.
    const int read = vh::framework::ParseFileInfoVersion(text, version);
    return Checked(read, {version});
}

std::string FormatTransportTitleLine(std::string_view text, int width) {
    // The leading blank comes on top of the width, so a short date padded to 15 makes a line of 16
    // characters.
    return " " + vh::PadToCharacters(text, width);
}

std::string FormatTransportAnalysis(const TransportAnalysisRow& row) {
    // The widths are minimums: a six-digit number lengthens the row, but the blanks written
    // between the fields still keep them apart for a reader that scans by blanks.
    return vh::Format(" %5d %5d %+12.4e %5d %5d %5d", row.kind, row.view, D(row.unitWeightOfWater),
                      row.constant, row.timeIntegration, row.trackingDirection);
}

int ParseTransportAnalysis(const char* text, TransportAnalysisRow& row) {
    const int read = vh::ScanNumbers(text, "%d %d %f %d %d %d", &row.kind, &row.view, &row.unitWeightOfWater,
                                     &row.constant, &row.timeIntegration, &row.trackingDirection);
    return Checked(read, {row.unitWeightOfWater});
}

std::string FormatTransportConverge(const TransportConvergeRow& row) {
    return vh::Format(" %5d %+12.4e", row.maxIterations, D(row.tolerancePercent));
}

int ParseTransportConverge(const char* text, TransportConvergeRow& row) {
    const int read = vh::ScanNumbers(text, "%d %f", &row.maxIterations, &row.tolerancePercent);
    return Checked(read, {row.tolerancePercent});
}

std::string FormatTransportTimeLine(const TransportTimeLine& line) {
    return vh::Format(" %-10s %5lld %+12.4e %+12.4e %+12.4e %+12.4e %5d %5d %5d",
                      TransportKeyword(TransportSection::CTime), line.count, D(line.startTime),
                      D(line.initialIncrement), D(line.maxIncrement), D(line.expansionFactor), line.stepCount,
                      line.startSavingAt, line.saveMultiplesOf);
}

int ParseTransportTimeLine(const char* text, TransportTimeLine& line) {
    // The skipped keyword is not counted, so a full line returns 8. A line holding only the
    // keyword and a count returns 1, and the times and step settings keep what the caller put
    // there.
    const int read = vh::ScanNumbers(text, "%*s %lld %f %f %f %f %d %d %d", &line.count, &line.startTime,
                                     &line.initialIncrement, &line.maxIncrement, &line.expansionFactor,
                                     &line.stepCount, &line.startSavingAt, &line.saveMultiplesOf);
    return Checked(read, {line.startTime, line.initialIncrement, line.maxIncrement, line.expansionFactor});
}

std::string FormatTransportTimeRow(const TransportTimeRow& row) {
    return vh::framework::FormatMeshTimeRow(row);
}

int ParseTransportTimeRow(const char* text, TransportTimeRow& row) {
    const int read = vh::framework::ParseMeshTimeRow(text, row);
    return Checked(read, {row.increment, row.elapsedTime});
}

std::string FormatTransportMaterial(const TransportMaterialRow& row) {
    return vh::Format(" %5d %5d %5d %+12.4e %+12.4e %+12.4e %+12.4e %5d", row.number, row.diffusionFunction,
                      row.adsorptionFunction, D(row.longitudinalDispersivity), D(row.transverseDispersivity),
                      D(row.halfLife), D(row.dryDensity), row.seepageFunction);
}

int ParseTransportMaterial(const char* text, TransportMaterialRow& row) {
    // A row that ends after the dry density returns 7, one short of kTransportMaterialValues, and
    // seepageFunction keeps its earlier value. As 0 there means a null material, the count is what
    // tells the two cases apart.
    const int read =
        vh::ScanNumbers(text, "%d %d %d %f %f %f %f %d", &row.number, &row.diffusionFunction,
                        &row.adsorptionFunction, &row.longitudinalDispersivity, &row.transverseDispersivity,
                        &row.halfLife, &row.dryDensity, &row.seepageFunction);
    return Checked(read,
                   {row.longitudinalDispersivity, row.transverseDispersivity, row.halfLife, row.dryDensity});
}

std::string FormatTransportFunctionHeader(int kind, const TransportFunctionHeader& row) {
    // The boundary kind and the cycle flag are written for boundary functions only; for the other
    // kinds, values held in those fields do not reach the file.
    if (kind == kTransportBoundaryFunction) {
        return vh::Format(" %5d %5d %5d %+12.4e %+12.4e %5d", row.number, row.pointCount, row.boundaryKind,
                          D(row.fitWeight), D(row.exponent), row.cycle);
    }
    return vh::Format(" %5d %5d %+12.4e %+12.4e", row.number, row.pointCount, D(row.fitWeight),
                      D(row.exponent));
}

int ParseTransportFunctionHeader(const char* text, int kind, TransportFunctionHeader& row) {
    // The same count means different things by kind. Four values complete a diffusion or
    // adsorption header, but in a boundary header they end at the fit weight, with the exponent
    // and cycle flag still to come.
    if (kind == kTransportBoundaryFunction) {
        const int read = vh::ScanNumbers(text, "%d %d %d %f %f %d", &row.number, &row.pointCount,
                                         &row.boundaryKind, &row.fitWeight, &row.exponent, &row.cycle);
        return Checked(read, {row.fitWeight, row.exponent});
    }
    const int read =
        vh::ScanNumbers(text, "%d %d %f %f", &row.number, &row.pointCount, &row.fitWeight, &row.exponent);
    return Checked(read, {row.fitWeight, row.exponent});
}

std::string FormatTransportDescription(std::string_view description) {
    return " " + std::string(description);
}

std::string FormatTransportFunctionPoint(float x, float y) {
    return vh::framework::FormatMeshRealPair(x, y);
}

int ParseTransportFunctionPoint(const char* text, float& x, float& y) {
    const int read = vh::framework::ParseMeshRealPair(text, x, y);
    return Checked(read, {x, y});
}

std::string FormatTransportNode(const TransportNodeRow& row) {
    // Type 2, function 7, exit review 1 and initial type 3 run together as 20713. The zero padding
    // of the function keeps the later digits in their places.
    return vh::Format(" %5d %+12.4e %+12.4e %+12.4e %+12.4e %1d%02d%1d%1d %+12.4e", row.number, D(row.x),
                      D(row.y), D(row.z), D(row.boundaryValue), row.boundaryType, row.boundaryFunction,
                      row.exitReview, row.initialType, D(row.initialValue));
}

bool TransportNodeRowFits(const TransportNodeRow& row) {
    // A negative value would add a sign and shift the token just as an extra digit does. Type 2,
    // function 100, review 1 and initial type 3 would be written 210013 and read back as 2, 10, 0
    // and 13.
    auto digit = [](int value) { return value >= 0 && value <= 9; };
    return digit(row.boundaryType) && row.boundaryFunction >= 0 &&
           row.boundaryFunction <= kTransportLargestPackedFunction && digit(row.exitReview) &&
           digit(row.initialType);
}

int ParseTransportNode(const char* text, float version, TransportNodeRow& row) {
    if (version >= kTransportCurrentRowsSince) {
        // The field widths split the packed token by position and must match the writer's: 20713
        // gives 2, 7, 1 and 3.
        const int read = vh::ScanNumbers(text, "%d %f %f %f %f %1d%2d%1d%d %f", &row.number, &row.x, &row.y,
                                         &row.z, &row.boundaryValue, &row.boundaryType, &row.boundaryFunction,
                                         &row.exitReview, &row.initialType, &row.initialValue);
        return Checked(read, {row.x, row.y, row.z, row.boundaryValue, row.initialValue});
    }
    // Older rows have a sixth value that is scanned only to reach the packed token behind it. It
    // is left out of the finite check, so it cannot cause a refusal, and the exit review and
    // initial condition keep the caller's values.
    float unused = 0.0f;
    const int read = vh::ScanNumbers(text, "%d %f %f %f %f %f %1d%2d", &row.number, &row.x, &row.y, &row.z,
                                     &row.boundaryValue, &unused, &row.boundaryType, &row.boundaryFunction);
    // Takes the unused real out of the count once the scan has passed it. A full older row scans 8
    // and returns 7, which is kTransportOlderNodeValues; scans of 5 and 6 both return 5.
    return Checked(read > 5 ? read - 1 : read, {row.x, row.y, row.z, row.boundaryValue});
}

std::string FormatTransportElement(const TransportElementRow& row) {
    char text[160];
    vh::framework::FormatMeshElementRow(row, text, sizeof text);
    // The return type makes a string of its own from the local buffer, so nothing points into it
    // after the call.
    return text;
}

int ParseTransportElement(const char* text, TransportElementRow& row) {
    const int read = vh::framework::ParseMeshElementRow(text, row);
    return Checked(read, {row.thickness});
}

std::string FormatTransportPole(float x, float y) {
    return vh::framework::FormatMeshRealPair(x, y);
}

int ParseTransportPole(const char* text, float& x, float& y) {
    const int read = vh::framework::ParseMeshRealPair(text, x, y);
    return Checked(read, {x, y});
}

std::string FormatTransportParticleRecord(const TransportParticleRecordRow& row) {
    return vh::Format(" %5d %+12.4e %+12.4e %5d", row.number, D(row.x), D(row.y), row.element);
}

int ParseTransportParticleRecord(const char* text, TransportParticleRecordRow& row) {
    const int read = vh::ScanNumbers(text, "%d %f %f %d", &row.number, &row.x, &row.y, &row.element);
    return Checked(read, {row.x, row.y});
}

int ParseTransportParticleGroupsLine(const char* text, TransportParticleGroupsLine& line) {
    // The line holds integers only, so the scan's result goes back without the finite check.
    return vh::ScanNumbers(text, "%*s %lld %lld", &line.groupCount, &line.particleCount);
}

int ParseTransportParticleGroup(const char* text, TransportParticleGroupRow& row) {
    return vh::ScanNumbers(text, "%d %d %lld", &row.number, &row.element, &row.particleCount);
}

int ParseTransportParticlePoint(const char* text, float& x, float& y) {
    // Both coordinates are checked even if the line gave just one, so x and y must hold finite
    // values before the call.
    const int read = vh::ScanNumbers(text, "%f %f", &x, &y);
    return Checked(read, {x, y});
}

std::string FormatTransportFluxSection(int number, int segmentCount) {
    return vh::framework::FormatMeshFluxSectionRow(number, segmentCount);
}

int ParseTransportFluxSection(const char* text, std::int32_t& number, long long& segmentCount) {
    return vh::framework::ParseMeshFluxSectionRow(text, number, segmentCount);
}

std::string FormatTransportSegment(int section, const TransportSegmentRow& row) {
    return vh::framework::FormatMeshSegmentRow(section, row);
}

int ParseTransportSegment(const char* text, TransportSegmentRow& row) {
    const int read = vh::framework::ParseMeshSegmentRow(text, row);
    return Checked(read, {row.x1, row.y1, row.x2, row.y2});
}

int ParseTransportNumberedSegment(const char* text, std::int32_t& section, TransportSegmentRow& row) {
    const int read = vh::framework::ParseNumberedMeshSegmentRow(text, section, row);
    // The section number is handed back unchecked, for the reader to compare.
    return Checked(read, {row.x1, row.y1, row.x2, row.y2});
}

std::string FormatTransportEdge(const TransportEdgeRow& row) {
    // The flux value and function are written whatever hasBoundary says, so every edge row has the
    // same seven values.
    return vh::Format(" %5d %5d %5d %5d %+12.4e %5d %5d", row.node1, row.node2, row.element1, row.element2,
                      D(row.value), row.boundaryFunction, row.hasBoundary);
}

int ParseTransportEdge(const char* text, TransportEdgeRow& row) {
    const int read = vh::ScanNumbers(text, "%d %d %d %d %f %d %d", &row.node1, &row.node2, &row.element1,
                                     &row.element2, &row.value, &row.boundaryFunction, &row.hasBoundary);
    // A value that is not finite refuses the row even when hasBoundary is 0.
    return Checked(read, {row.value});
}

}  // namespace vh::transport
