#include "stress/symbols/stress_symbols.h"

#include <algorithm>
#include <cmath>

#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"

namespace vh::stress {

namespace {

constexpr double kDegreesPerRadian = 57.29577951307855;

double IntoFullCircle(double degrees) {
    while (degrees < 0) degrees += 360;
    while (degrees > 360) degrees -= 360;
    return degrees;
}

}  // namespace

int StressSymbolUnit() {
    return std::clamp(static_cast<int>(std::trunc(vh::framework::g_zoom * 7.0f)), 5, 15);
}

int StressArrowHeadLength() {
    return std::min(40, static_cast<int>(std::trunc(vh::framework::g_zoom * 20.0f)));
}

int GetBoundarySymbolSize() {
    return 2 * StressArrowHeadLength();
}

double GetLineAngle(vh::Point from, vh::Point to, double offset) {
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double angle =
        std::fabs(dx) < 0.0001 ? (dy > 0 ? 90.0 : 270.0) : std::atan2(dy, dx) * kDegreesPerRadian;
    return IntoFullCircle(angle + offset);
}

void DrawStressArrowHead(vh::DeviceContext& dc, vh::Point from, vh::Point to, bool bar) {
    // The line turned back: from the tip towards where the arrow comes from.
    const double back = GetLineAngle(to, from, 0);
    const int length = StressArrowHeadLength();
    const vh::Point barb1 = vh::framework::PolarOffset(to.x, to.y, IntoFullCircle(back - 20), length);
    const vh::Point barb2 = vh::framework::PolarOffset(to.x, to.y, IntoFullCircle(back + 20), length);
    const vh::Point corners[3] = {to, barb1, barb2};
    dc.Polygon(corners, 3);
    if (!bar) return;
    const int halfX = (barb2.x - barb1.x) / 2, halfY = (barb2.y - barb1.y) / 2;
    dc.MoveTo(barb1.x - halfX, barb1.y - halfY);
    dc.LineTo(barb2.x + halfX, barb2.y + halfY);
}

int FindElementSideOfEdge(std::int32_t edgeNode1, std::int32_t edgeNode2, const std::int32_t (&corners)[4],
                          int& side, int& nextCorner) {
    for (int k = 0; k < 4 && corners[k] != 0; ++k) {
        const int next = (k == 3 || corners[k + 1] == 0) ? 0 : k + 1;
        const std::int32_t a = corners[k], b = corners[next];
        if ((a == edgeNode1 && b == edgeNode2) || (a == edgeNode2 && b == edgeNode1)) {
            side = k;
            nextCorner = next;
            return 1;
        }
    }
    return 0;
}

}  // namespace vh::stress
