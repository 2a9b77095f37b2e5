/*
 * Grows a bounding box point by point, then weighs the width of each axis against its largest
 * absolute coordinate; x goes first and a warning there ends the check, so one box logs at most
 * one warning.
 */
#include "definecore/verifycore/data_range.h"

#include <algorithm>
#include <cmath>

#include "definecore/verifycore/verify_log.h"
#include "platform/base/string_table.h"

namespace vh::definecore {

void DataExtent::Add(double x, double y) {
    if (!any) {
        xMin = xMax = x;
        yMin = yMax = y;
        any = true;
        return;
    }
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
}

int CheckRangePrecision(double minimum, double maximum, VerifyLog& log, int messageId, bool& warned) {
    warned = false;
    const double magnitude = std::max(std::fabs(minimum), std::fabs(maximum));
    const double extent = maximum - minimum;
    // The zero tests come first to keep the division defined. A range of 1000 to 1050 gives 1050 /
    // 50 = 21, log10 about 1.32, and warns; 1000 to 1200 gives 6 and passes.
    if (magnitude == 0 || extent == 0 || !(extent < magnitude) || std::log10(magnitude / extent) < 1)
        return 1;
    log.Line(vh::LoadResString(messageId));
    log.CountWarning();
    warned = true;
    return log.Pump();
}

int CheckExtentPrecision(const DataExtent& extent, VerifyLog& log, int messageId) {
    if (!extent.any || extent.xMax == extent.xMin || extent.yMax == extent.yMin) return 1;
    bool warned = false;
    if (!CheckRangePrecision(extent.xMin, extent.xMax, log, messageId, warned)) return 0;
    if (warned) return 1;
    return CheckRangePrecision(extent.yMin, extent.yMax, log, messageId, warned);
}

}  // namespace vh::definecore
