#pragma once
// The rows of the sections every mesh product's data file writes alike and both CONTOUR programs read
// through their shared section reader: the POLE point, the FLUX sections and their segments, the edge
// boundaries of qBOUNDARY and the material colours of MATLCOLOR. Each row's writer stands beside its
// parser; each parser returns the number of values it read from the front of the row, or -1 when anything
// follows the last of them (a number split by a blank, a field too many), and the values the row does not
// give keep theirs.
#include <cstdint>
#include <string>

namespace vh::framework {

// A TIME row of the seepage, stress and transport files " %5d %+12.4e %+12.4e %5d": step (from 1),
// increment, elapsed time, save flag.
struct MeshTimeRow {
    std::int32_t step = 0;
    float increment = 0.0f;
    float elapsedTime = 0.0f;
    std::int32_t save = 0;
};
std::string FormatMeshTimeRow(const MeshTimeRow& row);
int ParseMeshTimeRow(const char* text, MeshTimeRow& row);

// Two reals " %+12.4e %+12.4e": the POLE point, a function's point.
std::string FormatMeshRealPair(float a, float b);
int ParseMeshRealPair(const char* text, float& a, float& b);

// A FLUX section's row " %5d %5d": number, segment count; its segments follow. The count is read whole
// ("%lld"), so a count beyond 32 bits reaches the reader's range check instead of wrapping to a small one.
std::string FormatMeshFluxSectionRow(int number, int segmentCount);
int ParseMeshFluxSectionRow(const char* text, std::int32_t& number, long long& segmentCount);

// A WATERTABLE line's row " %5d %5d %+12.4e" in the seepage and stress files: number, segment count,
// maximum negative pressure head; its segments follow. The count is read whole, as a FLUX row's.
struct MeshWaterTableRow {
    std::int32_t number = 0;
    long long segmentCount = 0;
    float maxNegativePressureHead = 0.0f;
};
std::string FormatMeshWaterTableRow(const MeshWaterTableRow& row);
int ParseMeshWaterTableRow(const char* text, MeshWaterTableRow& row);

// A segment " %5d %+12.4e %+12.4e %+12.4e %+12.4e": a leading number, x1, y1, x2, y2. Most writers put
// the owner's number there, which tells a reader nothing it does not know: the parser skips it and returns
// the coordinates read.
struct MeshSegmentRow {
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
};
std::string FormatMeshSegmentRow(int owner, const MeshSegmentRow& row);
int ParseMeshSegmentRow(const char* text, MeshSegmentRow& row);
// A writer that numbers the segments of their owner from 1 instead: the row's number read too, for the
// reader to hold each row to its place. The values read, the number first (5 for a whole row).
int ParseNumberedMeshSegmentRow(const char* text, std::int32_t& number, MeshSegmentRow& row);

// A qBOUNDARY row " %5d %5d %5d %5d %+12.4e %5d %5d": node 1, node 2, element 1, element 2, the edge's
// boundary value, boundary function, modifier function.
struct MeshEdgeBoundaryRow {
    std::int32_t node1 = 0;
    std::int32_t node2 = 0;
    std::int32_t element1 = 0;
    std::int32_t element2 = 0;
    float value = 0.0f;
    std::int32_t boundaryFunction = 0;
    std::int32_t modifierFunction = 0;
};
std::string FormatMeshEdgeBoundaryRow(const MeshEdgeBoundaryRow& row);
int ParseMeshEdgeBoundaryRow(const char* text, MeshEdgeBoundaryRow& row);

// A MATLCOLOR row " %5d %5d %5d %5d": material number, red, green, blue.
struct MeshColourRow {
    std::int32_t number = 0;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
};
std::string FormatMeshColourRow(const MeshColourRow& row);
int ParseMeshColourRow(const char* text, MeshColourRow& row);
// The palette-relative colour word 0x02BBGGRR of a row (each component cut to its low byte), and the
// row of a material's colour word.
std::uint32_t MeshColourWord(const MeshColourRow& row);
MeshColourRow MeshColourOf(int number, std::uint32_t colour);

}  // namespace vh::framework
