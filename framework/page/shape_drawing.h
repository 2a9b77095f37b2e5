#pragma once
// Small shapes the problem drawings share: arrow heads, lines a number of device pixels thick, and the
// conversions of lengths between logical units and device pixels they need. A drawing into a recording
// that has no pixels of its own measures pixels on a second context (the mapping context); every other
// drawing passes its own context twice.
#include "platform/gdi/device_context.h"

namespace vh::framework {

// Absolute length in device pixels of a logical length along x or y, and back.
int LogicalToPixelsX(const vh::DeviceContext& mapping, int logical);
int LogicalToPixelsY(const vh::DeviceContext& mapping, int logical);
int PixelsToLogicalX(const vh::DeviceContext& mapping, int pixels);
int PixelsToLogicalY(const vh::DeviceContext& mapping, int pixels);

// (x + trunc(distance cos a), y + trunc(distance sin a)), a in degrees.
vh::Point PolarOffset(int x, int y, double degrees, int distance);

// A triangle filled with the selected pen and brush, its tip at (x2, y2) pointing along the segment from
// (x1, y1); its sides are trunc(30 x zoom) long, held between 15 and 50.
void DrawArrowHead(vh::DeviceContext& dc, int x1, int y1, int x2, int y2);

// A line `width` device pixels thick as that many parallel one-pixel strokes of the selected pen,
// stacked across the line's main direction. The current position is left at (x2, y2).
void DrawThickDeviceLine(vh::DeviceContext& dc, const vh::DeviceContext& mapping, int x1, int y1, int x2,
                         int y2, int width);

}  // namespace vh::framework
