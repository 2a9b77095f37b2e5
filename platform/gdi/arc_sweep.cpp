/*
 * Turns a box and two ray points into the centre, radii and angles of an elliptic arc.
 */
#include "platform/gdi/arc_sweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vh {

ArcSweep ArcSweepOf(const Rect& box, Point start, Point end) {
    ArcSweep a;
    a.cx = (box.left + box.right) / 2.0;
    a.cy = (box.top + box.bottom) / 2.0;
    a.rx = std::max(std::abs(box.Width()) / 2.0, 0.5);
    a.ry = std::max(std::abs(box.Height()) / 2.0, 0.5);
    // Dividing by the radii turns the ellipse into a circle; y is negated because it grows
    // downwards.
    a.start = std::atan2(-(start.y - a.cy) / a.ry, (start.x - a.cx) / a.rx);
    a.end = std::atan2(-(end.y - a.cy) / a.ry, (end.x - a.cx) / a.rx);
    a.span = a.end - a.start;
    while (a.span <= 0) a.span += 2 * std::numbers::pi;
    return a;
}

}  // namespace vh
