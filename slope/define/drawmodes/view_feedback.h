#pragma once
// What the drawing modes show between paints: a segment drawn to stay, and the repaint of only the page
// area a change touched.
#include "platform/gdi/geometry.h"

namespace vh {
class Dialog;
}

namespace vh::slope {

struct SlopeProblem;

// The view's open modeless tool dialog, nullptr when none is open.
vh::Dialog* OpenToolDialog();

// The page position of a point, the origin for a number that is no point.
vh::Point PointPagePosition(const SlopeProblem& problem, int number);

// Draws the segment opaque with the drawing pen and leaves the rubber band's points at its end.
void DrawPlacedSegment(vh::Point from, vh::Point to, int pen);
// Invalidates the device pixels of the page box (y up), grown by two pixels for the pen.
void InvalidatePageBox(vh::Rect box, bool erase = true);
// The area of a point's symbol and number label.
void InvalidatePointArea(vh::Point page, bool erase = true);

}  // namespace vh::slope
