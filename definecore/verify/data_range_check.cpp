#include <algorithm>
#include <cmath>

#include "definecore/problem/problem_state.h"
#include "definecore/verify/verify_checks.h"
#include "definecore/verifycore/verify_log.h"
#include "platform/base/string_table.h"

namespace vh::definecore {

namespace {

struct Extent {
    bool any = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;

    void Add(const NodeRecord& n) {
        if (!any) {
            xMin = xMax = n.x;
            yMin = yMax = n.y;
            any = true;
            return;
        }
        xMin = std::min<double>(xMin, n.x);
        xMax = std::max<double>(xMax, n.x);
        yMin = std::min<double>(yMin, n.y);
        yMax = std::max<double>(yMax, n.y);
    }
};

// The box of the corners of the elements in use.
Extent ElementExtent() {
    Extent extent;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        for (int k = 0; k < 4 && e.nodes[k] != 0; ++k) {
            if (const NodeRecord* node = g_nodes.Find(e.nodes[k])) extent.Add(*node);
        }
    }
    return extent;
}

}  // namespace

int CheckRangePrecision(double minimum, double maximum, VerifyLog& log, int messageId, bool& warned) {
    warned = false;
    const double magnitude = std::max(std::fabs(minimum), std::fabs(maximum));
    const double extent = maximum - minimum;
    if (magnitude == 0 || extent == 0 || !(extent < magnitude) || std::log10(magnitude / extent) < 1)
        return 1;
    log.Line(vh::LoadResString(messageId));
    log.CountWarning();
    warned = true;
    return log.Pump();
}

int CheckDataRange(VerifyLog& log, int messageId) {
    const Extent extent = ElementExtent();
    if (!extent.any || extent.xMax == extent.xMin || extent.yMax == extent.yMin) return 1;
    bool warned = false;
    if (!CheckRangePrecision(extent.xMin, extent.xMax, log, messageId, warned)) return 0;
    if (warned) return 1;
    return CheckRangePrecision(extent.yMin, extent.yMax, log, messageId, warned);
}

}  // namespace vh::definecore
