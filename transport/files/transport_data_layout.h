#pragma once
// The transport data file (.mrn): its sections in the order the DEFINE program writes them, the version
// from which each is written, and every row with its writer and its parser side by side. The DEFINE
// program's writer and tolerant reader, the solver's strict reader and the CONTOUR program's reader all
// work from these, each with its own acceptance rules over the counts the parsers return.
//
// Every line starts with a blank. A keyword line is " %s", or " %-10s %5d" with a count; integers are
// " %5d", reals " %+12.4e" (three-digit exponents). Readers scan by blanks, except the packed token of a
// NODE row, which is read by position. A parser returns the number of values it read from the front of
// the row (the values the row does not give keep theirs), or kRefusedTransportDataRow when a real it read
// is not finite, so that no reader stores such a value.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/mesh_data_layout.h"

namespace vh::transport {

// The version the DEFINE program writes, and the versions the rows changed at.
constexpr float kTransportDataFileVersion = vh::framework::kMeshDataFileVersion;
// A file without FILEINFO.
constexpr float kTransportVersionWithoutFileInfo = vh::framework::kMeshVersionWithoutFileInfo;
// Functions carry a description line.
constexpr float kTransportDescriptionsSince = vh::framework::kMeshDescriptionsSince;
// NODE rows carry the exit review and the initial condition, PARTICLE rows one particle each, and the
// ANALYSIS row's transport kind is taken.
constexpr float kTransportCurrentRowsSince = vh::framework::kMeshCurrentNodeRowsSince;
// The product word of the FILEINFO line.
inline constexpr const char* kTransportProductWord = "MIRREN";

// In the order written. Time is the seepage file's section, which a transport file may also hold; the
// transport program writes its steps under CTIME.
enum class TransportSection {
    FileInfo,
    Title,
    Analysis,
    Converge,
    CTime,
    Material,
    DFunction,
    SFunction,
    BFunction,
    Node,
    Element,
    Pole,
    Particle,
    Flux,
    Edge,
    MaterialColour,
    Time,
};

// Sections only the transport file has. A section an older file may lack is given a version above every
// file's, so that no reader takes its absence for a cut-off.
inline constexpr vh::framework::MeshSectionKeyword kCTimeSection{"CTIME", 2.0f};
inline constexpr vh::framework::MeshSectionKeyword kDFunctionSection{"DFUNCTION", 3.0f};
inline constexpr vh::framework::MeshSectionKeyword kParticleSection{"PARTICLE", 4.0f};
inline constexpr vh::framework::MeshSectionKeyword kEdgeSection{"EDGE", 4.0f};
inline constexpr vh::framework::MeshSectionKeyword kSeepageTimeSection{"TIME", 1.0e9f};

inline constexpr vh::framework::MeshDataLayout<TransportSection, 17> kTransportLayout = {{{
    {TransportSection::FileInfo, vh::framework::kFileInfoSection},
    {TransportSection::Title, vh::framework::kTitleSection},
    {TransportSection::Analysis, vh::framework::kAnalysisSection},
    {TransportSection::Converge, vh::framework::kConvergeSection},
    {TransportSection::CTime, kCTimeSection},
    {TransportSection::Material, vh::framework::kMaterialSection},
    {TransportSection::DFunction, kDFunctionSection},
    {TransportSection::SFunction, vh::framework::kSFunctionSection},
    {TransportSection::BFunction, vh::framework::kBFunctionSection},
    {TransportSection::Node, vh::framework::kNodeSection},
    {TransportSection::Element, vh::framework::kElementSection},
    {TransportSection::Pole, vh::framework::kPoleSection},
    {TransportSection::Particle, kParticleSection},
    {TransportSection::Flux, vh::framework::kFluxSection},
    {TransportSection::Edge, kEdgeSection},
    {TransportSection::MaterialColour, vh::framework::kMaterialColourSection},
    {TransportSection::Time, kSeepageTimeSection},
}}};
static_assert(kTransportLayout.InEnumOrder());

constexpr const char* TransportKeyword(TransportSection section) {
    return kTransportLayout.Keyword(section);
}

// The section whose keyword starts `text` (a line without its leading blanks); false for a line that
// starts no section.
constexpr bool FindTransportSection(std::string_view text, TransportSection& section) {
    return kTransportLayout.Find(text, section);
}

// The sections a reader has met.
using TransportSectionsSeen = vh::framework::MeshSectionsSeen<kTransportLayout>;

// The three function sections in the order written; kind k (1-3) is entry k - 1.
inline constexpr TransportSection kTransportFunctionSections[3] = {
    TransportSection::DFunction, TransportSection::SFunction, TransportSection::BFunction};
constexpr int kTransportDiffusionFunction = 1;
constexpr int kTransportAdsorptionFunction = 2;
constexpr int kTransportBoundaryFunction = 3;

// Material and function tables hold at most this many slots (their counts are 8 bits wide).
constexpr int kTransportMaxByteSlots = 255;
// Boundary-function numbers in a NODE row take two digits.
constexpr int kTransportLargestPackedFunction = 99;

using vh::framework::kMaxMeshFileRecords;
using vh::framework::RecordNumberFitsRecordsRead;
using vh::framework::ScanKeywordCount;

constexpr int kRefusedTransportDataRow = -1;

// " %-10s %5d".
std::string TransportKeywordLine(TransportSection section, long long count);
// " %s".
std::string TransportKeywordOnlyLine(TransportSection section);

// FILEINFO's line " %s %#2.2f": the product word and the version. The parser ("%*s %f") returns the
// values read.
std::string FormatTransportFileInfo(float version);
int ParseTransportFileInfo(const char* text, float& version);

// The four TITLE lines " %-*s": title and comments padded to 80 characters, the last-saved date and time
// to 15. A reader trims both ends.
constexpr int kTransportTitleWidth = 80;
constexpr int kTransportDateWidth = 15;
std::string FormatTransportTitleLine(std::string_view text, int width);

// ANALYSIS " %5d %5d %+12.4e %5d %5d %5d": transport kind (0 advection-dispersion, 1 density-dependent,
// 2 particle tracking), view (1 2-D, 2 axisymmetric, 3 plan), unit weight of water, a constant 1, time
// integration (0 backward, 1 central difference), tracking direction (0 forward, 1 backward).
struct TransportAnalysisRow {
    std::int32_t kind = 0;
    std::int32_t view = 0;
    float unitWeightOfWater = 0.0f;
    std::int32_t constant = 1;
    std::int32_t timeIntegration = 0;
    std::int32_t trackingDirection = 0;
};
std::string FormatTransportAnalysis(const TransportAnalysisRow& row);
int ParseTransportAnalysis(const char* text, TransportAnalysisRow& row);

// CONVERGE " %5d %+12.4e": maximum iterations, tolerance in percent.
struct TransportConvergeRow {
    std::int32_t maxIterations = 0;
    float tolerancePercent = 0.0f;
};
std::string FormatTransportConverge(const TransportConvergeRow& row);
int ParseTransportConverge(const char* text, TransportConvergeRow& row);

// The CTIME keyword line (and the seepage file's TIME line, read alike)
// " %-10s %5d %+12.4e %+12.4e %+12.4e %+12.4e %5d %5d %5d": the count of rows, then start time, initial
// increment, maximum increment (0 = none), expansion factor, number of steps to generate, start saving at
// step, save multiples of. The parser ("%*s %lld ...") returns the values read after the keyword.
struct TransportTimeLine {
    long long count = 0;
    float startTime = 0.0f;
    float initialIncrement = 0.0f;
    float maxIncrement = 0.0f;
    float expansionFactor = 0.0f;
    std::int32_t stepCount = 0;
    std::int32_t startSavingAt = 0;
    std::int32_t saveMultiplesOf = 0;
};
std::string FormatTransportTimeLine(const TransportTimeLine& line);
int ParseTransportTimeLine(const char* text, TransportTimeLine& line);

// A time-step row " %5d %+12.4e %+12.4e %5d": step (from 1), increment, elapsed time, save flag.
using TransportTimeRow = vh::framework::MeshTimeRow;
std::string FormatTransportTimeRow(const TransportTimeRow& row);
int ParseTransportTimeRow(const char* text, TransportTimeRow& row);

// A MATERIAL row " %5d %5d %5d %+12.4e %+12.4e %+12.4e %+12.4e %5d": number, diffusion function,
// adsorption function, longitudinal and transverse dispersivity, decay half-life, dry density, seepage
// conductivity function (0 = a null material).
struct TransportMaterialRow {
    std::int32_t number = 0;
    std::int32_t diffusionFunction = 0;
    std::int32_t adsorptionFunction = 0;
    float longitudinalDispersivity = 0.0f;
    float transverseDispersivity = 0.0f;
    float halfLife = 0.0f;
    float dryDensity = 0.0f;
    std::int32_t seepageFunction = 0;
};
constexpr int kTransportMaterialValues = 8;
std::string FormatTransportMaterial(const TransportMaterialRow& row);
int ParseTransportMaterial(const char* text, TransportMaterialRow& row);

// A function's header: " %5d %5d %+12.4e %+12.4e" (number, point count, fit weight, curve exponent), or
// for a boundary function " %5d %5d %5d %+12.4e %+12.4e %5d" (number, point count, boundary kind, fit
// weight, curve exponent, cycle flag). Then the description line (" %s", from version 3) and one
// " %+12.4e %+12.4e" row per point.
struct TransportFunctionHeader {
    std::int32_t number = 0;
    std::int32_t pointCount = 0;
    std::int32_t boundaryKind = 0;
    float fitWeight = 0.0f;
    float exponent = 1.5f;
    std::int32_t cycle = 0;
};
std::string FormatTransportFunctionHeader(int kind, const TransportFunctionHeader& row);
// The values read in the order of the kind's layout.
int ParseTransportFunctionHeader(const char* text, int kind, TransportFunctionHeader& row);
// " %s".
std::string FormatTransportDescription(std::string_view description);
std::string FormatTransportFunctionPoint(float x, float y);
int ParseTransportFunctionPoint(const char* text, float& x, float& y);

// A NODE row " %5d %+12.4e %+12.4e %+12.4e %+12.4e %1d%02d%1d%1d %+12.4e": number, x, y, z, boundary
// action, then run together the boundary type (1 digit), boundary function (2), exit review (1) and
// initial-condition type (1), and the initial concentration. Before version 4: number, x, y, z, action, a
// real no program uses, and the boundary type and function ("%1d%2d") only.
struct TransportNodeRow {
    std::int32_t number = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float boundaryValue = 0.0f;
    std::int32_t boundaryType = 0;
    std::int32_t boundaryFunction = 0;
    std::int32_t exitReview = 0;
    std::int32_t initialType = 0;
    float initialValue = 0.0f;
};
constexpr int kTransportNodeValues = 10;
constexpr int kTransportOlderNodeValues = 7;
// The writer gives a function above 99 three digits, which reads back as another row: a writer refuses
// such a problem before it writes (TransportNodeRowFits).
std::string FormatTransportNode(const TransportNodeRow& row);
bool TransportNodeRowFits(const TransportNodeRow& row);
// The values read in the order of the current layout (the unused real of older rows not counted).
int ParseTransportNode(const char* text, float version, TransportNodeRow& row);

// An ELEMENT row: the shared mesh layout (vh::framework::MeshElementRow), written without a fill step.
using TransportElementRow = vh::framework::MeshElementRow;
std::string FormatTransportElement(const TransportElementRow& row);
int ParseTransportElement(const char* text, TransportElementRow& row);

// The POLE point " %+12.4e %+12.4e".
std::string FormatTransportPole(float x, float y);
int ParseTransportPole(const char* text, float& x, float& y);

// A PARTICLE row " %5d %+12.4e %+12.4e %5d": running number (from 1), x, y, element holding it.
struct TransportParticleRecordRow {
    std::int32_t number = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t element = 0;
};
constexpr int kTransportParticleRecordValues = 4;
std::string FormatTransportParticleRecord(const TransportParticleRecordRow& row);
int ParseTransportParticleRecord(const char* text, TransportParticleRecordRow& row);

// Before version 4 the PARTICLE keyword line carries a group count and a particle count ("%*s %d %d");
// each group is a line of group number, element and particle count ("%d%d%d") followed by that many
// lines of x and y.
struct TransportParticleGroupsLine {
    long long groupCount = 0;
    long long particleCount = 0;
};
int ParseTransportParticleGroupsLine(const char* text, TransportParticleGroupsLine& line);
struct TransportParticleGroupRow {
    std::int32_t number = 0;
    std::int32_t element = 0;
    long long particleCount = 0;
};
constexpr int kTransportParticleGroupValues = 3;
int ParseTransportParticleGroup(const char* text, TransportParticleGroupRow& row);
int ParseTransportParticlePoint(const char* text, float& x, float& y);

// A FLUX section " %5d %5d" (number, segment count), then per segment
// " %5d %+12.4e %+12.4e %+12.4e %+12.4e" (the section's number again, which the parser skips, and x1,
// y1, x2, y2).
std::string FormatTransportFluxSection(int number, int segmentCount);
int ParseTransportFluxSection(const char* text, std::int32_t& number, long long& segmentCount);
using TransportSegmentRow = vh::framework::MeshSegmentRow;
std::string FormatTransportSegment(int section, const TransportSegmentRow& row);
int ParseTransportSegment(const char* text, TransportSegmentRow& row);
// The same with the section's number, which a reader matches to the section the row stands in.
int ParseTransportNumberedSegment(const char* text, std::int32_t& section, TransportSegmentRow& row);

// An EDGE row, one per edge of the mesh, " %5d %5d %5d %5d %+12.4e %5d %5d": node 1, node 2 (node 1 <
// node 2), element 1, element 2 (0 on the mesh boundary), the edge's unit mass flux qm, its boundary
// function, and whether it carries a qm boundary.
struct TransportEdgeRow {
    std::int32_t node1 = 0;
    std::int32_t node2 = 0;
    std::int32_t element1 = 0;
    std::int32_t element2 = 0;
    float value = 0.0f;
    std::int32_t boundaryFunction = 0;
    std::int32_t hasBoundary = 0;
};
constexpr int kTransportEdgeValues = 7;
std::string FormatTransportEdge(const TransportEdgeRow& row);
int ParseTransportEdge(const char* text, TransportEdgeRow& row);

// A MATLCOLOR row " %5d %5d %5d %5d": material number, red, green, blue.
using TransportColourRow = vh::framework::MeshColourRow;
inline constexpr auto& FormatTransportColour = vh::framework::FormatMeshColourRow;
inline constexpr auto& ParseTransportColour = vh::framework::ParseMeshColourRow;
inline constexpr auto& TransportColourWord = vh::framework::MeshColourWord;
inline constexpr auto& TransportColourOf = vh::framework::MeshColourOf;

}  // namespace vh::transport
