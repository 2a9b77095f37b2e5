#pragma once
// The stress data file (.stv): its sections in the order the DEFINE program writes them, the version from
// which each is written, and every row with its writer and its parser side by side. The DEFINE program's
// writer and tolerant reader, the solver's strict reader and the display's reader all work from these,
// each with its own acceptance rules over the counts the parsers return.
//
// Every line starts with a blank. A keyword line is " %s", or " %-10s %5d" with a count; integers are
// " %5d" (" %3d" for an element's infinity directions), reals " %+12.4e" (three-digit exponents). Readers
// scan by blanks, except the packed condition code of a NODE row, which is read by position.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/mesh_data_layout.h"
#include "framework/core/row_fields.h"
#include "framework/core/stress_data_sections.h"

namespace vh::stress {

// The version the DEFINE program writes, and the versions the layout changed at.
constexpr float kStressDataFileVersion = vh::framework::kMeshDataFileVersion;
constexpr float kStressVersionWithoutFileInfo = vh::framework::kMeshVersionWithoutFileInfo;
// Function blocks carry a description line, and nodes keep their condition types beside their functions.
constexpr float kStressDescriptionsSince = vh::framework::kMeshDescriptionsSince;
// The current ANALYSIS row, node condition types (3 a spring, no node pressures), boundary-function kinds,
// material parameter types and H-Modulus functions, node rows with their rotation digit.
using vh::framework::kStressCurrentCodesSince;
// Elastic-plastic materials keep a dilation angle of their own.
constexpr float kStressDilationSince = 4.1f;
// The product word of the FILEINFO line.
inline constexpr const char* kStressProductWord = "STROVA";
// Readers take this many characters of a line: an element row of six-digit numbers with its fill step, the
// longest row of the file, runs to it.
constexpr int kStressDataFileLineChars = 99;

using vh::framework::kStressLayout;
using vh::framework::StressSection;

constexpr const char* StressKeyword(StressSection section) {
    return kStressLayout.Keyword(section);
}

// The section whose keyword starts `text` (a line without its leading blanks); false for a line that
// starts no section.
constexpr bool FindStressSection(std::string_view text, StressSection& section) {
    return kStressLayout.Find(text, section);
}

using StressSectionsSeen = vh::framework::MeshSectionsSeen<kStressLayout>;
using vh::framework::kRowNotWhole;

// The four function sections in the order written; kind k (1-4) is entry k - 1.
inline constexpr StressSection kStressFunctionSections[4] = {
    StressSection::BCFunction, StressSection::ACFunction, StressSection::HFunction, StressSection::BFunction};

// Whether a line that starts no section starts like a row of numbers (vh::framework::StartsLikeRow): one
// right after a section's last row is a row the section did not take.
inline constexpr auto& StressLineStartsRow = vh::framework::StartsLikeRow;

// " %-10s %5d" and " %s".
std::string StressKeywordLine(StressSection section, long long count);
std::string StressKeywordOnlyLine(StressSection section);

// FILEINFO's line " %s %#2.2f": the product word and the version; the parser ("%*s %f") returns the values
// read.
std::string FormatStressFileInfo(float version);
int ParseStressFileInfo(const char* text, float& version);

// The analysis type codes of the file: 1 load/deformation, 3 in-situ, 4 consolidation (2, a volume-change
// analysis, in earlier files only); the views 1 2-dimensional, 2 axisymmetric.
constexpr int kLoadDeformationCode = 1;
constexpr int kVolumeChangeCode = 2;
constexpr int kInsituCode = 3;
constexpr int kConsolidationCode = 4;

// ANALYSIS " %5d %5d %+12.4e %5d %5d %5d": type code, view code, unit weight of water, a reserved 1, sort
// direction, adjust fill. Files before version 4 ("%d %d %f %f %f %d %d"): type code, view code, unit
// weight of water, the first and second elevation of an in-situ water table, the reserved value and the
// sort direction, no adjust fill. The parser returns the values read in the row's own order.
struct StressAnalysisRow {
    std::int32_t type = 0;
    std::int32_t view = 0;
    float unitWeightOfWater = 0.0f;
    std::int32_t reserved = 1;
    std::int32_t sortDirection = 0;
    std::int32_t adjustFill = 0;
    float firstElevation = 0.0f;   // before version 4
    float secondElevation = 0.0f;  // before version 4
};
std::string FormatStressAnalysis(const StressAnalysisRow& row);
int ParseStressAnalysis(const char* text, float version, StressAnalysisRow& row);

// The CONVERGE keyword line carries the norm code: 0 displacement norm only, 1 unbalanced-load norm only,
// 2 both. Its row " %5d %+12.4e %+12.4e": maximum iterations, the displacement and unbalanced-load
// tolerances in percent.
constexpr int kDisplacementNormOnly = 0;
constexpr int kUnbalancedLoadNormOnly = 1;
constexpr int kBothNorms = 2;
using StressConvergeRow = vh::framework::StressConvergeRow;
inline constexpr auto& FormatStressConverge = vh::framework::FormatStressConvergeRow;
int ParseStressConverge(const char* text, StressConvergeRow& row);

// The TIME keyword line " %-10s %5d %+12.4e %+12.4e %+12.4e %+12.4e %5d %5d %5d": the count of rows, then
// start time, initial increment, maximum increment, expansion factor, number of steps, start saving at
// step, save multiples of. The parser ("%*s %lld ...") returns the values read after the keyword.
struct StressTimeLine {
    long long count = 0;
    float startTime = 0.0f;
    float initialIncrement = 0.0f;
    float maxIncrement = 0.0f;
    float expansionFactor = 0.0f;
    std::int32_t stepCount = 0;
    std::int32_t startSavingAt = 0;
    std::int32_t saveMultiplesOf = 0;
};
std::string FormatStressTimeLine(const StressTimeLine& line);
int ParseStressTimeLine(const char* text, StressTimeLine& line);

// A TIME row " %5d %+12.4e %+12.4e %5d": step, increment, elapsed time, save flag.
using StressTimeRow = vh::framework::MeshTimeRow;
inline constexpr auto& FormatStressTimeRow = vh::framework::FormatMeshTimeRow;
int ParseStressTimeRow(const char* text, StressTimeRow& row);

// The line after an earlier file's LOAD keyword ("%d %d %d"): the load-step count and two values; with
// all three read, one row "%d %d" (step, save flag) follows per step.
struct StressLoadLine {
    long long count = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;
};
int ParseStressLoadLine(const char* text, StressLoadLine& line);
int ParseStressLoadRow(const char* text, std::int32_t& step, std::int32_t& save);

// A material's three lines: the framework's stress material rows (vh::framework::StressMaterialRow), which
// the seepage side of a consolidation run reads too.
using StressMaterialRow = vh::framework::StressMaterialRow;
using vh::framework::kStressLeastEvenParameters;
using vh::framework::kStressLeastMaterialHeadFields;
using vh::framework::kStressLeastOddParameters;
inline constexpr auto& FormatStressMaterialHead = vh::framework::FormatStressMaterialHead;
inline constexpr auto& FormatStressMaterialOddParameters = vh::framework::FormatStressMaterialOddParameters;
inline constexpr auto& FormatStressMaterialEvenParameters = vh::framework::FormatStressMaterialEvenParameters;
inline constexpr auto& ParseStressMaterialHead = vh::framework::ParseStressMaterialHead;
inline constexpr auto& ParseStressMaterialOddParameters = vh::framework::ParseStressMaterialOddParameters;
inline constexpr auto& ParseStressMaterialEvenParameters = vh::framework::ParseStressMaterialEvenParameters;

// A function's header: " %5d %5d %+12.4e %+12.4e" (number, point count, fit weight, exponent), or for a
// boundary function " %5d %5d %5d %+12.4e %+12.4e %5d" (number, point count, boundary kind, fit weight,
// exponent, cycle flag). Then the description line (" %s", from version 3) and one " %+12.4e %+12.4e" row
// per point.
struct StressFunctionHeader {
    std::int32_t number = 0;
    long long pointCount = 0;
    std::int32_t boundaryKind = 0;
    float fitWeight = 0.0f;
    float exponent = 1.5f;
    std::int32_t cycle = 0;
};
std::string FormatStressFunctionHeader(int kind, const StressFunctionHeader& row);
int ParseStressFunctionHeader(const char* text, int kind, StressFunctionHeader& row);
inline constexpr auto& FormatStressFunctionPoint = vh::framework::FormatMeshRealPair;
int ParseStressFunctionPoint(const char* text, float& x, float& y);

// A NODE row: the framework's stress node row (vh::framework::StressNodeRow), its code read by position.
using StressNodeRow = vh::framework::StressNodeRow;
std::string FormatStressNode(const StressNodeRow& row);
int ParseStressNode(const char* text, float version, StressNodeRow& row);
// Whether the row's condition code, from its first digit to the end of the row, is the number of digits
// the version writes (7, before version 4 6) and nothing else, blanks between them aside: a function
// number of three digits would shift the digits after it into other fields.
bool StressNodeCodeIsWhole(const char* text, float version);

// An ELEMENT row: the shared mesh layout with the fill or excavation step after the infinity directions
// (" %5d").
using StressElementRow = vh::framework::MeshElementRow;
std::string FormatStressElement(const StressElementRow& row);
int ParseStressElement(const char* text, StressElementRow& row);
// Whether `read` fields make a whole element row of a file of `version`: the fifteen written since
// version 4; earlier files wrote fourteen (no fill or excavation step), or twelve (no infinity
// directions either). A row of another count lost a field, and the fields after it moved up into its
// place (a thickness deleted makes the x infinity the thickness).
bool StressElementRowComplete(int read, float version);

// Whether an element with fill or excavation step `fillStep` is present at step `step` (-1 or 0 the
// initial state): permanent elements always, placed ones from their step on, removed ones before theirs.
// Any step a file holds is taken, the least an int holds too.
bool IsStressElementPresentAtStep(std::int32_t fillStep, int step);

// The POLE point " %+12.4e %+12.4e".
inline constexpr auto& FormatStressPole = vh::framework::FormatMeshRealPair;
int ParseStressPole(const char* text, float& x, float& y);

// A water-table line's header " %5d %5d %+12.4e": number, segment count, maximum negative pressure head;
// then per segment " %5d %+12.4e %+12.4e %+12.4e %+12.4e": its index from 1, x1, y1, x2, y2.
using StressWaterTableRow = vh::framework::MeshWaterTableRow;
inline constexpr auto& FormatStressWaterTable = vh::framework::FormatMeshWaterTableRow;
int ParseStressWaterTable(const char* text, StressWaterTableRow& row);
using StressSegmentRow = vh::framework::MeshSegmentRow;
inline constexpr auto& FormatStressSegment = vh::framework::FormatMeshSegmentRow;
// Segment `index` (from 1) of its line: the coordinates read (4 for a whole row), 0 for a row of another
// number, so that a segment left out or repeated is refused rather than joined to the wrong neighbours.
// Files of earlier versions are held to no numbering there: their leading number is passed over.
int ParseStressSegment(const char* text, float version, long long index, StressSegmentRow& row);

// A PRESSUREBOUNDARY row " %5d %5d %5d %5d %5d %+12.4e %5d %+12.4e %5d": node 1, node 2, element 1,
// element 2, pressure type, action 1, function 1, action 2, function 2.
struct StressPressureRow {
    std::int32_t node1 = 0;
    std::int32_t node2 = 0;
    std::int32_t element1 = 0;
    std::int32_t element2 = 0;
    std::int32_t pressureType = 0;
    float action1 = 0.0f;
    std::int32_t function1 = 0;
    float action2 = 0.0f;
    std::int32_t function2 = 0;
};
std::string FormatStressPressure(const StressPressureRow& row);
int ParseStressPressure(const char* text, StressPressureRow& row);

// A STRUCTURAL row " %5d %5d %5d %5d %5d %+12.4e %+12.4e %+12.4e": node 1, node 2, element 1, element 2,
// structural type, E-modulus, moment of inertia, cross-sectional area.
struct StressStructuralRow {
    std::int32_t node1 = 0;
    std::int32_t node2 = 0;
    std::int32_t element1 = 0;
    std::int32_t element2 = 0;
    std::int32_t structuralType = 0;
    float modulus = 0.0f;
    float inertia = 0.0f;
    float area = 0.0f;
};
std::string FormatStressStructural(const StressStructuralRow& row);
int ParseStressStructural(const char* text, StressStructuralRow& row);

// A MATLCOLOR row " %5d %5d %5d %5d": number, red, green, blue.
using StressColourRow = vh::framework::MeshColourRow;
inline constexpr auto& FormatStressColour = vh::framework::FormatMeshColourRow;
int ParseStressColour(const char* text, StressColourRow& row);
inline constexpr auto& StressColourWord = vh::framework::MeshColourWord;
inline constexpr auto& StressColourOf = vh::framework::MeshColourOf;

}  // namespace vh::stress
