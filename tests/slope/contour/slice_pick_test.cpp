// The slices the Slice Forces tool picks: the forces' surface put into the viewed slot, and the slice
// under a point, its sides, base and top.
#include "slope/contour/slice_pick.h"

#include <gtest/gtest.h>

namespace vh::slope {
namespace {

// Two slices on a base falling from (0, 0) over (2, -1) to (4, -1), the ground at 4, ending on the ground.
SlopeResultProblem TwoSlices() {
    SlopeResultProblem p;
    p.viewedSlot = 3;
    p.surfaces.critical[3].factor = 1.25f;
    p.forces.surface.radius = 7;
    p.forces.surface.boundaries = {
        {0, 0, 4, 4, 0}, {0, 0, 0, 4, 0}, {1, 2, -1, 4, 5}, {2, 4, -1, 4, 5}, {2, 4, 4, 4, 5}};
    p.forces.slices.resize(2);
    return p;
}

TEST(SlicePick, TheForcesSurfaceIsShownInTheViewedSlotWithItsCriticalFactor) {
    SlopeResultProblem p = TwoSlices();
    EXPECT_TRUE(ShowForcesSurface(p));
    EXPECT_EQ(p.shown[3].boundaries.size(), 5u);
    EXPECT_FLOAT_EQ(p.shown[3].factor, 1.25f);
    EXPECT_FLOAT_EQ(p.shown[3].radius, 7);
    EXPECT_FALSE(ShowForcesSurface(p));  // already shown: nothing to draw again
}

TEST(SlicePick, APointFindsTheSliceItLiesInIncludingItsBaseAndTop) {
    SlopeResultProblem p = TwoSlices();
    ShowForcesSurface(p);
    const struct {
        const char* where;
        double x, y;
        int slice;
    } cases[] = {
        {"inside the first", 1, 2, 1},          {"on the first's sloping base", 1, -0.5, 1},
        {"just under that base", 1, -0.51, -1}, {"on the top", 3, 4, 2},
        {"above the top", 3, 4.01, -1},         {"on the boundary between them", 2, 0, 2},
        {"left of the mass", -0.1, 2, -1},      {"on the right end", 4, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(FindSliceAt(p, c.x, c.y), c.slice);
    }
    // A slice number beyond the forces read names no slice.
    p.forces.slices.resize(1);
    EXPECT_EQ(FindSliceAt(p, 3, 2), -1);
}

}  // namespace
}  // namespace vh::slope
