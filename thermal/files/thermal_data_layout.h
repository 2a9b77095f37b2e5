#pragma once
// The thermal data file (.kld): its sections in the order the DEFINE program writes them, the version
// from which each is written, and every row with its writer and its parser side by side. The DEFINE
// program's writer and tolerant reader, the solver's strict reader and the display's reader all work
// from these, each with its own acceptance rules over the counts the parsers return.
//
// Every line starts with a blank. A keyword line is " %s", or " %-10s %5d" with a count; integers are
// " %5d", reals " %+12.4e" (three-digit exponents). Readers scan by blanks, except the packed token of a
// NODE row, which is read by position.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/mesh_data_layout.h"

namespace vh::thermal {

// The version the DEFINE program writes, and the versions the rows changed at.
constexpr float kThermalDataFileVersion = vh::framework::kMeshDataFileVersion;
// A file without FILEINFO.
constexpr float kThermalVersionWithoutFileInfo = vh::framework::kMeshVersionWithoutFileInfo;
// Functions carry a description line; node boundary types were kept with the boundary functions before.
constexpr float kThermalDescriptionsSince = vh::framework::kMeshDescriptionsSince;
// NODE rows carry the initial condition; before, a real no program uses stood before the packed token.
constexpr float kThermalInitialConditionsSince = vh::framework::kMeshCurrentNodeRowsSince;
// The product word of the FILEINFO line.
inline constexpr const char* kThermalProductWord = "KALDOR";

// In the order written.
enum class ThermalSection {
    FileInfo,
    Title,
    Analysis,
    Converge,
    Time,
    Material,
    KFunction,
    SFunction,
    BFunction,
    MFunction,
    Node,
    Element,
    Pole,
    Flux,
    QBoundary,
    MaterialColour,
};

inline constexpr vh::framework::MeshDataLayout<ThermalSection, 16> kThermalLayout = {{{
    {ThermalSection::FileInfo, vh::framework::kFileInfoSection},
    {ThermalSection::Title, vh::framework::kTitleSection},
    {ThermalSection::Analysis, vh::framework::kAnalysisSection},
    {ThermalSection::Converge, vh::framework::kConvergeSection},
    {ThermalSection::Time, vh::framework::kTimeSection},
    {ThermalSection::Material, vh::framework::kMaterialSection},
    {ThermalSection::KFunction, vh::framework::kKFunctionSection},
    {ThermalSection::SFunction, vh::framework::kSFunctionSection},
    {ThermalSection::BFunction, vh::framework::kBFunctionSection},
    {ThermalSection::MFunction, vh::framework::kMFunctionSection},
    {ThermalSection::Node, vh::framework::kNodeSection},
    {ThermalSection::Element, vh::framework::kElementSection},
    {ThermalSection::Pole, vh::framework::kPoleSection},
    {ThermalSection::Flux, vh::framework::kFluxSection},
    {ThermalSection::QBoundary, vh::framework::kEdgeBoundarySection},
    {ThermalSection::MaterialColour, vh::framework::kMaterialColourSection},
}}};
static_assert(kThermalLayout.InEnumOrder());

constexpr const char* ThermalKeyword(ThermalSection section) {
    return kThermalLayout.Keyword(section);
}

// The section whose keyword starts `text` (a line without its leading blanks); false for a line that
// starts no section.
constexpr bool FindThermalSection(std::string_view text, ThermalSection& section) {
    return kThermalLayout.Find(text, section);
}

// The sections a reader has met.
using ThermalSectionsSeen = vh::framework::MeshSectionsSeen<kThermalLayout>;

// The four function sections in the order written; kind k (1-4) is entry k - 1.
inline constexpr ThermalSection kThermalFunctionSections[4] = {
    ThermalSection::KFunction, ThermalSection::SFunction, ThermalSection::BFunction,
    ThermalSection::MFunction};
constexpr int kThermalConductivityFunction = 1;
constexpr int kThermalUnfrozenWaterFunction = 2;
constexpr int kThermalBoundaryFunction = 3;
constexpr int kThermalModifierFunction = 4;

// Material and function tables hold at most this many slots (their counts are 8 bits wide).
constexpr int kThermalMaxByteSlots = 255;
// Function numbers in a NODE row take two digits.
constexpr int kThermalLargestPackedFunction = 99;

using vh::framework::kMaxMeshFileRecords;
using vh::framework::RecordNumberFitsRecordsRead;
using vh::framework::ScanKeywordCount;

// " %-10s %5d".
std::string ThermalKeywordLine(ThermalSection section, long long count);
// " %s".
std::string ThermalKeywordOnlyLine(ThermalSection section);

// FILEINFO's line " %s %#2.2f": the product word and the version. The parser ("%*s %f") returns the
// values read.
std::string FormatThermalFileInfo(float version);
int ParseThermalFileInfo(const char* text, float& version);

// ANALYSIS " %5d %5d %+12.4e %5d %+12.4e %5d": kind (1 steady-state, 2 transient), view (1 2-dimensional,
// 2 axisymmetric, 3 plan), latent heat of water, a constant 1, phase-change temperature, sort direction.
struct ThermalAnalysisRow {
    std::int32_t kind = 0;
    std::int32_t view = 0;
    float latentHeat = 0.0f;
    std::int32_t constant = 1;
    float phaseChangeTemperature = 0.0f;
    std::int32_t sortDirection = 0;
};
std::string FormatThermalAnalysis(const ThermalAnalysisRow& row);
int ParseThermalAnalysis(const char* text, ThermalAnalysisRow& row);

// CONVERGE " %5d %+12.4e %5d": maximum iterations, tolerance in percent, Gauss regions per iteration.
struct ThermalConvergeRow {
    std::int32_t maxIterations = 0;
    float tolerancePercent = 0.0f;
    std::int32_t gaussRegions = 0;
};
std::string FormatThermalConverge(const ThermalConvergeRow& row);
int ParseThermalConverge(const char* text, ThermalConvergeRow& row);
// The Gauss regions of the row read as a real ("%*d %*f %f"), for a reader that must tell "0.5", which
// the integer scan reads as 0, from a whole number; 1 when it was read.
int ParseThermalConvergeRegions(const char* text, float& regions);

// The TIME keyword line " %-10s %5d %+12.4e %+12.4e %+12.4e %+12.4e %5d %5d %5d": the count of rows,
// then start time, initial increment, maximum increment, expansion factor, number of steps, start saving
// at step, save multiples of. The parser ("%*s %lld ...") returns the values read after the keyword.
struct ThermalTimeLine {
    long long count = 0;
    float startTime = 0.0f;
    float initialIncrement = 0.0f;
    float maxIncrement = 0.0f;
    float expansionFactor = 0.0f;
    std::int32_t stepCount = 0;
    std::int32_t startSavingAt = 0;
    std::int32_t saveMultiplesOf = 0;
};
std::string FormatThermalTimeLine(const ThermalTimeLine& line);
int ParseThermalTimeLine(const char* text, ThermalTimeLine& line);

// A TIME row " %5d %+12.4e %+12.4e %5d": step (from 1), increment, elapsed time, save flag; every mesh
// product writes its rows alike.
using ThermalTimeRow = vh::framework::MeshTimeRow;
inline constexpr auto& FormatThermalTimeRow = vh::framework::FormatMeshTimeRow;
inline constexpr auto& ParseThermalTimeRow = vh::framework::ParseMeshTimeRow;

// A MATERIAL row " %5d %5d %5d %+12.4e %+12.4e %+12.4e": number, conductivity function, unfrozen water
// content function, frozen and unfrozen volumetric heat capacity, volumetric water content.
struct ThermalMaterialRow {
    std::int32_t number = 0;
    std::int32_t conductivityFunction = 0;
    std::int32_t unfrozenFunction = 0;
    float frozenHeatCapacity = 0.0f;
    float unfrozenHeatCapacity = 0.0f;
    float waterContent = 0.0f;
};
std::string FormatThermalMaterial(const ThermalMaterialRow& row);
int ParseThermalMaterial(const char* text, ThermalMaterialRow& row);

// A function's header: " %5d %5d %+12.4e %+12.4e" (number, point count, fit weight, curve exponent), or
// for a boundary function " %5d %5d %5d %5d %+12.4e %+12.4e %5d" (number, point count, boundary type, a
// constant 0, fit weight, curve exponent, cycle flag). Then the description line (" %s", from version 3)
// and one " %+12.4e %+12.4e" row per point.
struct ThermalFunctionHeader {
    std::int32_t number = 0;
    std::int32_t pointCount = 0;
    std::int32_t boundaryType = 0;
    std::int32_t constant = 0;
    float fitWeight = 0.0f;
    float exponent = 1.5f;
    std::int32_t cycle = 0;
};
std::string FormatThermalFunctionHeader(int kind, const ThermalFunctionHeader& row);
int ParseThermalFunctionHeader(const char* text, int kind, ThermalFunctionHeader& row);
inline constexpr auto& FormatThermalFunctionPoint = vh::framework::FormatMeshRealPair;
inline constexpr auto& ParseThermalFunctionPoint = vh::framework::ParseMeshRealPair;

// A NODE row " %5d %+12.4e %+12.4e %+12.4e %1d%02d%02d%1d %+12.4e": number, x, y, boundary action, then
// run together the boundary type (1 digit), boundary function (2), modifier function (2) and
// initial-condition type (1), and the initial-condition action. Before version 4: number, x, y,
// boundary action, a real no program uses, and the token without the initial-condition type.
struct ThermalNodeRow {
    std::int32_t number = 0;
    float x = 0.0f;
    float y = 0.0f;
    float boundaryValue = 0.0f;
    std::int32_t boundaryType = 0;
    std::int32_t boundaryFunction = 0;
    std::int32_t modifierFunction = 0;
    std::int32_t initialType = 0;
    float initialValue = 0.0f;
};
std::string FormatThermalNode(const ThermalNodeRow& row);
// The values read in the order of the current layout (the unused real of older rows not counted).
int ParseThermalNode(const char* text, float version, ThermalNodeRow& row);

// An ELEMENT row: the shared mesh layout (vh::framework::MeshElementRow), written without a fill step.
using ThermalElementRow = vh::framework::MeshElementRow;
std::string FormatThermalElement(const ThermalElementRow& row);
int ParseThermalElement(const char* text, ThermalElementRow& row);

// The rows every mesh product writes alike: the POLE point " %+12.4e %+12.4e"; a FLUX section " %5d %5d"
// (number, segment count), then per segment " %5d %+12.4e %+12.4e %+12.4e %+12.4e" (the section's number
// again, which the parser skips, and x1, y1, x2, y2); a qBOUNDARY row " %5d %5d %5d %5d %+12.4e %5d %5d"
// (node 1, node 2, element 1, element 2, unit flux q, boundary function, modifier function); a MATLCOLOR
// row " %5d %5d %5d %5d" (number, red, green, blue).
inline constexpr auto& FormatThermalPole = vh::framework::FormatMeshRealPair;
inline constexpr auto& ParseThermalPole = vh::framework::ParseMeshRealPair;
inline constexpr auto& FormatThermalFluxSection = vh::framework::FormatMeshFluxSectionRow;
inline constexpr auto& ParseThermalFluxSection = vh::framework::ParseMeshFluxSectionRow;
using ThermalSegmentRow = vh::framework::MeshSegmentRow;
inline constexpr auto& FormatThermalSegment = vh::framework::FormatMeshSegmentRow;
inline constexpr auto& ParseThermalSegment = vh::framework::ParseMeshSegmentRow;
using ThermalEdgeBoundaryRow = vh::framework::MeshEdgeBoundaryRow;
inline constexpr auto& FormatThermalEdgeBoundary = vh::framework::FormatMeshEdgeBoundaryRow;
inline constexpr auto& ParseThermalEdgeBoundary = vh::framework::ParseMeshEdgeBoundaryRow;
using ThermalColourRow = vh::framework::MeshColourRow;
inline constexpr auto& FormatThermalColour = vh::framework::FormatMeshColourRow;
inline constexpr auto& ParseThermalColour = vh::framework::ParseMeshColourRow;
inline constexpr auto& ThermalColourWord = vh::framework::MeshColourWord;
inline constexpr auto& ThermalColourOf = vh::framework::MeshColourOf;

}  // namespace vh::thermal
