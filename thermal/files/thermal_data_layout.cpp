/*
 * Converts the rows of the thermal data file between text and row structs. Each Format function
 * has a Parse function that reads the same fields in the same order, so the two must be changed
 * together. The Parse functions return the number of values read, which lets a caller detect a
 * short row. Keyword, file-information and element rows go through the shared framework routines.
 * No state is kept between calls.
 */
#include "thermal/files/thermal_data_layout.h"

#include "platform/base/format.h"
#include "platform/base/number_parse.h"

namespace vh::thermal {

namespace {

// %e takes a double; widening a float to it does not change the value.
double D(float value) {
    return static_cast<double>(value);
}

}  // namespace

std::string ThermalKeywordLine(ThermalSection section, long long count) {
    return vh::framework::FormatKeywordCount(ThermalKeyword(section), count);
}

std::string ThermalKeywordOnlyLine(ThermalSection section) {
    return vh::framework::FormatKeywordLine(ThermalKeyword(section));
}

std::string FormatThermalFileInfo(float version) {
    return vh::framework::FormatFileInfoRow(kThermalProductWord, version);
}

int ParseThermalFileInfo(const char* text, float& version) {
    return vh::framework::ParseFileInfoVersion(text, version);
}

// A blank stands before each field, so a number wider than its column still stays apart from its
// neighbour. %+12.4e keeps five significant digits: 1.23456789 is written as +1.2346e+00 and reads
// back as that rounded value.
std::string FormatThermalAnalysis(const ThermalAnalysisRow& row) {
    return vh::Format(" %5d %5d %+12.4e %5d %+12.4e %5d", row.kind, row.view, D(row.latentHeat), row.constant,
                      D(row.phaseChangeTemperature), row.sortDirection);
}

int ParseThermalAnalysis(const char* text, ThermalAnalysisRow& row) {
    return vh::ScanNumbers(text, "%d %d %f %d %f %d", &row.kind, &row.view, &row.latentHeat, &row.constant,
                           &row.phaseChangeTemperature, &row.sortDirection);
}

std::string FormatThermalConverge(const ThermalConvergeRow& row) {
    return vh::Format(" %5d %+12.4e %5d", row.maxIterations, D(row.tolerancePercent), row.gaussRegions);
}

int ParseThermalConverge(const char* text, ThermalConvergeRow& row) {
    return vh::ScanNumbers(text, "%d %f %d", &row.maxIterations, &row.tolerancePercent, &row.gaussRegions);
}

// Reads only the third field, and as a real: "3.5" gives 3.5 here, where the %d of
// ParseThermalConverge stops at 3. The two skipped fields do not count, so a full row returns 1.
int ParseThermalConvergeRegions(const char* text, float& regions) {
    return vh::ScanNumbers(text, "%*d %*f %f", &regions);
}

// Unlike the other rows, this one has its keyword and its values on the same line.
std::string FormatThermalTimeLine(const ThermalTimeLine& line) {
    return vh::Format(" %-10s %5lld %+12.4e %+12.4e %+12.4e %+12.4e %5d %5d %5d",
                      ThermalKeyword(ThermalSection::Time), line.count, D(line.startTime),
                      D(line.initialIncrement), D(line.maxIncrement), D(line.expansionFactor), line.stepCount,
                      line.startSavingAt, line.saveMultiplesOf);
}

// %*s passes over the keyword without comparing it, so the caller must already know that this is
// the time line. The keyword is not counted: a full line returns 8.
int ParseThermalTimeLine(const char* text, ThermalTimeLine& line) {
    return vh::ScanNumbers(text, "%*s %lld %f %f %f %f %d %d %d", &line.count, &line.startTime,
                           &line.initialIncrement, &line.maxIncrement, &line.expansionFactor, &line.stepCount,
                           &line.startSavingAt, &line.saveMultiplesOf);
}

std::string FormatThermalMaterial(const ThermalMaterialRow& row) {
    return vh::Format(" %5d %5d %5d %+12.4e %+12.4e %+12.4e", row.number, row.conductivityFunction,
                      row.unfrozenFunction, D(row.frozenHeatCapacity), D(row.unfrozenHeatCapacity),
                      D(row.waterContent));
}

int ParseThermalMaterial(const char* text, ThermalMaterialRow& row) {
    return vh::ScanNumbers(text, "%d %d %d %f %f %f", &row.number, &row.conductivityFunction,
                           &row.unfrozenFunction, &row.frozenHeatCapacity, &row.unfrozenHeatCapacity,
                           &row.waterContent);
}

// A boundary function has seven fields, the other kinds four.
std::string FormatThermalFunctionHeader(int kind, const ThermalFunctionHeader& row) {
    if (kind == kThermalBoundaryFunction) {
        return vh::Format(" %5d %5d %5d %5d %+12.4e %+12.4e %5d", row.number, row.pointCount,
                          row.boundaryType, row.constant, D(row.fitWeight), D(row.exponent), row.cycle);
    }
    return vh::Format(" %5d %5d %+12.4e %+12.4e", row.number, row.pointCount, D(row.fitWeight),
                      D(row.exponent));
}

// The kind must be the one the row was written with, or the boundary type would be read as the fit
// weight. For the four-field kinds the boundary type, constant and cycle keep whatever the caller
// had set.
int ParseThermalFunctionHeader(const char* text, int kind, ThermalFunctionHeader& row) {
    if (kind == kThermalBoundaryFunction) {
        return vh::ScanNumbers(text, "%d %d %d %d %f %f %d", &row.number, &row.pointCount, &row.boundaryType,
                               &row.constant, &row.fitWeight, &row.exponent, &row.cycle);
    }
    return vh::ScanNumbers(text, "%d %d %f %f", &row.number, &row.pointCount, &row.fitWeight, &row.exponent);
}

// Four codes are packed into six digits without blanks: type 2, function 5, modifier 12 and
// initial type 1 give 205121. The types must lie in 0 to 9 and the functions in 0 to 99, because
// an extra digit would shift the codes after it.
std::string FormatThermalNode(const ThermalNodeRow& row) {
    return vh::Format(" %5d %+12.4e %+12.4e %+12.4e %1d%02d%02d%1d %+12.4e", row.number, D(row.x), D(row.y),
                      D(row.boundaryValue), row.boundaryType, row.boundaryFunction, row.modifierFunction,
                      row.initialType, D(row.initialValue));
}

// The reading widths 1, 2, 2 and 1 split 205121 back into 2, 5, 12 and 1. A full row returns 9.
int ParseThermalNode(const char* text, float version, ThermalNodeRow& row) {
    if (version >= kThermalInitialConditionsSince) {
        return vh::ScanNumbers(text, "%d %f %f %f %1d%2d%2d%1d %f", &row.number, &row.x, &row.y,
                               &row.boundaryValue, &row.boundaryType, &row.boundaryFunction,
                               &row.modifierFunction, &row.initialType, &row.initialValue);
    }
    // Older rows have an extra number before the codes and only five code digits. They hold no
    // initial condition, so initialType and initialValue stay as the caller set them.
    float unused = 0.0f;
    const int read =
        vh::ScanNumbers(text, "%d %f %f %f %f %1d%2d%2d", &row.number, &row.x, &row.y, &row.boundaryValue,
                        &unused, &row.boundaryType, &row.boundaryFunction, &row.modifierFunction);
    // Takes the unused fifth number out of the count, so the result covers only values stored in
    // the row: 8 read gives 7, 5 gives 4, and 4 stays 4.
    return read > 4 ? read - 1 : read;
}

// The shared routine gets the buffer's size along with the buffer; the text is copied into the
// returned string before the buffer goes away.
std::string FormatThermalElement(const ThermalElementRow& row) {
    char text[160];
    vh::framework::FormatMeshElementRow(row, text, sizeof text);
    return text;
}

int ParseThermalElement(const char* text, ThermalElementRow& row) {
    return vh::framework::ParseMeshElementRow(text, row);
}

}  // namespace vh::thermal
