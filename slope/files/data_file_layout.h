#pragma once
// The sections of the slope data file (.brv) in the order the DEFINE program writes them, each keyword
// with the layout of its keyword line, and the layouts of the value lines that more than one section or
// program writes and reads. The DEFINE program's writer and reader and the solver's reader work from these,
// so a file one of them takes is a file the others take too.
#include <array>
#include <cstddef>
#include <string_view>

namespace vh::slope {

enum class SlopeDataSection {
    FileInfo,
    Title,
    Analysis,
    Converge,
    Side,
    Lambda,
    Soil,
    ShearNormalFunction,
    AnisotropicFunction,
    Point,
    Line,
    Tension,
    Grid,
    Radius,
    Axis,
    Limit,
    Slip,
    Block,
    PoreRu,
    Piezometric,
    PressureContour,
    GridHeads,
    GridPressures,
    GridRu,
    PoreAir,
    Load,
    Anchor,
    PressureBoundary,
    Seismic,
    Node,
    Element,
    MaterialColour,
    End,  // read only: ends the file for the readers
};

// How a section's keyword line is laid out after the keyword.
enum class KeywordLine {
    Plain,                 // " %s"
    Padded,                // " %-10s"
    WithCount,             // " %-10s %5d"
    WithCountAndDeviation  // " %-10s %5d %+12.4e"
};

struct SlopeDataSectionLayout {
    SlopeDataSection section;
    std::string_view keyword;
    KeywordLine line;
};

// In the order written, which is also the order the readers try the keywords in.
inline constexpr std::array<SlopeDataSectionLayout, 33> kSlopeDataSections = {{
    {SlopeDataSection::FileInfo, "FILEINFO", KeywordLine::Plain},
    {SlopeDataSection::Title, "TITLE", KeywordLine::Plain},
    {SlopeDataSection::Analysis, "ANALYSIS", KeywordLine::Plain},
    {SlopeDataSection::Converge, "CONVERGE", KeywordLine::Plain},
    {SlopeDataSection::Side, "SIDE", KeywordLine::Padded},
    {SlopeDataSection::Lambda, "LAMBDA", KeywordLine::Padded},
    {SlopeDataSection::Soil, "SOIL", KeywordLine::WithCount},
    {SlopeDataSection::ShearNormalFunction, "SFUNCTION", KeywordLine::WithCount},
    {SlopeDataSection::AnisotropicFunction, "AFUNCTION", KeywordLine::WithCount},
    {SlopeDataSection::Point, "POINT", KeywordLine::WithCount},
    {SlopeDataSection::Line, "LINE", KeywordLine::WithCount},
    {SlopeDataSection::Tension, "TENSION", KeywordLine::Padded},
    {SlopeDataSection::Grid, "GRID", KeywordLine::Padded},
    {SlopeDataSection::Radius, "RADIUS", KeywordLine::Padded},
    {SlopeDataSection::Axis, "AXIS", KeywordLine::Padded},
    {SlopeDataSection::Limit, "LIMIT", KeywordLine::Padded},
    {SlopeDataSection::Slip, "SLIP", KeywordLine::WithCount},
    {SlopeDataSection::Block, "BLOCK", KeywordLine::Padded},
    {SlopeDataSection::PoreRu, "PORU", KeywordLine::WithCountAndDeviation},
    {SlopeDataSection::Piezometric, "PIEZ", KeywordLine::WithCountAndDeviation},
    {SlopeDataSection::PressureContour, "PCON", KeywordLine::WithCountAndDeviation},
    {SlopeDataSection::GridHeads, "POGH", KeywordLine::WithCountAndDeviation},
    {SlopeDataSection::GridPressures, "POGP", KeywordLine::WithCountAndDeviation},
    {SlopeDataSection::GridRu, "POGR", KeywordLine::WithCountAndDeviation},
    {SlopeDataSection::PoreAir, "PORA", KeywordLine::WithCount},
    {SlopeDataSection::Load, "LOAD", KeywordLine::WithCount},
    {SlopeDataSection::Anchor, "ANCHOR", KeywordLine::WithCount},
    {SlopeDataSection::PressureBoundary, "PBOUNDARY", KeywordLine::WithCount},
    {SlopeDataSection::Seismic, "SEISMIC", KeywordLine::Plain},
    {SlopeDataSection::Node, "NODE", KeywordLine::WithCount},
    {SlopeDataSection::Element, "ELEMENT", KeywordLine::WithCount},
    {SlopeDataSection::MaterialColour, "MATLCOLOR", KeywordLine::WithCount},
    {SlopeDataSection::End, "END", KeywordLine::Plain},
}};

constexpr std::size_t IndexOf(SlopeDataSection section) {
    return static_cast<std::size_t>(section);
}

constexpr const char* KeywordOf(SlopeDataSection section) {
    return kSlopeDataSections[IndexOf(section)].keyword.data();
}

// The section whose keyword starts `text` (a line without its leading blanks), compared over the keyword's
// length in the table's order; false for a line that starts no section.
constexpr bool FindSlopeDataSection(std::string_view text, SlopeDataSection& section) {
    for (const SlopeDataSectionLayout& layout : kSlopeDataSections) {
        if (text.substr(0, layout.keyword.size()) == layout.keyword) {
            section = layout.section;
            return true;
        }
    }
    return false;
}

// The same, taking a keyword only as a whole word: followed by the end of the line, a blank or a tab, so a
// longer word that begins like a keyword starts no section.
constexpr bool FindSlopeDataSectionWord(std::string_view text, SlopeDataSection& section) {
    for (const SlopeDataSectionLayout& layout : kSlopeDataSections) {
        const std::size_t n = layout.keyword.size();
        if (text.substr(0, n) == layout.keyword &&
            (text.size() == n || text[n] == ' ' || text[n] == '\t' || text[n] == '\r' || text[n] == '\n')) {
            section = layout.section;
            return true;
        }
    }
    return false;
}

// The product word of a slope data file's FILEINFO line: a file with another is another product's.
inline constexpr std::string_view kSlopeProductWord = "BRAVIK";

// Value lines as written, and as read back (every line's leading blank is skipped by the scan).
namespace slope_rows {
inline constexpr const char* kFileInfo = " %s %#2.2f";   // product word, version
inline constexpr const char* kFileInfoRead = "%15s %f";  // into a word of 16 characters
inline constexpr int kFileInfoWordChars = 16;
inline constexpr const char* kKeywordCountRead = "%*s %d";  // a table section's count after its keyword
inline constexpr const char* kKeywordCountAndDeviationRead = "%*s %d %f";
inline constexpr const char* kAnalysis = " %5d %5d %5d %+12.4e %5d %5d";  // options, water, direction, prob.
inline constexpr const char* kAnalysisRead = "%d %d %d %f %d %d";
inline constexpr const char* kConverge = " %5d %+12.4e %5d";  // slices, tolerance, trials
inline constexpr const char* kConvergeRead = "%d %f %d";
inline constexpr const char* kInteger = " %5d";  // one value: an option, a point of a list, ...
inline constexpr const char* kIntegerRead = "%d";
inline constexpr const char* kPair = " %+12.4e %+12.4e";  // two reals: a side-function or function point
inline constexpr const char* kPairRead = "%f %f";
inline constexpr const char* kSixReals = " %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e";
inline constexpr const char* kSixRealsRead = "%f %f %f %f %f %f";
inline constexpr const char* kSoil1 = " %5d %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e %3d %2d";
inline constexpr const char* kSoil1Read = "%d %f %f %f %f %f %f %d %d";
inline constexpr const char* kSoil2 = "       %+12.4e %+12.4e %+12.4e %+12.4e %3d %3d";
inline constexpr const char* kSoil2Read = "%f %f %f %f %d %d";
inline constexpr const char* kSoilDeviations = "       %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e";
inline constexpr const char* kFunction = " %5d %5d %+12.4e %+12.4e";  // number, points, fit weight, exponent
inline constexpr const char* kFunctionRead = "%d %d %f %f";
inline constexpr const char* kPoint = " %5d %+12.4e %+12.4e";  // number, x, y (also a mesh node)
inline constexpr const char* kPointRead = "%d %f %f";
inline constexpr const char* kList = " %5d %5d";  // number, point count (line, slip surface)
inline constexpr const char* kListRead = "%d %d";
inline constexpr const char* kTension = " %5d %+12.4e %+12.4e %+12.4e %5d";
inline constexpr const char* kTensionRead = "%d %f %f %f %d";
inline constexpr const char* kGrid = " %5d %5d %5d %5d %5d %1d %+12.4e %1d %+12.4e";
inline constexpr const char* kGridRead = "%d %d %d %d %d %d %f %d %f";
inline constexpr const char* kRadius = " %5d %5d %5d %5d %5d %5d %5d";
inline constexpr const char* kRadiusRead = "%d %d %d %d %d %d %d";
inline constexpr const char* kLimit = " %1d %+12.4e %+12.4e";
inline constexpr const char* kLimitRead = "%d %f %f";
inline constexpr const char* kBlock = " %5d %5d %5d %5d %5d %+12.4e %+12.4e %d %d";
inline constexpr const char* kBlockRead = "%d %d %d %d %d %f %f %d %d";
inline constexpr const char* kRu = " %5d %+12.4e %5d";  // soil, Ru, included
inline constexpr const char* kRuRead = "%d %f %d";
inline constexpr const char* kPiezometric = " %5d %5d %5d";  // soil, points, line number
inline constexpr const char* kPiezometricRead = "%d %d %d";
inline constexpr const char* kContour = " %5d %5d %+12.4e";  // number, points, pressure
inline constexpr const char* kContourRead = "%d %d %f";
inline constexpr const char* kPointValue = " %5d %+12.4e";  // point or soil, one value
inline constexpr const char* kPointValueRead = "%d %f";
inline constexpr const char* kLoad =
    " %5d %+12.4e %+12.4e %+12.4e";  // point, magnitude, direction, deviation
inline constexpr const char* kLoadRead = "%d %f %f %f";
inline constexpr const char* kAnchor = " %5d %+12.4e %5d %5d %+12.4e %5d";
inline constexpr const char* kAnchorRead = "%d %f %d %d %f %d";
inline constexpr const char* kPressureLine = " %5d %5d %+12.4e %5d";  // number, points, pressure, direction
inline constexpr const char* kPressureLineRead = "%d %d %f %d";
inline constexpr const char* kFourReals = " %+12.4e %+12.4e %+12.4e %+12.4e";
inline constexpr const char* kFourRealsRead = "%f %f %f %f";
inline constexpr const char* kElement = " %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d";
inline constexpr const char* kElementRead = "%d %d %d %d %d %d %d %d %d %d";
inline constexpr const char* kColour = " %5d %5d %5d %5d";  // soil, red, green, blue
inline constexpr const char* kColourRead = "%d %d %d %d";
}  // namespace slope_rows

// The title's four lines: description and comments padded to 80, date and time to 95.
inline constexpr std::array<int, 4> kTitlePadding = {80, 80, 95, 95};

// The sides of a table section read from a file: a table takes as many slots as its highest record number,
// so the k-th record read (counting from 1) may carry a number of at most four times k, or up to
// kSparseSlotFloor whatever k is; a few lines never claim the memory of a mesh.
constexpr long long kSparseSlotFloor = 65'536;
constexpr bool SlopeRecordNumberFits(long long number, long long recordsRead) {
    const long long spread = 4 * recordsRead;
    return number <= (spread > kSparseSlotFloor ? spread : kSparseSlotFloor);
}

}  // namespace vh::slope
