/*
 * Converts single lines of mesh data files to row structs and back, mostly as a parser and a
 * formatter for each kind of row. A parser writes each value straight into the caller's struct and
 * returns how many it read, so fields after the first one that fails keep what they held, and a
 * reused struct carries old values over. Judging that count is left to the caller, as are the
 * ranges, for which only element rows have a check here. Node rows also depend on the file's
 * version and function headers on a layout, both of which the caller must supply, since no row
 * tells its own. Nothing is kept between calls.
 */
#include "framework/core/mesh_file_rows.h"

#include "framework/core/record_slots.h"
#include "framework/core/row_fields.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"

namespace vh::framework {

// The keyword is skipped without being counted, so 1 means that the count itself was read.
bool ScanKeywordCount(const char* text, long long& count) {
    return vh::ScanNumbers(text, "%*s %lld", &count) == 1;
}

// Reads just the leading number: 4294967297 arrives whole here, where 32 bits could wrap it to 1.
int ParseMeshRowNumber(const char* text, long long& number) {
    return vh::ScanNumbers(text, "%lld", &number);
}

// The keyword is padded to ten characters, not cut, so counts line up: "NODE" with 12 gives a line
// of 17 characters ending in "   12".
std::string FormatKeywordCount(const char* keyword, long long count) {
    return vh::Format(" %-10s %5lld", keyword, count);
}

std::string FormatKeywordLine(const char* keyword) {
    return vh::Format(" %s", keyword);
}

// The product word must hold no blank, because ParseFileInfoVersion skips exactly one word before
// the version. Version 3 is written as "3.00".
std::string FormatFileInfoRow(const char* productWord, float version) {
    return vh::Format(" %s %#2.2f", productWord, static_cast<double>(version));
}

int ParseFileInfoVersion(const char* text, float& version) {
    return vh::ScanNumbers(text, "%*s %f", &version);
}

int ParseMeshNodeHead(const char* text, MeshNodeHead& row) {
    return vh::ScanNumbers(text, "%d %f %f", &row.number, &row.x, &row.y);
}

// The conversions skip blanks themselves, so the format needs none between them. A row with a fill
// step returns 15; one from FormatMeshElementRow returns 14 and leaves fillStep as it was.
int ParseMeshElementRow(const char* text, MeshElementRow& row) {
    std::int32_t* n = row.nodes;
    return vh::ScanWholeRow(text, "%d%d%d%d%d%d%d%d%d%d%d%f%d%d%d", &row.number, &n[0], &n[1], &n[2], &n[3],
                            &n[4], &n[5], &n[6], &n[7], &row.material, &row.integrationOrder, &row.thickness,
                            &row.xInfinity, &row.yInfinity, &row.fillStep);
}

// Nodes 5, 6, 7, 0 pass as corners, while 5, 0, 7 fails at the second. The row's number, thickness
// and fill step are not looked at, nor whether the nodes named exist in the mesh.
bool MeshElementRowInRange(const MeshElementRow& row, long long mostMaterial) {
    for (int k = 0; k < 8; ++k) {
        if (!InRange(row.nodes[k], k < 3 ? 1 : 0, kMaxMeshFileRecords)) return false;
    }
    // The orders are compared one by one because a range of 1 to 9 would let 2 or 5 through.
    const int order = row.integrationOrder;
    return InRange(row.material, 0, mostMaterial) && (order == 1 || order == 3 || order == 4 || order == 9) &&
           InRange(row.xInfinity, -1, 1) && InRange(row.yInfinity, -1, 1);
}

// With every number inside its width the row takes 87 characters and a terminator; longer numbers
// widen it, so `out` needs room to spare. `size` must not be negative, as the cast would turn it
// into a huge one.
void FormatMeshElementRow(const MeshElementRow& row, char* out, int size) {
    const std::int32_t* n = row.nodes;
    vh::FormatTo(out, static_cast<std::size_t>(size),
                 " %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %+12.4e %3d %3d", row.number, n[0], n[1], n[2],
                 n[3], n[4], n[5], n[6], n[7], row.material, row.integrationOrder,
                 static_cast<double>(row.thickness), row.xInfinity, row.yInfinity);
}

int ParseMeshAnalysisHead(const char* text, MeshAnalysisHead& row) {
    return vh::ScanNumbers(text, "%d %d %f", &row.kind, &row.view, &row.unitWeightOfWater);
}

int ParseMeshFunctionHead(const char* text, MeshFunctionHead& row) {
    return vh::ScanNumbers(text, "%d %d", &row.number, &row.pointCount);
}

// A whole row returns 10 in either layout, though the ten values differ. The version must be the
// file's own, since the packed token also scans as a real. Token 102003 splits into type 1,
// function 2, review 0 and modifier 3.
int ParseSeepageNodeRow(const char* text, float version, SeepageNodeRow& row) {
    if (version >= kSeepageNodeConcentrationSince) {
        return vh::ScanWholeRow(text, "%d %f %f %f %f %1d%2d%1d%2d %f", &row.number, &row.x, &row.y, &row.z,
                                &row.boundaryValue, &row.boundaryType, &row.boundaryFunction, &row.review,
                                &row.modifierFunction, &row.concentration);
    }
    return vh::ScanWholeRow(text, "%d %f %f %f %f %f %1d%2d%1d%2d", &row.number, &row.x, &row.y, &row.z,
                            &row.boundaryValue, &row.unused, &row.boundaryType, &row.boundaryFunction,
                            &row.review, &row.modifierFunction);
}

// The zero padding keeps each code at its place in the token. Types and review must be one digit
// and functions 0 to 99: type 1 with function 123 would be read back as function 12 and review 3.
std::string FormatSeepageNodeRow(const SeepageNodeRow& row) {
    return vh::Format(" %5d %+12.4e %+12.4e %+12.4e %+12.4e %1d%02d%1d%02d %+12.4e", row.number,
                      static_cast<double>(row.x), static_cast<double>(row.y), static_cast<double>(row.z),
                      static_cast<double>(row.boundaryValue), row.boundaryType, row.boundaryFunction,
                      row.review, row.modifierFunction, static_cast<double>(row.concentration));
}

int ParseStressNodeRow(const char* text, float version, StressNodeRow& row) {
    if (version >= kStressNodeRotationSince) {
        return vh::ScanNumbers(text, "%d %f %f %f %f %1d%2d%1d%2d%1d", &row.number, &row.x, &row.y,
                               &row.xAction, &row.yAction, &row.xType, &row.xFunction, &row.yType,
                               &row.yFunction, &row.fixedRotation);
    }
    float unused = 0.0f;
    // A whole old row scans 10 values and returns 9; a row that stops after the Y action returns
    // 5, with or without the extra real. fixedRotation is left alone.
    const int read =
        vh::ScanNumbers(text, "%d %f %f %f %f %f %1d%2d%1d%2d", &row.number, &row.x, &row.y, &row.xAction,
                        &row.yAction, &unused, &row.xType, &row.xFunction, &row.yType, &row.yFunction);
    // The skipped real is no value of the row.
    return read > 5 ? read - 1 : read;
}

// X type 2 with function 5, Y type 1 with function 0 and rotation 1 pack into 2051001, so the
// digit limits of the seepage token hold here too.
std::string FormatStressNodeRow(const StressNodeRow& row) {
    return vh::Format(" %5d %+12.4e %+12.4e %+12.4e %+12.4e %1d%02d%1d%02d%1d", row.number,
                      static_cast<double>(row.x), static_cast<double>(row.y),
                      static_cast<double>(row.xAction), static_cast<double>(row.yAction), row.xType,
                      row.xFunction, row.yType, row.yFunction, row.fixedRotation);
}

// The blank before each field keeps neighbours apart even when a number outgrows its width. Reals
// keep five significant digits, so 0.123456 reads back as 0.12346.
std::string FormatSeepageMaterialRow(const SeepageMaterialRow& row) {
    return vh::Format(" %5d %5d %5d %+12.4e %+12.4e", row.number, row.conductivityFunction,
                      row.waterContentFunction, static_cast<double>(row.conductivityRatio),
                      static_cast<double>(row.conductivityDirection));
}

int ParseSeepageMaterialRow(const char* text, SeepageMaterialRow& row) {
    return vh::ScanWholeRow(text, "%d %d %d %f %f", &row.number, &row.conductivityFunction,
                            &row.waterContentFunction, &row.conductivityRatio, &row.conductivityDirection);
}

// Number and point count lead in every layout, which lets ParseMeshFunctionHead read any of these
// headers.
std::string FormatSeepageFunctionHeader(SeepageFunctionLayout layout, const SeepageFunctionHeader& row) {
    switch (layout) {
        case SeepageFunctionLayout::Conductivity:
            return vh::Format(" %5d %5d %+12.4e %+12.4e %5d %+12.4e %+12.4e %5d", row.number, row.pointCount,
                              static_cast<double>(row.fitWeight), static_cast<double>(row.exponent),
                              row.estimatePoints, static_cast<double>(row.estimateMinPressure),
                              static_cast<double>(row.estimateMaxPressure), row.estimateWaterContentFunction);
        case SeepageFunctionLayout::Boundary:
            return vh::Format(" %5d %5d %5d %5d %+12.4e %+12.4e %5d", row.number, row.pointCount,
                              row.baseType, row.option, static_cast<double>(row.fitWeight),
                              static_cast<double>(row.exponent), row.cycle);
        case SeepageFunctionLayout::Plain:
            break;
    }
    return vh::Format(" %5d %5d %+12.4e %+12.4e", row.number, row.pointCount,
                      static_cast<double>(row.fitWeight), static_cast<double>(row.exponent));
}

// Whole headers return 8, 7 or 4 values for Conductivity, Boundary and Plain. A wrong layout can
// go unnoticed: a boundary header starting "3 5 2 0" read as Plain returns a full 4, with base
// type 2 taken as the fit weight and option 0 as the exponent.
int ParseSeepageFunctionHeader(const char* text, SeepageFunctionLayout layout, SeepageFunctionHeader& row) {
    switch (layout) {
        case SeepageFunctionLayout::Conductivity:
            return vh::ScanNumbers(text, "%d %d %f %f %d %f %f %d", &row.number, &row.pointCount,
                                   &row.fitWeight, &row.exponent, &row.estimatePoints,
                                   &row.estimateMinPressure, &row.estimateMaxPressure,
                                   &row.estimateWaterContentFunction);
        case SeepageFunctionLayout::Boundary:
            return vh::ScanNumbers(text, "%d %d %d %d %f %f %d", &row.number, &row.pointCount, &row.baseType,
                                   &row.option, &row.fitWeight, &row.exponent, &row.cycle);
        case SeepageFunctionLayout::Plain:
            break;
    }
    return vh::ScanNumbers(text, "%d %d %f %f", &row.number, &row.pointCount, &row.fitWeight, &row.exponent);
}

std::string FormatStressConvergeRow(const StressConvergeRow& row) {
    return vh::Format(" %5d %+12.4e %+12.4e", row.maxIterations,
                      static_cast<double>(row.displacementTolerance),
                      static_cast<double>(row.unbalancedLoadTolerance));
}

int ParseStressConvergeRow(const char* text, StressConvergeRow& row) {
    return vh::ScanNumbers(text, "%d %f %f", &row.maxIterations, &row.displacementTolerance,
                           &row.unbalancedLoadTolerance);
}

std::string FormatStressMaterialHead(const StressMaterialRow& row) {
    return vh::Format(" %5d %5d %5d %5d %5d %5d %+12.4e %+12.4e %+12.4e", row.number, row.model,
                      row.parameterType, row.bFunction, row.aFunction, row.hFunction,
                      static_cast<double>(row.verticalUnitLoad), static_cast<double>(row.ko),
                      static_cast<double>(row.horizontalUnitLoad));
}

// The array counts from 0, so the odd parameters 1 to 13 sit at the even indexes 0 to 12.
std::string FormatStressMaterialOddParameters(const StressMaterialRow& row) {
    const float* p = row.parameters;
    return vh::Format(" %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e", static_cast<double>(p[0]),
                      static_cast<double>(p[2]), static_cast<double>(p[4]), static_cast<double>(p[6]),
                      static_cast<double>(p[8]), static_cast<double>(p[10]), static_cast<double>(p[12]));
}

std::string FormatStressMaterialEvenParameters(const StressMaterialRow& row) {
    const float* p = row.parameters;
    return vh::Format(" %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e", static_cast<double>(p[1]),
                      static_cast<double>(p[3]), static_cast<double>(p[5]), static_cast<double>(p[7]),
                      static_cast<double>(p[9]), static_cast<double>(p[11]));
}

// The scan and the check for leftovers must use the same format, hence the shared variable. The
// scan runs first, so `row` may already be changed when the line is refused.
int ParseStressMaterialHead(const char* text, StressMaterialRow& row) {
    const char* format = "%d %d %d %d %d %d %f %f %f";
    return WholeRowFields(text, format,
                          vh::ScanNumbers(text, format, &row.number, &row.model, &row.parameterType,
                                          &row.bFunction, &row.aFunction, &row.hFunction,
                                          &row.verticalUnitLoad, &row.ko, &row.horizontalUnitLoad));
}

// A line of five values fills parameters 1, 3, 5, 7 and 9 and leaves 11 and 13 untouched.
int ParseStressMaterialOddParameters(const char* text, StressMaterialRow& row) {
    float* p = row.parameters;
    const char* format = "%f %f %f %f %f %f %f";
    return WholeRowFields(text, format,
                          vh::ScanNumbers(text, format, &p[0], &p[2], &p[4], &p[6], &p[8], &p[10], &p[12]));
}

int ParseStressMaterialEvenParameters(const char* text, StressMaterialRow& row) {
    float* p = row.parameters;
    const char* format = "%f %f %f %f %f %f";
    return WholeRowFields(text, format,
                          vh::ScanNumbers(text, format, &p[1], &p[3], &p[5], &p[7], &p[9], &p[11]));
}

// Only the first character is tested, so "2 layers" also counts as a row, and a line with its
// leading blank still on does not.
bool StartsLikeRow(std::string_view text) {
    return !text.empty() &&
           ((text[0] >= '0' && text[0] <= '9') || text[0] == '+' || text[0] == '-' || text[0] == '.');
}

}  // namespace vh::framework
