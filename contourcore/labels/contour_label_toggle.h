#pragma once
// The Contour Labels tool: a click beside a contour line puts its value on the segment nearest the
// click, a click on a shown label takes it off. In the time view the lines are the steps' water tables
// (freeze-thaw lines) and their labels the step numbers.
#include <vector>

#include "contourcore/contours/contour_types.h"
#include "platform/gdi/geometry.h"

namespace vh::contourcore {

// True when p lies strictly inside the quadrilateral (a point on its boundary is outside).
bool IsPointInQuadrilateral(vh::Point p, const vh::Point corners[4]);

// 1 with the level and segment of the first shown label whose box holds the world point, else 0.
int FindContourLabelAtPoint(double x, double y, const std::vector<ContourLineSet>& lines, int* level,
                            int* segment);

// -1 when there are no line sets; 0 when no segment's perpendicular foot lies on it within 20 page
// units of the world point; 1 with the nearest segment's level and segment, the mouse cursor moved onto
// the foot.
int MoveCursorToNearestContour(double x, double y, int* level, int* segment,
                               const std::vector<ContourLineSet>& lines);

// The device rectangle to repaint for a label of that value on that segment: its box grown by half the
// label font's height. False for a level or segment the lines do not have.
bool GetContourLabelRect(const std::vector<ContourLineSet>& lines, int level, int segment, float value,
                         vh::Rect* rect);

// The click of the Contour Labels mode at a world point. 0 after "No contours defined." when the
// single-step view has no contours (the caller ends the mode); else 1, with one label added or removed
// and its area repainted, or nothing changed when no line is near.
int ToggleContourLabel(double x, double y);

}  // namespace vh::contourcore
