// Where two segments of the slope geometry cross: shared ends, parallel and vertical lines, and the
// segments' own extent unless taken as lines.
#include "slope/files/segment_intersection.h"

#include <gtest/gtest.h>

namespace vh::slope {
namespace {

TEST(IntersectSegments, FollowsTheSegmentsAndTheirLines) {
    // Each segment is x1, y1, x2, y2. aLine and bLine lift the limit of that segment's own extent,
    // and x and y count only where result is 1.
    struct Case {
        const char* name;
        float a[4], b[4];
        bool aLine, bLine;
        int result;
        float x, y;
    };
    // Point order matters: the diagonal from (10, 10) to (0, 0) is expected to give 0, though the
    // same diagonal from (0, 0) meets B at (5, 5). Overlapping verticals also give 0, since they
    // share no single point. With A ending at (2, 2), the lines still meet at (5, 5), which counts
    // only once aLine is true.
    const Case cases[] = {
        {"crossing diagonals", {0, 0, 10, 10}, {0, 10, 10, 0}, false, false, 1, 5, 5},
        {"shared end", {0, 0, 10, 10}, {10, 10, 20, 0}, false, false, 1, 10, 10},
        {"shared first end", {0, 0, 10, 10}, {-5, 3, 0, 0}, false, false, 1, 0, 0},
        {"parallel", {0, 0, 10, 10}, {0, 1, 10, 11}, true, true, 0, 0, 0},
        {"two verticals overlapping", {5, 0, 5, 10}, {5, 2, 5, 8}, true, true, 0, 0, 0},
        {"vertical across a slope", {0, 0, 10, 10}, {4, -5, 4, 20}, false, false, 1, 4, 4},
        {"slope across a vertical", {4, -5, 4, 20}, {0, 0, 10, 10}, false, false, 1, 4, 4},
        {"horizontal across a vertical", {0, 3, 10, 3}, {6, 0, 6, 9}, false, false, 1, 6, 3},
        {"lines meet beyond segment A", {0, 0, 2, 2}, {0, 10, 10, 0}, false, false, 0, 0, 0},
        {"A taken as a line", {0, 0, 2, 2}, {0, 10, 10, 0}, true, false, 1, 5, 5},
        {"right end first fails the x test", {10, 10, 0, 0}, {0, 10, 10, 0}, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row expects -99, so a result of 1 that leaves x or y unset fails below.
        float x = -99, y = -99;
        EXPECT_EQ(IntersectSegments(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3], x, y,
                                    c.aLine, c.bLine),
                  c.result);
        // For a result of 0 the point is left unchecked, and the zeros in those rows are only
        // fillers.
        if (c.result == 1) {
            EXPECT_FLOAT_EQ(x, c.x);
            EXPECT_FLOAT_EQ(y, c.y);
        }
    }
}

}  // namespace
}  // namespace vh::slope
