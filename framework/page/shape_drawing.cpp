/*
 * Converts lengths between logical units and pixels and builds the shared shapes from them. Arrow
 * heads are worked out in logical units and sized by g_zoom, while thick lines are stepped in
 * pixels on the mapping context and converted back for each stroke.
 */
#include "framework/page/shape_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/page/page_state.h"

namespace vh::framework {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519944444;
constexpr double kDegreesPerRadian = 57.29577951307855;

// Exactly 360 is left as it is, so the result lies in 0 to 360 with both ends included.
double IntoFullCircle(double degrees) {
    while (degrees < 0) degrees += 360;
    while (degrees > 360) degrees -= 360;
    return degrees;
}

}  // namespace

int LogicalToPixelsX(const vh::DeviceContext& mapping, int logical) {
    // Subtracting the mapped origin cancels any offset of the mapping, and the absolute value
    // hides an axis that runs the other way.
    return std::abs(mapping.LPtoDP(vh::Point{logical, 0}).x - mapping.LPtoDP(vh::Point{0, 0}).x);
}
int LogicalToPixelsY(const vh::DeviceContext& mapping, int logical) {
    return std::abs(mapping.LPtoDP(vh::Point{0, logical}).y - mapping.LPtoDP(vh::Point{0, 0}).y);
}
int PixelsToLogicalX(const vh::DeviceContext& mapping, int pixels) {
    return std::abs(mapping.DPtoLP(vh::Point{pixels, 0}).x - mapping.DPtoLP(vh::Point{0, 0}).x);
}
int PixelsToLogicalY(const vh::DeviceContext& mapping, int pixels) {
    return std::abs(mapping.DPtoLP(vh::Point{0, pixels}).y - mapping.DPtoLP(vh::Point{0, 0}).y);
}

vh::Point PolarOffset(int x, int y, double degrees, int distance) {
    const double a = degrees * kRadiansPerDegree;
    return vh::Point{x + static_cast<int>(std::trunc(distance * std::cos(a))),
                     y + static_cast<int>(std::trunc(distance * std::sin(a)))};
}

void DrawArrowHead(vh::DeviceContext& dc, int x1, int y1, int x2, int y2) {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    // The direction from the tip back to the tail. A segment running towards larger x gives 180,
    // so the base corners lie at 160 and 200 degrees. A segment of no length is treated as one
    // running towards smaller y.
    double back = 0;
    if (std::fabs(dx) >= 0.0001)
        back = IntoFullCircle(std::atan2(dy, dx) * kDegreesPerRadian + 180);
    else
        back = dy > 0 ? 270 : 90;
    const int length = std::clamp(static_cast<int>(std::trunc(g_zoom * 30.0f)), 15, 50);
    const vh::Point corners[3] = {vh::Point{x2, y2}, PolarOffset(x2, y2, IntoFullCircle(back - 20), length),
                                  PolarOffset(x2, y2, IntoFullCircle(back + 20), length)};
    dc.Polygon(corners, 3);
}

void DrawThickDeviceLine(vh::DeviceContext& dc, const vh::DeviceContext& mapping, int x1, int y1, int x2,
                         int y2, int width) {
    const bool alongY = std::abs(y1 - y2) < std::abs(x1 - x2);
    vh::Point a = mapping.LPtoDP(vh::Point{x1, y1});
    vh::Point b = mapping.LPtoDP(vh::Point{x2, y2});
    // Width 3 strokes at offsets -1, 0 and 1; width 4 at -2 to 1. A width of zero draws nothing.
    const int shift = width / 2;
    const vh::Point step = alongY ? vh::Point{0, 1} : vh::Point{1, 0};
    a = {a.x - shift * step.x, a.y - shift * step.y};
    b = {b.x - shift * step.x, b.y - shift * step.y};
    for (int i = 0; i < width; ++i) {
        const vh::Point from = mapping.DPtoLP(a);
        const vh::Point to = mapping.DPtoLP(b);
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);
        a = {a.x + step.x, a.y + step.y};
        b = {b.x + step.x, b.y + step.y};
    }
    // The last stroke ends off the line's own end point, so the current position is set again.
    dc.MoveTo(x2, y2);
}

}  // namespace vh::framework
