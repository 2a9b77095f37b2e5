#pragma once
// Drawing the sketch objects of a drawing (texts first, then lines, circles and arcs) and the boxes of
// circles and arcs for selection, extents and repaints.
#include "platform/gdi/device_context.h"

namespace vh::framework {

// The centre mark of circles and arcs.
constexpr vh::ColorRef kSketchCentreColour = 0x020000FF;

// Every text label, then every sketch line, circle and arc, in slot order, on a context in 0.1 mm units
// (placement as for WorldToPage); clip is logical and normalised. The caller has set the text colour and
// the transparent background.
void DrawSketchObjects(vh::DeviceContext& dc, const vh::Rect& clip, int placement);

// Lines, circles and arcs only, with the sketch pen and no fill.
void DrawSketchShapes(vh::DeviceContext& dc, const vh::Rect& clip, int placement);

enum SketchRectKind { kSketchDeviceRect = 1, kSketchPageRect = 2, kSketchWorldRect = 3 };

// The box of a circle or an arc (1-based number): kind 1 in view device pixels (top above bottom),
// kind 2 in view page units (both into rect), kind 3 as a world box (x min, y min, x max, y max into
// world). Nothing for a number not in use.
void GetCircleRect(int number, int kind, vh::Rect* rect, float world[4]);
void GetArcRect(int number, int kind, vh::Rect* rect, float world[4]);

// The page box of an arc about page centre c from page end p1 counter-clockwise to the direction of
// page point p2 (left, top = y max, right, bottom = y min).
vh::Rect ArcPageBox(vh::Point c, vh::Point p1, vh::Point p2);

}  // namespace vh::framework
