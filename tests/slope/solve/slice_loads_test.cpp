/*
 * Checks how loads reach a trial surface and its slices. FlatSlope gives level ground and a circle
 * cut into ten slices of width 1. A test first adds its loads, boundaries, anchors or crack water
 * to the problem and then calls Prepare, which fills SurfaceWork with slices and surface loads.
 * The results are read from there or through ComputeSliceLoads, SumPointLoadsOnSurface and
 * ComputeEndWaterForces. Missing points must make the preparation fail with a message.
 */
#include "slope/solve/slice_loads.h"

#include <gtest/gtest.h>

#include <cmath>

#include "slope/solve/surface_loads.h"
#include "slope/solve/trial_surfaces.h"
#include "tests/slope/solve/solve_test_support.h"
#include "testsupport/slope_test_problem.h"

namespace vh::slope {
namespace {

using test::MessageLog;

// Flat ground at y = 0 and a circle about (0, 10) whose ends lie at x = -5 and 5: ten slices of width 1.
struct FlatSlope {
    SlopeSolverProblem p = test::MakeProblem({{{-100, 0}, {100, 0}}}, 20, 10);
    TrialSurface s;
    SurfaceWork work;
    MessageLog log;
    FlatSlope() {
        s.centre = {0, 10};
        // 125 = 10 x 10 + 5 x 5: from a centre 10 above the ground, this radius meets y = 0 at x =
        // -5 and 5.
        s.radius = std::sqrt(125.0f);
        s.axis = s.centre;
    }
    // Points are referred to by number, not by index. The number is one more than the count so far
    // and is stored in the point itself.
    int AddPoint(float x, float y) {
        const int number = static_cast<int>(p.points.size()) + 1;
        p.points.push_back({static_cast<float>(number), x, y});
        return number;
    }
    // Has to run after the test has changed the problem. A failed ASSERT leaves only this
    // function, not the test that called it.
    void Prepare() {
        PrepareSurfaceWork(p, work);
        ASSERT_EQ(PrepareTrialSurface(p, s, work, log), 1);
        ASSERT_EQ(s.code, 0);
        ASSERT_EQ(work.slices.size(), 10u);
    }
};

TEST(SurfaceLoads, APressureBoundaryOverASliceLoadsItByHeightTimesValue) {
    FlatSlope t;
    PressureBoundary b;
    // Elements in braces are evaluated from left to right, so the left point gets the lower
    // number.
    b.points = {t.AddPoint(-100, 2), t.AddPoint(100, 2)};
    b.pressure = 9.81f;
    t.p.pressureBoundaries.push_back(b);
    t.Prepare();
    ASSERT_EQ(t.work.loads.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const SurfaceLoad& load = t.work.loads[i];
        EXPECT_EQ(load.kind, LoadKind::Pressure);
        // The boundary lies 2 above the ground, so 2 x 9.81 = 19.62 on a slice of width 1.
        EXPECT_NEAR(load.magnitude, 19.62f, 1e-4f);
        EXPECT_EQ(load.direction, 90);
        EXPECT_FLOAT_EQ(load.x, t.work.slices[i].mid);
        EXPECT_EQ(load.y, 0);
    }
}

TEST(SurfaceLoads, AnAnchorLoadsTheSurfaceByWhereItIsCut) {
    struct Case {
        const char* what;
        Point2 outside, inside;
        float bondedLength;
        int option;
        bool loaded;
        float magnitude;
    };
    // A vertical anchor at x = 1.5 from the ground down to y = -5 is cut by the base of the slice from
    // x = 1 to 2, taken as the chord between its ends, d from the anchor's inside end.
    const float chordY = 0.5f * ((10 - std::sqrt(124.0f)) + (10 - std::sqrt(121.0f)));
    // The base is about -1.136 at x = 1 and -1 at x = 2, so the chord is at -1.068 under the
    // anchor and d is about 3.93.
    const float d = chordY + 5;
    // A bonded length of 2 is shorter than d = 3.93 and the full 100 acts. A length of 5 is
    // longer: option 0 then gives 0, and option 1 the share 100 x 3.93 / 5, about 78.6. The load
    // of 0 is still entered in the list and counted.
    const Case cases[] = {
        {"above the whole surface", {-10, 1}, {10, 1}, 1, 0, false, 0},
        {"cut beyond its bonded length", {1.5f, 0}, {1.5f, -5}, 2, 0, true, 100},
        {"cut within its bonded length, option 0", {1.5f, 0}, {1.5f, -5}, 5, 0, true, 0},
        {"cut within its bonded length, option 1", {1.5f, 0}, {1.5f, -5}, 5, 1, true, 100 * d / 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlatSlope t;
        Anchor a;
        a.outsidePoint = t.AddPoint(c.outside.x, c.outside.y);
        a.insidePoint = t.AddPoint(c.inside.x, c.inside.y);
        a.magnitude = 100;
        a.bondedLength = c.bondedLength;
        a.option = c.option;
        t.p.anchors.push_back(a);
        t.Prepare();
        ASSERT_EQ(t.work.anchorLoadCount, c.loaded ? 1 : 0);
        // Without a load the list may be empty, and back() must not be called on an empty vector.
        if (!c.loaded) continue;
        const SurfaceLoad& load = t.work.loads.back();
        EXPECT_EQ(load.kind, LoadKind::Anchor);
        EXPECT_NEAR(load.magnitude, c.magnitude, 1e-3f);
        EXPECT_EQ(load.direction, 90);
        EXPECT_NEAR(load.x, 1.5f, 1e-5f);
        EXPECT_NEAR(load.y, -5 + d, 1e-4f);
    }
}

TEST(SurfaceLoads, AnAnchorOrBoundaryNamingAMissingPointFailsWithItsMessage) {
    {
        // Prepare cannot be used here because it asserts success. PrepareSurfaceWork returns
        // nothing to check, so the missing point shows in the result of PrepareTrialSurface.
        FlatSlope t;
        Anchor a;
        a.outsidePoint = 7;
        a.insidePoint = 8;
        t.p.anchors.push_back(a);
        PrepareSurfaceWork(t.p, t.work);
        EXPECT_EQ(PrepareTrialSurface(t.p, t.s, t.work, t.log), 0);
        ASSERT_EQ(t.log.shown.size(), 1u);
        EXPECT_EQ(t.log.shown[0].stringId, kAnchorLoadError);
    }
    {
        FlatSlope t;
        PressureBoundary b;
        // One valid point is not enough: the second number, 9, names no point and the boundary
        // fails.
        b.points = {t.AddPoint(-100, 2), 9};
        t.p.pressureBoundaries.push_back(b);
        PrepareSurfaceWork(t.p, t.work);
        EXPECT_EQ(PrepareTrialSurface(t.p, t.s, t.work, t.log), 0);
        ASSERT_EQ(t.log.shown.size(), 1u);
        EXPECT_EQ(t.log.shown[0].stringId, kPressureBoundaryError);
    }
}

TEST(SliceLoads, ALoadOnASliceSideCountsOnceOnTheSideOfTheMovement) {
    struct Case {
        const char* what;
        int direction;
        std::size_t slice;  // the slice that carries it
    };
    // A vertical line load of 50 at x = 1, the side between slices 6 and 7 (0-based 5 and 6).
    const Case cases[] = {{"left to right: the slice on the left", 0, 5},
                          {"right to left: the slice on the right", 1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlatSlope t;
        t.p.direction = c.direction;
        // The direction and its sign are two fields that must agree: 1 goes with +1, and 0 with
        // -1.
        t.p.directionSign = c.direction == 1 ? 1.0f : -1.0f;
        t.p.loads.push_back({1, 0, 50, 270, 0});
        t.Prepare();
        for (std::size_t i = 0; i < 10; ++i) {
            const SliceLoads l = ComputeSliceLoads(t.p, t.s, t.work, t.work.slices[i], 0);
            // The same load appears as -50 in `vertical` and as +50 in `lineY`. Checking all ten
            // slices shows that it is neither lost nor counted twice.
            EXPECT_NEAR(l.vertical, i == c.slice ? -50.0f : 0.0f, 1e-4f) << i;
            EXPECT_NEAR(l.lineY, i == c.slice ? 50.0f : 0.0f, 1e-4f) << i;
        }
    }
}

TEST(SliceLoads, ALoadWhereTheSurfaceMeetsTheGroundContributesNothing) {
    FlatSlope t;
    t.p.loads.push_back({-5, 0, 50, 270, 0});
    t.Prepare();
    // Compared with exactly 0, so the load has to be left out; a remainder from rounding would
    // fail.
    EXPECT_EQ(SumPointLoadsOnSurface(t.p, t.s, t.work).moment, 0);
    EXPECT_EQ(ComputeSliceLoads(t.p, t.s, t.work, t.work.slices[0], 0).vertical, 0);
}

TEST(SliceLoads, AHalfFilledCrackPushesWithTheTriangleOfItsWater) {
    // A crack line 4 below the ground: the surface ends on it, and water fills half of each crack.
    FlatSlope t;
    t.p.tensionOption = 2;
    const PolylineSlots crack = test::MakeLine({{-100, -4}, {100, -4}}, 200);
    for (std::size_t k = 0; k < crack.size(); ++k) t.p.tensionLine[k] = crack[k];
    t.p.tensionWaterUnitWeight = 10;
    t.p.tensionWaterFraction = 0.5f;
    // The ends must now lie on the crack line, 14 below the centre. With 14 x 14 + 5 x 5 they stay
    // at x = -5 and 5, and the ten slices that Prepare expects remain.
    t.s.radius = std::sqrt(14.0f * 14.0f + 25.0f);
    t.Prepare();
    EXPECT_NEAR(t.s.leftEnd.y, -4, 1e-4f);
    const EndWaterForces w = ComputeEndWaterForces(t.p, t.s);
    // 0.5 x 10 x 2^2 on each face, 2/3 above the crack bottom; the right face pushes against a slope
    // moving left to right.
    EXPECT_NEAR(w.left, 20, 1e-4f);
    EXPECT_NEAR(w.right, -20, 1e-4f);
    EXPECT_NEAR(w.armLeft, (10 + 4) - 2.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(w.armRight, (10 + 4) - 2.0f / 3.0f, 1e-4f);
}

TEST(SliceLoads, PondedWaterPushesOnTheEndFacesBelowItsSurface) {
    // Soil 1 is water 3 deep over the ground line 2.
    SlopeSolverProblem p = test::MakeProblem({{{-100, 3}, {100, 3}}, {{-100, 0}, {100, 0}}}, 9.81f, 10);
    // The circle is the same as before and meets y = 0 at x = -5 and 5, so the ends lie under 3 of
    // water and not at its surface.
    p.noStrengthTopLayer = true;
    TrialSurface s;
    s.centre = {0, 10};
    s.radius = std::sqrt(125.0f);
    s.axis = s.centre;
    SurfaceWork work;
    MessageLog log;
    PrepareSurfaceWork(p, work);
    ASSERT_EQ(PrepareTrialSurface(p, s, work, log), 1);
    ASSERT_EQ(s.code, 0);
    const EndWaterForces w = ComputeEndWaterForces(p, s);
    EXPECT_NEAR(w.left, 0.5f * 9.81f * 9, 1e-3f);
    EXPECT_NEAR(w.right, -0.5f * 9.81f * 9, 1e-3f);
    // The triangle of pressure acts a third of its depth above the end, 3 / 3 = 1 above y = 0,
    // which is 9 below the centre.
    EXPECT_NEAR(w.armLeft, 10 - 1, 1e-4f);
}

}  // namespace
}  // namespace vh::slope
