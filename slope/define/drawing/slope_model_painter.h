#pragma once
// Drawing a slope problem onto a device context in 0.1 mm units: the same pass for the view, printing and
// the metafiles. The pass caches each point's and mesh node's page position and whether it can reach the
// area drawn, which the hit tests read back, and each anchor's bonded end; it changes nothing else.
#include "platform/gdi/device_context.h"

namespace vh::slope {

struct SlopeProblem;

// What a tool is working on, which the view marks in red: the list a drawing mode is drawing, shown over
// everything else (the mode: 104 specified slip surface, 105 piezometric line, 106 pressure contour, 111
// pressure line; and the list's number; no mode for none), the parts of the radius whose field has the
// focus in the radius dialog, and the anchor the Draw Anchor Loads dialog shows (0 for none).
struct SlopeEditMarks {
    int mode = 0;
    int number = 0;
    bool radiusLines = false;
    bool leftAngle = false;
    bool rightAngle = false;
    int anchor = 0;
};

// Draws everything of the problem inside `clip` (logical units). `viewForm` 1 for the view (scroll
// offset added), 0 for print and metafiles; a Windows-metafile recording clips to `clip` and measures on
// the view's screen.
void PaintSlopeModel(vh::DeviceContext& dc, const vh::Rect& clip, SlopeProblem& problem, int viewForm,
                     SlopeEditMarks marks = {});

// The two slip-surface limit markers at the page positions of the four values (left x, left y, right
// x, right y in the world); rounded to device pixels of `mapping` unless `noRounding`.
void DrawSlipLimitMarkers(vh::DeviceContext& dc, const vh::DeviceContext& mapping, const float markers[4],
                          int viewForm, bool noRounding);

// The direction in degrees, 0 to below 360, of the page vector from (x2, y2) to (x1, y1), y upwards.
double VectorAngleDegrees(int x1, int y1, int x2, int y2);

// The symbol half-size of a zoom in logical units before any device rounding: trunc(7 x zoom) held
// between 5 and 15.
int SlopeSymbolHalfSize(float zoom);

// The symbol half-sizes of a pass in logical units: s along x and y, and the point square's p (four
// fifths of s), each at least two device pixels of `mapping` unless a Windows metafile is recorded.
struct SlopeSymbolSizes {
    int sx = 5, sy = 5;
    int px = 4, py = 4;
};
SlopeSymbolSizes ComputeSlopeSymbolSizes(float zoom, const vh::DeviceContext& mapping, bool metafile);

}  // namespace vh::slope
