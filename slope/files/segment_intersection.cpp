/*
 * Crosses two segments by giving each a slope and an intercept and solving for the common point.
 * Shared end points are answered first, exactly and without arithmetic. The computed point is then
 * held against the extent of each segment, unless the caller takes that one as a whole line. x and
 * y are written only when the result is 1.
 */
#include "slope/files/segment_intersection.h"

#include <algorithm>

namespace vh::slope {

namespace {

// Both slope and intercept of a vertical line take this value, so two verticals compare as equal
// slopes and are refused as parallel before any division.
constexpr float kVertical = 1e30f;

struct Line {
    bool vertical = false;
    bool horizontal = false;
    float slope = 0;
    float intercept = 0;
};

Line LineThrough(float x1, float y1, float x2, float y2) {
    Line l;
    if (x1 == x2) {
        l.vertical = true;
        l.slope = l.intercept = kVertical;
    } else if (y1 == y2) {
        l.horizontal = true;
        l.intercept = y1;
    } else {
        l.slope = (y2 - y1) / (x2 - x1);
        l.intercept = y2 - x2 * l.slope;
    }
    return l;
}

bool OnSegment(const Line& l, float x1, float y1, float x2, float y2, float x, float y) {
    // Needs x1 <= x2. The fixed coordinate of a vertical or horizontal line is not tested, as
    // rounding could put the point just off it.
    if (!l.vertical && (x < x1 || x > x2)) return false;
    if (!l.horizontal && (y < std::min(y1, y2) || y > std::max(y1, y2))) return false;
    return true;
}

}  // namespace

int IntersectSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      float& x, float& y, bool aAsLine, bool bAsLine) {
    if ((x1 == x3 && y1 == y3) || (x1 == x4 && y1 == y4)) {
        x = x1;
        y = y1;
        return 1;
    }
    if ((x2 == x3 && y2 == y3) || (x2 == x4 && y2 == y4)) {
        x = x2;
        y = y2;
        return 1;
    }
    const Line a = LineThrough(x1, y1, x2, y2);
    const Line b = LineThrough(x3, y3, x4, y4);
    if (a.slope == b.slope) return 0;
    float rx = 0, ry = 0;
    if (!a.vertical && !b.vertical) {
        rx = (a.intercept - b.intercept) / (b.slope - a.slope);
        ry = b.intercept + b.slope * rx;
    } else if (b.vertical) {
        rx = x3;
        // With A from (0, 0) to (4, 2) and B at x = 1, y is 0 + 0.5 * 1 = 0.5. At an end of A the
        // end's own y is taken, free of rounding.
        ry = x3 == x2 ? y2 : (x1 != x3 ? a.intercept + a.slope * x3 : y1);
    } else {
        rx = x1;
        ry = x1 == x4 ? y4 : (x1 != x3 ? b.intercept + b.slope * x1 : y3);
    }
    if (!aAsLine && !OnSegment(a, x1, y1, x2, y2, rx, ry)) return 0;
    if (!bAsLine && !OnSegment(b, x3, y3, x4, y4, rx, ry)) return 0;
    x = rx;
    y = ry;
    return 1;
}

}  // namespace vh::slope
