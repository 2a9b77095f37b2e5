// A click in Draw Slip Surfaces: the point it picks on the page and the surfaces every slot shows after it.
#include "slope/contour/slip_point_pick.h"

#include <gtest/gtest.h>

#include <vector>

namespace vh::slope {
namespace {

// A page ten times finer upwards than across: the nearest point on the page need not be the nearest in
// the world.
const SlipPointPick kStretched{[](double x, double y) { return PagePoint{x, 10 * y}; }, 50};

SlipCentre Point(float x, float y) {
    SlipCentre c;
    c.x = x;
    c.y = y;
    return c;
}

TEST(SlipPointPick, TheNearestPointOnThePageStrictlyWithinTheTolerance) {
    struct Case {
        const char* name;
        std::vector<SlipCentre> points;
        double x, y;
        int found;
    };
    const Case cases[] = {
        {"nearest on the page, not in the world", {Point(10, 0), Point(0, 3)}, 0, 0, 0},
        {"the first of equally near points", {Point(5, 0), Point(-5, 0), Point(5, 0)}, 0, 0, 0},
        {"a later point only when strictly nearer", {Point(20, 0), Point(0, 1), Point(8, 0)}, 0, 0, 2},
        {"exactly the tolerance away is too far", {Point(50, 0), Point(0, 5)}, 0, 0, -1},
        {"no points", {}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindNearestSlipPoint(c.points, c.x, c.y, kStretched), c.found);
    }
}

SlipSurfaceResult Surface(int centre, float radius, float factor) {
    SlipSurfaceResult r;
    r.centre = centre;
    r.radius = radius;
    r.ordinary = r.bishop = r.janbu = r.moment = r.force = factor;
    return r;
}

// Level ground at y = 10 from x = 0 to 100 over one soil, and two rotation centres 15 above it: a radius
// of 20 cuts the ground, one of 10 does not.
SlopeResultProblem TwoCentres() {
    SlopeResultProblem p;
    for (int n = 1; n <= 2; ++n) {
        SlopePointRecord point;
        point.number = n;
        point.x = n == 1 ? 0.0f : 100.0f;
        point.y = 10;
        p.data.points.Append(point);
    }
    LineRecord line;
    line.number = 1;
    line.points[0] = 1;
    line.points[1] = 2;
    p.data.lines.Append(line);
    SlopeSoilRecord soil;
    soil.number = 1;
    soil.unitWeight = 18;
    soil.parameters[0] = 10;
    p.data.soils.Append(soil);
    p.data.settings.method = p.surfaces.method = AnalysisMethod::Spencer;
    p.surfaces.centres = {{1, 40, 25}, {2, 60, 25}};
    p.surfaces.surfaces = {Surface(1, 20, 1.4f), Surface(2, 20, 1.6f), Surface(2, 10, 1.2f)};
    for (SlipSurfaceRecord& shown : p.shown) shown = {1, 40, 25, 20, 1.4f, {}};
    return p;
}

TEST(SlipSurfaceClick, AClickedCentreShowsItsOwnCriticalSurfacesBuiltInEverySlot) {
    SlopeResultProblem p = TwoCentres();
    const SlipPointPick pick{[](double x, double y) { return PagePoint{10 * x, 10 * y}; }, 20};
    const SlipClickOutcome outcome = SelectSlipSurfaceAtPoint(p, 61, 25.5, pick, {0.01f, 0.01f});
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(outcome.centre, 2);
    EXPECT_EQ(outcome.firstSlip, 2);
    ASSERT_TRUE(outcome.snapped);
    EXPECT_DOUBLE_EQ(outcome.snapTo.x, 600);
    EXPECT_DOUBLE_EQ(outcome.snapTo.y, 250);
    for (const SlipSurfaceRecord& shown : p.shown) {
        // The centre's least factor is the circle that stays above the ground: it has no sliding mass.
        EXPECT_EQ(shown.number, 3);
        EXPECT_FLOAT_EQ(shown.x, 60);
        EXPECT_FLOAT_EQ(shown.factor, 1.2f);
        EXPECT_TRUE(shown.boundaries.empty());
    }

    // Centre 1's one surface cuts the ground: every slot gets its slices.
    ASSERT_TRUE(SelectSlipSurfaceAtPoint(p, 40, 25, pick, {0.01f, 0.01f}).changed);
    for (const SlipSurfaceRecord& shown : p.shown) {
        EXPECT_EQ(shown.number, 1);
        EXPECT_GT(shown.boundaries.size(), 30u);
    }

    // Too far from every centre, or a grid of a single centre: nothing changes and nothing snaps.
    const SlipClickOutcome far = SelectSlipSurfaceAtPoint(p, 50, 25, pick, {0.01f, 0.01f});
    EXPECT_FALSE(far.changed);
    EXPECT_FALSE(far.snapped);
    p.surfaces.centres.pop_back();
    const SlipClickOutcome single = SelectSlipSurfaceAtPoint(p, 40, 25, pick, {0.01f, 0.01f});
    EXPECT_FALSE(single.changed);
    EXPECT_FALSE(single.snapped);
    EXPECT_EQ(p.shown[0].number, 1);
}

TEST(SlipSurfaceClick, ABlockPointReplacesThatEndOfTheViewedSurfaceWithTheBestAngles) {
    // Two points on each side, two left angles: surface number = lp * 4 + la * 2 + rp + 1.
    SlopeResultProblem p;
    p.data.settings.slipOption = SlipSurfaceOption::BlockSpecified;
    p.data.settings.method = p.surfaces.method = AnalysisMethod::Spencer;
    p.data.leftBlock.xIncrements = 1;
    p.data.leftBlock.angleIncrements = 1;
    p.data.rightBlock.xIncrements = 1;
    p.blockPoints[0] = {Point(10, 5), Point(20, 5)};
    p.blockPoints[1] = {Point(70, 5), Point(80, 5)};
    const float factors[] = {1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.0f, 999, 998};
    for (float f : factors) p.surfaces.surfaces.push_back(Surface(1, 0, f));
    for (SlipSurfaceRecord& shown : p.shown) shown.number = 1;
    const SlipPointPick pick{[](double x, double y) { return PagePoint{x, y}; }, 2};

    struct Step {
        double x, y;
        int shown;  // the surface every slot shows after the click
    };
    const Step steps[] = {
        {80.5, 5, 4},  // right point 2 kept with left point 1 at its better angle (1.2 against 1.4)
        {19, 5.5, 6},  // left point 2 with right point 2: 1.0 against the codes
        {45, 5, 6},    // no point near: nothing changes
        {70, 5, 5},    // right point 1 with left point 2: 1.1 below the code 999
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
        SelectSlipSurfaceAtPoint(p, s.x, s.y, pick, {0.01f, 0.01f});
        for (const SlipSurfaceRecord& shown : p.shown) EXPECT_EQ(shown.number, s.shown);
    }
}

}  // namespace
}  // namespace vh::slope
