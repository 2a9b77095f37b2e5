/*
 * Builds an arrow head from the shaft's direction and draws it as a filled triangle. The corners
 * come from angles measured at the tip, and a half head swaps one barb for a point on the shaft.
 */
#include "framework/page/direction_arrow.h"

#include <cmath>

#include "framework/page/shape_drawing.h"

namespace vh::framework {

namespace {

constexpr double kDegreesPerRadian = 57.29577951307855;
constexpr double kBarbAngle = 20;

// The direction from the tip back along the shaft, in degrees; a shaft of no length points back along x.
double BackAngle(int x1, int y1, int x2, int y2) {
    // A shaft from (0, 0) to (10, 0) gives 180, so its barbs lie at 160 and 200 degrees. With both
    // ends equal, atan2(0, 0) gives 0.
    return std::atan2(static_cast<double>(y1) - y2, static_cast<double>(x1) - x2) * kDegreesPerRadian;
}

// Whether the second barb is the one the style keeps rather than the first.
bool KeepsSecond(vh::Point first, vh::Point second, int style) {
    // The comparisons are strict, so equal coordinates give false and the first barb stays.
    switch (style) {
        case kUpperHalfArrowHead:
            return second.y > first.y;
        case kLowerHalfArrowHead:
            return second.y < first.y;
        case kLeftHalfArrowHead:
            return second.x < first.x;
        case kRightHalfArrowHead:
            return second.x > first.x;
        default:
            return false;
    }
}

}  // namespace

DirectionArrowCorners DirectionArrowHeadCorners(int x1, int y1, int x2, int y2, int size, int style) {
    const double back = BackAngle(x1, y1, x2, y2);
    DirectionArrowCorners head;
    head.tip = vh::Point{x2, y2};
    head.first = PolarOffset(x2, y2, back - kBarbAngle, size);
    head.second = PolarOffset(x2, y2, back + kBarbAngle, size);
    if (style < kUpperHalfArrowHead || style > kRightHalfArrowHead) return head;
    const vh::Point shaft = PolarOffset(x2, y2, back, size);
    if (KeepsSecond(head.first, head.second, style))
        head.first = shaft;
    else
        head.second = shaft;
    return head;
}

void DrawDirectionArrow(vh::DeviceContext& dc, int x1, int y1, int x2, int y2, int size, int style,
                        bool cross) {
    const DirectionArrowCorners head = DirectionArrowHeadCorners(x1, y1, x2, y2, size, style);
    const vh::Point corners[3] = {head.tip, head.first, head.second};
    dc.Polygon(corners, 3);
    if (!cross) return;
    // Computed again as a full head, because a half head has already lost one barb to the shaft
    // point and the line would span only half the width.
    const DirectionArrowCorners full = DirectionArrowHeadCorners(x1, y1, x2, y2, size, kFullArrowHead);
    dc.MoveTo(full.first.x, full.first.y);
    dc.LineTo(full.second.x, full.second.y);
}

}  // namespace vh::framework
