#pragma once
// The rows of the mesh products' data files that programs of another product read when they import a
// mesh: the seepage file (.wnd) and the stress file (.stv) give their NODE, ELEMENT and ANALYSIS rows in
// the layouts below, and every mesh product writes its ELEMENT rows alike. A consolidation run's two
// solvers each read the other's file too: the seepage MATERIAL and function rows and the stress CONVERGE
// row are here for them. Each program takes from them
// what its import needs and applies its own acceptance rules over the counts these parsers return. The
// parsers of whole rows (NODE, ELEMENT, MATERIAL) return -1 for a row with anything after its last value.
#include <cstdint>
#include <string>
#include <string_view>

namespace vh::framework {

// The version the DEFINE programs of the mesh products write.
constexpr float kMeshDataFileVersion = 4.23f;
// The version of a file without FILEINFO.
constexpr float kMeshVersionWithoutFileInfo = 2.0f;
// From this version function blocks carry a description line after their header.
constexpr float kMeshDescriptionsSince = 3.0f;
// From this version NODE rows hold their current layout: before it a real no program uses stood before
// the packed token, and the token was shorter.
constexpr float kMeshCurrentNodeRowsSince = 4.0f;

// The largest record number, or count of records, points or segments, a data file may carry: the readers
// scan by blanks, so meshes of a million nodes read; this bound only refuses numbers no problem reaches.
constexpr long long kMaxMeshFileRecords = 1LL << 22;

// A table read from a file takes as many slots as its highest record number, so a file of a few lines
// claiming record 4,194,304 would cost as much memory as a mesh of four million nodes. Writers write
// records in ascending order with few gaps: the k-th record of a table read (from 1) may carry a number
// of at most four times k, or up to kSparseTableFloor whatever k is.
constexpr long long kSparseTableFloor = 65'536;
constexpr long long kSlotsPerRecordRead = 4;

constexpr bool RecordNumberFitsRecordsRead(long long number, long long recordsRead) {
    const long long spread = kSlotsPerRecordRead * recordsRead;
    return number <= kMaxMeshFileRecords &&
           number <= (spread > kSparseTableFloor ? spread : kSparseTableFloor);
}

// The count of a keyword line ("NODE      12", "%*s %d"); false when no count follows the keyword.
bool ScanKeywordCount(const char* text, long long& count);
// The keyword line of a section with its count, " %-10s %5d" (a count of more digits takes the room it
// needs), and the keyword line of a section without one, " %s".
std::string FormatKeywordCount(const char* keyword, long long count);
std::string FormatKeywordLine(const char* keyword);

// The row under FILEINFO, " %s %#2.2f": the product word and the file's version. The parser ("%*s %f")
// returns 1 when it read the version.
std::string FormatFileInfoRow(const char* productWord, float version);
int ParseFileInfoVersion(const char* text, float& version);

// The record number a numbered row of any section begins with, read whole ("%lld") so that a number
// beyond 32 bits reaches the reader's range check instead of wrapping to a small one. 1 when read.
int ParseMeshRowNumber(const char* text, long long& number);

// What every product's NODE row begins with ("%d %f %f"); the rest of the row is the product's.
struct MeshNodeHead {
    std::int32_t number = 0;
    float x = 0.0f;
    float y = 0.0f;
};
// The number of values read (3 for a whole head).
int ParseMeshNodeHead(const char* text, MeshNodeHead& row);

// The ELEMENT row of every mesh product, "%d%d%d%d%d%d%d%d%d%d%d%f%d%d%d": number, corners 1-4, mid-side
// nodes 5-8, material, integration order, thickness, x- and y-infinity; the stress file adds its fill or
// excavation step. Values the row does not give stay 0.
struct MeshElementRow {
    std::int32_t number = 0;
    std::int32_t nodes[8] = {};
    std::int32_t material = 0;
    std::int32_t integrationOrder = 0;
    float thickness = 0.0f;
    std::int32_t xInfinity = 0;
    std::int32_t yInfinity = 0;
    std::int32_t fillStep = 0;
};
// The number of values read.
int ParseMeshElementRow(const char* text, MeshElementRow& row);
// Whether an element row's references are in their ranges: corners 1 to 3 name nodes, corner 4 and the
// mid-side nodes a node or none; the material (at most `mostMaterial`), the integration order (1, 3, 4 or
// 9) and the infinity directions (-1 to 1).
bool MeshElementRowInRange(const MeshElementRow& row, long long mostMaterial);
// The row as the seepage and thermal writers give it (without a fill step): " %5d" for the eleven
// integers, " %+12.4e" for the thickness and " %3d" for each infinity direction.
void FormatMeshElementRow(const MeshElementRow& row, char* out, int size);

// The first values of the ANALYSIS row of the seepage and stress files ("%d %d %f"): the analysis kind and
// view codes and the unit weight of water.
struct MeshAnalysisHead {
    std::int32_t kind = 0;
    std::int32_t view = 0;
    float unitWeightOfWater = 0.0f;
};
int ParseMeshAnalysisHead(const char* text, MeshAnalysisHead& row);

// The first values of a function block's header row in every product's function sections: the function's
// number and the count of its point rows. A description line follows the header from version 3 on.
struct MeshFunctionHead {
    std::int32_t number = 0;
    std::int32_t pointCount = 0;
};
int ParseMeshFunctionHead(const char* text, MeshFunctionHead& row);

// The seepage file's NODE row. From version 4: number, x, y, z, boundary value, then the boundary type,
// boundary function, review flag and modifier function run together in one token of 1, 2, 1 and 2 digits
// ("%1d%2d%1d%2d"), and the node concentration last. Before version 4 a real that no program uses stands
// between the boundary value and the token, and there is no concentration.
constexpr float kSeepageNodeConcentrationSince = kMeshCurrentNodeRowsSince;
struct SeepageNodeRow {
    std::int32_t number = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float boundaryValue = 0.0f;
    float unused = 0.0f;  // rows before version 4 only
    std::int32_t boundaryType = 0;
    std::int32_t boundaryFunction = 0;
    std::int32_t review = 0;
    std::int32_t modifierFunction = 0;
    float concentration = 0.0f;  // from version 4
};
int ParseSeepageNodeRow(const char* text, float version, SeepageNodeRow& row);
// The row in the current layout: " %5d %+12.4e %+12.4e %+12.4e %+12.4e %1d%02d%1d%02d %+12.4e".
std::string FormatSeepageNodeRow(const SeepageNodeRow& row);

// The stress file's NODE row. From version 4: number, x, y, X action, Y action, then the X type, X
// function, Y type, Y function and fixed rotation run together in one token of 1, 2, 1, 2 and 1 digits
// ("%1d%2d%1d%2d%1d"). Before version 4 a real stands before the token, which has no rotation digit.
constexpr float kStressNodeRotationSince = kMeshCurrentNodeRowsSince;
struct StressNodeRow {
    std::int32_t number = 0;
    float x = 0.0f;
    float y = 0.0f;
    float xAction = 0.0f;
    float yAction = 0.0f;
    std::int32_t xType = 0;
    std::int32_t xFunction = 0;
    std::int32_t yType = 0;
    std::int32_t yFunction = 0;
    std::int32_t fixedRotation = 0;  // from version 4
};
int ParseStressNodeRow(const char* text, float version, StressNodeRow& row);
// The row in the current layout: " %5d %+12.4e %+12.4e %+12.4e %+12.4e %1d%02d%1d%02d%1d".
std::string FormatStressNodeRow(const StressNodeRow& row);

// The seepage file's MATERIAL row " %5d %5d %5d %+12.4e %+12.4e": number, conductivity function,
// water-content function, conductivity ratio and direction.
struct SeepageMaterialRow {
    std::int32_t number = 0;
    std::int32_t conductivityFunction = 0;
    std::int32_t waterContentFunction = 0;
    float conductivityRatio = 0.0f;
    float conductivityDirection = 0.0f;
};
std::string FormatSeepageMaterialRow(const SeepageMaterialRow& row);
int ParseSeepageMaterialRow(const char* text, SeepageMaterialRow& row);

// A seepage function's header line. Every kind but the boundary functions: " %5d %5d %+12.4e %+12.4e"
// (number, point count, fit weight, curve exponent), which a conductivity function follows with its
// estimation settings " %5d %+12.4e %+12.4e %5d" (points, least and greatest pressure, water-content
// function). A boundary function: " %5d %5d %5d %5d %+12.4e %+12.4e %5d" (number, point count, base type,
// option, fit weight, curve exponent, cycle flag). Then the description line and one point
// " %+12.4e %+12.4e" per row (ParseMeshRealPair).
enum class SeepageFunctionLayout { Plain, Conductivity, Boundary };
struct SeepageFunctionHeader {
    std::int32_t number = 0;
    std::int32_t pointCount = 0;
    std::int32_t baseType = 0;
    std::int32_t option = 0;
    float fitWeight = 0.0f;
    float exponent = 0.0f;
    std::int32_t cycle = 0;
    std::int32_t estimatePoints = 0;
    float estimateMinPressure = 0.0f;
    float estimateMaxPressure = 0.0f;
    std::int32_t estimateWaterContentFunction = 0;
};
std::string FormatSeepageFunctionHeader(SeepageFunctionLayout layout, const SeepageFunctionHeader& row);
int ParseSeepageFunctionHeader(const char* text, SeepageFunctionLayout layout, SeepageFunctionHeader& row);

// The stress file's CONVERGE row " %5d %+12.4e %+12.4e": maximum iterations, the displacement and
// unbalanced-load tolerances in percent.
struct StressConvergeRow {
    std::int32_t maxIterations = 0;
    float displacementTolerance = 0.0f;
    float unbalancedLoadTolerance = 0.0f;
};
std::string FormatStressConvergeRow(const StressConvergeRow& row);
int ParseStressConvergeRow(const char* text, StressConvergeRow& row);

// A stress material's three lines. The first " %5d %5d %5d %5d %5d %5d %+12.4e %+12.4e %+12.4e": number,
// model, parameter type, B-Coefficient, A-Coefficient and H-Modulus function, vertical unit load, Ko,
// horizontal unit load. The second seven reals, the model's parameters 1, 3, ..., 13; the third six, 2, 4,
// ..., 12. The parsers give the count of the values read, or kRowNotWhole for a line with anything beside
// them. Readers take a line whose last values are missing (0): the first needs its first eight values, the
// parameter lines at least five of the seven and four of the six.
struct StressMaterialRow {
    std::int32_t number = 0;
    std::int32_t model = 0;
    std::int32_t parameterType = 0;
    std::int32_t bFunction = 0;
    std::int32_t aFunction = 0;
    std::int32_t hFunction = 0;
    float verticalUnitLoad = 0.0f;
    float ko = 0.0f;
    float horizontalUnitLoad = 0.0f;
    float parameters[13] = {};
};
constexpr int kStressLeastMaterialHeadFields = 8;
constexpr int kStressLeastOddParameters = 5;
constexpr int kStressLeastEvenParameters = 4;
std::string FormatStressMaterialHead(const StressMaterialRow& row);
std::string FormatStressMaterialOddParameters(const StressMaterialRow& row);
std::string FormatStressMaterialEvenParameters(const StressMaterialRow& row);
int ParseStressMaterialHead(const char* text, StressMaterialRow& row);
int ParseStressMaterialOddParameters(const char* text, StressMaterialRow& row);
int ParseStressMaterialEvenParameters(const char* text, StressMaterialRow& row);

// Whether a line that starts no section (its leading blanks removed) starts like a row of numbers: one
// right after a section's last row is a row the section did not take, left over by a line doubled or a
// count too small.
bool StartsLikeRow(std::string_view text);

}  // namespace vh::framework
