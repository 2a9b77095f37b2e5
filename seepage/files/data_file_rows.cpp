#include "seepage/files/data_file_rows.h"

#include "platform/base/number_parse.h"

namespace vh::seepage {

int ParseSeepageAnalysisRow(const char* text, SeepageAnalysisRow& row) {
    return vh::ScanNumbers(text, "%d %d %f %d %d", &row.kind, &row.view, &row.unitWeightOfWater, &row.unused,
                           &row.sortDirection);
}

int ParseSeepageConvergeRow(const char* text, SeepageConvergeRow& row) {
    return vh::ScanNumbers(text, "%d %f %f %f %f", &row.maxIterations, &row.tolerancePercent,
                           &row.maxConductivityChange, &row.conductivityChangeRate,
                           &row.minConductivityChange);
}

int ParseSeepageTimeLine(const char* text, SeepageTimeLine& line) {
    return vh::ScanNumbers(text, "%*s %lld %f %f %f %f %d %d %d", &line.count, &line.startTime,
                           &line.initialIncrement, &line.maxIncrement, &line.expansionFactor, &line.stepCount,
                           &line.startSavingAt, &line.saveMultiplesOf);
}

int ParseSeepageTimeRow(const char* text, SeepageTimeRow& row) {
    return vh::ScanNumbers(text, "%d %f %f %d", &row.step, &row.increment, &row.elapsedTime, &row.save);
}

int ParseSeepageMaterialRow(const char* text, SeepageMaterialRow& row) {
    return vh::ScanNumbers(text, "%d %d %d %f %f", &row.number, &row.conductivityFunction,
                           &row.waterContentFunction, &row.conductivityRatio, &row.conductivityDirection);
}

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

int ParseSeepageWaterTableRow(const char* text, std::int32_t& number, std::int32_t& segmentCount,
                              float& maxNegativePressureHead) {
    return vh::ScanNumbers(text, "%d %d %f", &number, &segmentCount, &maxNegativePressureHead);
}

}  // namespace vh::seepage
