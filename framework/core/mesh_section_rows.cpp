/*
 * Turns the rows of the mesh data file's sections into text and back, with a writer and a parser
 * for each kind of row. A writer returns the row as a string without a line end, and its floats
 * are widened to double for the exponent conversion. A parser scans straight into the caller's
 * variables and hands on the count from ScanWholeRow, so it is the caller who must compare that
 * count with the values it needs. Values are not range-checked on the way. The two colour
 * functions at the end work on numbers alone, packing a row into one word and unpacking it.
 */
#include "framework/core/mesh_section_rows.h"

#include "platform/base/format.h"
#include "platform/base/number_parse.h"

namespace vh::framework {

std::string FormatMeshTimeRow(const MeshTimeRow& row) {
    // The widths are minimums: a step of 123456 takes six columns and pushes the rest along, but
    // the blank before each conversion still keeps the numbers apart for the parser.
    return vh::Format(" %5d %+12.4e %+12.4e %5d", row.step, static_cast<double>(row.increment),
                      static_cast<double>(row.elapsedTime), row.save);
}

int ParseMeshTimeRow(const char* text, MeshTimeRow& row) {
    return vh::ScanWholeRow(text, "%d %f %f %d", &row.step, &row.increment, &row.elapsedTime, &row.save);
}

std::string FormatMeshRealPair(float a, float b) {
    return vh::Format(" %+12.4e %+12.4e", static_cast<double>(a), static_cast<double>(b));
}

int ParseMeshRealPair(const char* text, float& a, float& b) {
    return vh::ScanWholeRow(text, "%f %f", &a, &b);
}

std::string FormatMeshFluxSectionRow(int number, int segmentCount) {
    return vh::Format(" %5d %5d", number, segmentCount);
}

int ParseMeshFluxSectionRow(const char* text, std::int32_t& number, long long& segmentCount) {
    return vh::ScanWholeRow(text, "%d %lld", &number, &segmentCount);
}

std::string FormatMeshWaterTableRow(const MeshWaterTableRow& row) {
    return vh::Format(" %5d %5lld %+12.4e", row.number, row.segmentCount,
                      static_cast<double>(row.maxNegativePressureHead));
}

int ParseMeshWaterTableRow(const char* text, MeshWaterTableRow& row) {
    return vh::ScanWholeRow(text, "%d %lld %f", &row.number, &row.segmentCount, &row.maxNegativePressureHead);
}

std::string FormatMeshSegmentRow(int owner, const MeshSegmentRow& row) {
    return vh::Format(" %5d %+12.4e %+12.4e %+12.4e %+12.4e", owner, static_cast<double>(row.x1),
                      static_cast<double>(row.y1), static_cast<double>(row.x2), static_cast<double>(row.y2));
}

int ParseMeshSegmentRow(const char* text, MeshSegmentRow& row) {
    // The skipped owner number is not counted, so a whole row gives 4 here, against 5 from the
    // numbered variant below.
    return vh::ScanWholeRow(text, "%*d %f %f %f %f", &row.x1, &row.y1, &row.x2, &row.y2);
}

int ParseNumberedMeshSegmentRow(const char* text, std::int32_t& number, MeshSegmentRow& row) {
    return vh::ScanWholeRow(text, "%d %f %f %f %f", &number, &row.x1, &row.y1, &row.x2, &row.y2);
}

std::string FormatMeshEdgeBoundaryRow(const MeshEdgeBoundaryRow& row) {
    return vh::Format(" %5d %5d %5d %5d %+12.4e %5d %5d", row.node1, row.node2, row.element1, row.element2,
                      static_cast<double>(row.value), row.boundaryFunction, row.modifierFunction);
}

int ParseMeshEdgeBoundaryRow(const char* text, MeshEdgeBoundaryRow& row) {
    return vh::ScanWholeRow(text, "%d %d %d %d %f %d %d", &row.node1, &row.node2, &row.element1,
                            &row.element2, &row.value, &row.boundaryFunction, &row.modifierFunction);
}

std::string FormatMeshColourRow(const MeshColourRow& row) {
    return vh::Format(" %5d %5d %5d %5d", row.number, row.red, row.green, row.blue);
}

int ParseMeshColourRow(const char* text, MeshColourRow& row) {
    return vh::ScanWholeRow(text, "%d %d %d %d", &row.number, &row.red, &row.green, &row.blue);
}

std::uint32_t MeshColourWord(const MeshColourRow& row) {
    // Masking comes before shifting, so an oversized component cannot spill into its neighbour.
    // Red 255, green 128, blue 0 give 0x020080FF; a red of 256 becomes 0.
    return 0x02000000u | (static_cast<std::uint32_t>(row.blue & 0xFF) << 16) |
           (static_cast<std::uint32_t>(row.green & 0xFF) << 8) | static_cast<std::uint32_t>(row.red & 0xFF);
}

MeshColourRow MeshColourOf(int number, std::uint32_t colour) {
    // The top byte is dropped: 0x020080FF gives red 255, green 128, blue 0.
    return {number, static_cast<std::int32_t>(colour & 0xFFu),
            static_cast<std::int32_t>((colour >> 8) & 0xFFu),
            static_cast<std::int32_t>((colour >> 16) & 0xFFu)};
}

}  // namespace vh::framework
