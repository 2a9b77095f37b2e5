#pragma once
// The rows of the seepage data file (.wnd), one parser per kind of row, as Wendal DEFINE, SOLVE and
// CONTOUR read them, and beside each the writer Wendal DEFINE saves it by (the sections are in
// data_file_layout.h). Each parser returns the number of values it
// read from the front of the row, or -1 when anything follows the last of them (the function headers
// excepted: their rows go on with values some readers leave); the values the row does not give keep theirs.
// What a program accepts is its own: it applies its rules over these counts and values.
#include <cstdint>
#include <string>

#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"

namespace vh::seepage {

// The NODE row, shared with the programs of other products that import a seepage mesh.
using SeepageNodeRow = vh::framework::SeepageNodeRow;
using vh::framework::FormatSeepageNodeRow;
using vh::framework::ParseSeepageNodeRow;

// The ELEMENT row of every mesh product.
using SeepageElementRow = vh::framework::MeshElementRow;
using vh::framework::ParseMeshElementRow;

// The count of a keyword line ("NODE      12", "%*s %lld") and its writer, the keyword line without a
// count, and the FILEINFO row of the product word and version.
using vh::framework::FormatFileInfoRow;
using vh::framework::FormatKeywordCount;
using vh::framework::FormatKeywordLine;
using vh::framework::ParseFileInfoVersion;
using vh::framework::ScanKeywordCount;

// " %5d %5d %+12.4e %5d %5d ": analysis kind, view, unit weight of water, a code no program uses, sort
// direction.
struct SeepageAnalysisRow {
    std::int32_t kind = 0;
    std::int32_t view = 0;
    float unitWeightOfWater = 0.0f;
    std::int32_t unused = 0;
    std::int32_t sortDirection = 0;
};
std::string FormatSeepageAnalysisRow(const SeepageAnalysisRow& row);
int ParseSeepageAnalysisRow(const char* text, SeepageAnalysisRow& row);

// " %5d %+12.4e %+12.4e %+12.4e %+12.4e": maximum iterations, tolerance in percent, maximum, rate of and
// minimum conductivity change (older files stop after the maximum change).
struct SeepageConvergeRow {
    std::int32_t maxIterations = 0;
    float tolerancePercent = 0.0f;
    float maxConductivityChange = 0.0f;
    float conductivityChangeRate = 0.0f;
    float minConductivityChange = 0.0f;
};
std::string FormatSeepageConvergeRow(const SeepageConvergeRow& row);
int ParseSeepageConvergeRow(const char* text, SeepageConvergeRow& row);

// The TIME keyword line " %-10s %5d %+12.4e %+12.4e %+12.4e %+12.4e %5d %5d %5d": the count of rows, then
// start time, initial increment, maximum increment, expansion factor, number of steps, start saving at
// step, save multiples of. The values read after the keyword.
struct SeepageTimeLine {
    long long count = 0;
    float startTime = 0.0f;
    float initialIncrement = 0.0f;
    float maxIncrement = 0.0f;
    float expansionFactor = 0.0f;
    std::int32_t stepCount = 0;
    std::int32_t startSavingAt = 0;
    std::int32_t saveMultiplesOf = 0;
};
std::string FormatSeepageTimeLine(const char* keyword, const SeepageTimeLine& line);
int ParseSeepageTimeLine(const char* text, SeepageTimeLine& line);

// A TIME row " %5d %+12.4e %+12.4e %5d": step (from 1), increment, elapsed time, save flag; the stress
// and transport files write theirs alike.
using SeepageTimeRow = vh::framework::MeshTimeRow;
inline constexpr auto& FormatSeepageTimeRow = vh::framework::FormatMeshTimeRow;
inline constexpr auto& ParseSeepageTimeRow = vh::framework::ParseMeshTimeRow;

// The MATERIAL row and the function blocks' header rows, shared with the stress solver, which reads the
// seepage file beside its own in a consolidation run.
using SeepageMaterialRow = vh::framework::SeepageMaterialRow;
using vh::framework::FormatSeepageMaterialRow;
using vh::framework::ParseSeepageMaterialRow;
using SeepageFunctionLayout = vh::framework::SeepageFunctionLayout;
using SeepageFunctionHeader = vh::framework::SeepageFunctionHeader;
using vh::framework::FormatSeepageFunctionHeader;
using vh::framework::ParseSeepageFunctionHeader;

// The rows every mesh product writes alike: two reals " %+12.4e %+12.4e" (a function's point, the POLE
// point, the DENSITY values: reference concentration, relative density), a FLUX section's row and its
// segments, a qBOUNDARY row (its value the unit flux q) and a MATLCOLOR row.
inline constexpr auto& FormatSeepageRealPair = vh::framework::FormatMeshRealPair;
inline constexpr auto& ParseSeepageRealPair = vh::framework::ParseMeshRealPair;
inline constexpr auto& FormatSeepageFluxSectionRow = vh::framework::FormatMeshFluxSectionRow;
inline constexpr auto& ParseSeepageFluxSectionRow = vh::framework::ParseMeshFluxSectionRow;
using SeepageSegmentRow = vh::framework::MeshSegmentRow;
inline constexpr auto& FormatSeepageSegmentRow = vh::framework::FormatMeshSegmentRow;
inline constexpr auto& ParseSeepageSegmentRow = vh::framework::ParseMeshSegmentRow;
using SeepageEdgeBoundaryRow = vh::framework::MeshEdgeBoundaryRow;
inline constexpr auto& FormatSeepageEdgeBoundaryRow = vh::framework::FormatMeshEdgeBoundaryRow;
inline constexpr auto& ParseSeepageEdgeBoundaryRow = vh::framework::ParseMeshEdgeBoundaryRow;
using SeepageColourRow = vh::framework::MeshColourRow;
inline constexpr auto& FormatSeepageColourRow = vh::framework::FormatMeshColourRow;
inline constexpr auto& ParseSeepageColourRow = vh::framework::ParseMeshColourRow;

// The DENSITY section: its keyword padded as though a count followed (" %-10s"), then the reference
// concentration and relative density "%+12.4e %+12.4e", the one row written without a leading blank
// (ParseSeepageRealPair reads it).
std::string FormatSeepageDensityKeyword(const char* keyword);
std::string FormatSeepageDensityRow(float referenceConcentration, float relativeDensity);

// A WATERTABLE line " %5d %5d %+12.4e" (number, segment count, maximum negative pressure head), followed
// by its segments.
std::string FormatSeepageWaterTableRow(int number, int segmentCount, float maxNegativePressureHead);
int ParseSeepageWaterTableRow(const char* text, std::int32_t& number, std::int32_t& segmentCount,
                              float& maxNegativePressureHead);

}  // namespace vh::seepage
