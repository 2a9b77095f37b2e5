#pragma once
// The arrow head of a force or stress direction: drawn with the selected pen and brush at the tip of a
// shaft the caller has drawn, in any mapping. Shared by the result displays that draw forces.
#include "platform/gdi/device_context.h"

namespace vh::framework {

// Which barbs a head keeps: both, or only the one that lies up (larger y), down, left or right.
enum DirectionArrowHead : int {
    kFullArrowHead = 1,
    kUpperHalfArrowHead = 2,
    kLowerHalfArrowHead = 3,
    kLeftHalfArrowHead = 4,
    kRightHalfArrowHead = 5,
};

// The corners of the head: the tip and two barbs `size` back along the shaft from (x1, y1) to (x2, y2),
// 20 degrees either side of it. A half head replaces the barb it drops by the point on the shaft; where
// both barbs lie alike (a tie), the first (the one clockwise of the shaft) stays. Any other style keeps
// both.
struct DirectionArrowCorners {
    vh::Point tip;
    vh::Point first;
    vh::Point second;
};
DirectionArrowCorners DirectionArrowHeadCorners(int x1, int y1, int x2, int y2, int size, int style);

// Fills the head; with `cross` a line is drawn across it from barb to barb, at full width whatever the
// style.
void DrawDirectionArrow(vh::DeviceContext& dc, int x1, int y1, int x2, int y2, int size, int style,
                        bool cross);

}  // namespace vh::framework
