#pragma once
// The elliptic arc of Arc and Pie as the vector devices draw it: the ellipse inscribed in the box and the
// sweep counter-clockwise as seen, from the ray towards the start point to the ray towards the end
// point; equal rays go all the way round. Everything in device units, y growing downwards.
#include "platform/gdi/geometry.h"

namespace vh {

struct ArcSweep {
    double cx = 0, cy = 0;  // centre
    double rx = 0, ry = 0;  // radii, at least half a unit
    double start = 0;       // angle of the start ray on the ellipse's own circle, radians, counter-clockwise
    double end = 0;         // angle of the end ray, likewise
    double span = 0;        // from start to end, (0, 2 pi]
};

ArcSweep ArcSweepOf(const Rect& box, Point start, Point end);

}  // namespace vh
