/*
 * Scales both axes by their picking tolerance and tests whether the point is within distance 1 of
 * the segment.
 */
#include "framework/page/segment_band.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "framework/page/page_state.h"

namespace vh::framework {

bool LiesAlongSegment(double px, double py, double x1, double y1, double x2, double y2) {
    // Measured in units of the tolerances, so that 1 is the edge of the band.
    const double tx = std::max(static_cast<double>(g_pickTolerance[0]), static_cast<double>(FLT_MIN));
    // The floor keeps a zero tolerance from dividing by zero.
    const double ty = std::max(static_cast<double>(g_pickTolerance[1]), static_cast<double>(FLT_MIN));
    const double ax = x1 / tx, ay = y1 / ty;
    const double dx = x2 / tx - ax, dy = y2 / ty - ay;
    const double qx = px / tx - ax, qy = py / ty - ay;
    const double length2 = dx * dx + dy * dy;
    // A segment of no length is measured from its single point; clamping t does the same beyond
    // either end.
    double t = length2 > 0 ? (qx * dx + qy * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(qx - t * dx, qy - t * dy) <= 1.0;
}

}  // namespace vh::framework
