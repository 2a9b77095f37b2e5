/*
 * Supplies the integer and angle geometry behind the searches for lines, circles and arcs, and the
 * snapping of world points to the grid. Most of it is pure arithmetic on view points; SnapToGrid
 * and TakePickedPoint also depend on the current page state or view and can move the cursor.
 */
#include "framework/page/picking.h"

#include "framework/core/rounding.h"
#include "framework/page/view_transforms.h"

namespace vh::framework {

void SegmentAngleDegrees(int x1, int y1, int x2, int y2, double* degrees) {
    // A vertical segment gets its exact angle here, and two equal points count as 90.
    if (x1 == x2) {
        *degrees = y2 < y1 ? 270 : 90;
        return;
    }
    double a = std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1) * 57.29577951307855;
    // atan2 gives -180 to 180, so (0, 0) to (1, -1) turns from -45 into 315.
    if (a < 0) a += 360;
    if (a > 360) a -= 360;
    *degrees = a;
}

float RoundToSixDigits(double v) {
    return RoundToSignificantFloat(static_cast<float>(v), 6);
}

namespace {

// The grid line nearest to v (the lower on a tie), kept strictly inside (lo, hi).
double SnapAxis(double v, double s, double lo, double hi) {
    // Truncation goes towards zero, so a negative v needs the step down: -2.6 with spacing 1 gives
    // -2, then -3.
    double d = std::trunc(v / s) * s;
    if (d > v) d -= s;
    if ((d + s) - v < v - d) d += s;
    // One step suffices for a v within the page, as its nearest line lies at most half a step past
    // an edge.
    if (d >= hi) d -= s;
    if (d <= lo) d += s;
    return d;
}

}  // namespace

void SnapToGrid(double* x, double* y, int warp) {
    const PageExtents& e = g_pageExtents;
    if (g_gridSpacing[0] > 0) *x = SnapAxis(*x, g_gridSpacing[0], e.xMin, e.xMax);
    if (g_gridSpacing[1] > 0) *y = SnapAxis(*y, g_gridSpacing[1], e.yMin, e.yMax);
    if (warp) MoveCursorToPagePoint(WorldToPage(static_cast<float>(*x), static_cast<float>(*y), 1));
    *x = RoundToSignificant(*x, 6);
    *y = RoundToSignificant(*y, 6);
}

bool PerpendicularFoot(vh::Point p, vh::Point a, vh::Point b, vh::Point* foot) {
    double fx = 0;
    double fy = 0;
    if (a.x == b.x) {
        fx = a.x;
        fy = p.y;
    } else if (a.y == b.y) {
        // Taking a.y directly keeps the box test below exact, as the box has no height here.
        fx = p.x;
        fy = a.y;
    } else {
        // the line through a and b meets its perpendicular through p
        double m = (static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x);
        // For a = (0, 0), b = (10, 10), p = (10, 0) the slope is 1 and the foot (5, 5).
        fx = (m * m * a.x + m * (static_cast<double>(p.y) - a.y) + p.x) / (m * m + 1);
        fy = m * (fx - a.x) + a.y;
    }
    bool insideX = fx >= std::min(a.x, b.x) && fx <= std::max(a.x, b.x);
    bool insideY = fy >= std::min(a.y, b.y) && fy <= std::max(a.y, b.y);
    if (!insideX || !insideY) return false;
    *foot = vh::Point{static_cast<int>(fx), static_cast<int>(fy)};
    return true;
}

void TakePickedPoint(vh::Point page, double* x, double* y) {
    auto dc = ViewConversionDc(true);
    vh::Point device = dc->LPtoDP(page);
    // The world point comes from the device pixel, so it matches where the cursor is put.
    DeviceToWorld(device.x, device.y, x, y);
    if (PageView* view = CurrentPageView()) view->MoveCursorTo(device);
}

int TruncatedDistance(vh::Point a, vh::Point b) {
    double dx = static_cast<double>(a.x) - b.x;
    double dy = static_cast<double>(a.y) - b.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

vh::Point PointOnCircle(vh::Point c, vh::Point p, int r, int distance) {
    // Also prevents a division by zero.
    if (distance == 0) return c;
    std::int64_t dx = static_cast<std::int64_t>(p.x - c.x) * r / distance;
    std::int64_t dy = static_cast<std::int64_t>(p.y - c.y) * r / distance;
    return vh::Point{c.x + static_cast<int>(dx), c.y + static_cast<int>(dy)};
}

bool ArcCoversDirection(vh::Point c, vh::Point e1, vh::Point e2, vh::Point p) {
    if (e1 == e2) return true;
    double a1 = 0, a2 = 0, a3 = 0;
    SegmentAngleDegrees(c.x, c.y, e1.x, e1.y, &a1);
    SegmentAngleDegrees(c.x, c.y, e2.x, e2.y, &a2);
    SegmentAngleDegrees(c.x, c.y, p.x, p.y, &a3);
    // Unwraps the angles past 360: an arc from 300 to 60 becomes 300 to 420, and a direction of 20
    // becomes 380, which it covers.
    if (a2 < a1) a2 += 360;
    if (a3 < a1) a3 += 360;
    return a1 <= a3 && a3 <= a2;
}

}  // namespace vh::framework
