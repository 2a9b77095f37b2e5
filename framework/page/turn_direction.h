#pragma once
// Which way a path turns at a point of the page. Page positions are whole logical units, so the test is
// the sign of a cross product in 64 bits: exact, with no division and no rounding, which keeps turns,
// crossings and convexity consistent with each other however steep or flat the segments are.
#include "platform/gdi/geometry.h"

namespace vh::framework {

// Which side of the line from a to b the point p lies on: -1 on the left (a counter-clockwise turn on a
// page whose y runs upwards), 0 on the line, +1 on the right.
int GetTurnDirection(vh::Point a, vh::Point b, vh::Point p);

}  // namespace vh::framework
