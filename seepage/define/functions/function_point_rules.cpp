/*
 * Moves a point back inside the limits of its function kind; the result tells the caller whether
 * to go on.
 */
#include "seepage/define/functions/function_point_rules.h"

#include "definecore/problem/records.h"
#include "framework/core/messages.h"
#include "seepage/define/problem/seepage_tables.h"

namespace vh::seepage {

namespace {

constexpr int kMsgTimesBelowZero = 1490;
constexpr int kMsgPercentageOutside = 1492;

int Moved(bool report, vh::Window* owner, int messageId) {
    // Without a report the correction is enough and the caller goes on; with one, the 0 stops it
    // although the value has been moved.
    if (!report) return 1;
    vh::framework::ShowResourceMessage(owner, messageId);
    return 0;
}

}  // namespace

int CheckFunctionPoint(int kind, bool againstVolume, double& x, double& y, bool report, vh::Window* owner) {
    using namespace vh::definecore;
    if (kind == kBoundaryFunction && !againstVolume && x < 0) {
        x = 0;
        return Moved(report, owner, kMsgTimesBelowZero);
    }
    // The nearer limit is taken: 1.2 becomes 1 and -0.3 becomes 0.
    if (kind == kModifierFunction && (y < 0 || y > 1)) {
        y = y < 0 ? 0 : 1;
        return Moved(report, owner, kMsgPercentageOutside);
    }
    return 1;
}

}  // namespace vh::seepage
