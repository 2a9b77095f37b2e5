/*
 * Turns rows of the seepage data file into text and back, a writer beside its parser for the
 * analysis, convergence, time and water table rows. The density keyword and values have only
 * writers here. Nothing checks ranges, so a caller must judge the returned count and the values
 * itself. A pair must keep the same order of values, since rows are read by position.
 */
#include "seepage/files/data_file_rows.h"

#include "platform/base/format.h"
#include "platform/base/number_parse.h"

namespace vh::seepage {

// Reals keep four decimals of the mantissa, so saving rounds: 1.23456 is written +1.2346e+00 and
// reads back as 1.2346.
std::string FormatSeepageAnalysisRow(const SeepageAnalysisRow& row) {
    return vh::Format(" %5d %5d %+12.4e %5d %5d ", row.kind, row.view,
                      static_cast<double>(row.unitWeightOfWater), row.unused, row.sortDirection);
}

int ParseSeepageAnalysisRow(const char* text, SeepageAnalysisRow& row) {
    return vh::ScanWholeRow(text, "%d %d %f %d %d", &row.kind, &row.view, &row.unitWeightOfWater, &row.unused,
                            &row.sortDirection);
}

std::string FormatSeepageConvergeRow(const SeepageConvergeRow& row) {
    return vh::Format(
        " %5d %+12.4e %+12.4e %+12.4e %+12.4e", row.maxIterations, static_cast<double>(row.tolerancePercent),
        static_cast<double>(row.maxConductivityChange), static_cast<double>(row.conductivityChangeRate),
        static_cast<double>(row.minConductivityChange));
}

// A row that ends after the maximum change returns 3, leaving the rate and the minimum as the
// caller set them beforehand.
int ParseSeepageConvergeRow(const char* text, SeepageConvergeRow& row) {
    return vh::ScanWholeRow(text, "%d %f %f %f %f", &row.maxIterations, &row.tolerancePercent,
                            &row.maxConductivityChange, &row.conductivityChangeRate,
                            &row.minConductivityChange);
}

std::string FormatSeepageTimeLine(const char* keyword, const SeepageTimeLine& line) {
    // The keyword is padded to ten characters but not cut, so a longer one shifts the columns
    // after it.
    return vh::Format(" %-10s %5lld %+12.4e %+12.4e %+12.4e %+12.4e %5d %5d %5d", keyword, line.count,
                      static_cast<double>(line.startTime), static_cast<double>(line.initialIncrement),
                      static_cast<double>(line.maxIncrement), static_cast<double>(line.expansionFactor),
                      line.stepCount, line.startSavingAt, line.saveMultiplesOf);
}

int ParseSeepageTimeLine(const char* text, SeepageTimeLine& line) {
    // %*s skips the first word without comparing or counting it: a full line returns 8, and the
    // caller must already know that the line is the right one.
    return vh::ScanWholeRow(text, "%*s %lld %f %f %f %f %d %d %d", &line.count, &line.startTime,
                            &line.initialIncrement, &line.maxIncrement, &line.expansionFactor,
                            &line.stepCount, &line.startSavingAt, &line.saveMultiplesOf);
}

std::string FormatSeepageDensityKeyword(const char* keyword) {
    return vh::Format(" %-10s", keyword);
}

std::string FormatSeepageDensityRow(float referenceConcentration, float relativeDensity) {
    return vh::Format("%+12.4e %+12.4e", static_cast<double>(referenceConcentration),
                      static_cast<double>(relativeDensity));
}

// The segment count has to equal the number of segment rows written next, as it is what tells a
// reader how many belong to this line.
std::string FormatSeepageWaterTableRow(int number, int segmentCount, float maxNegativePressureHead) {
    return vh::Format(" %5d %5d %+12.4e", number, segmentCount, static_cast<double>(maxNegativePressureHead));
}

// A full row returns 3. A negative or huge segment count passes through unchanged, so it needs a
// check before it sizes or loops over anything.
int ParseSeepageWaterTableRow(const char* text, std::int32_t& number, std::int32_t& segmentCount,
                              float& maxNegativePressureHead) {
    return vh::ScanWholeRow(text, "%d %d %f", &number, &segmentCount, &maxNegativePressureHead);
}

}  // namespace vh::seepage
