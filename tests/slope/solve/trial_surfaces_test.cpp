#include "slope/solve/trial_surfaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/slope/solve/solve_test_support.h"
#include "testsupport/slope_test_problem.h"

namespace vh::slope {
namespace {

using test::MakeProblem;
using test::MessageLog;

// A roof-shaped ground peaking at x = 0 with slopes of 1 in 10, a 3 x 4 grid of centres and five
// horizontal radius lines; the codes of each of the 60 circles were worked out from the circle-line
// crossings independently of the solver.
SlopeSolverProblem RoofProblem() {
    SlopeSolverProblem p = MakeProblem({{{-100, -10}, {0, 0}, {100, -10}}}, 20, 10);
    SlipGrid& g = p.grid;
    g.lowerLeft = {-5, -3};
    g.lowerRight = {7, -3};
    g.upperLeft = {-5, 12};
    g.xIncrements = 2;
    g.yIncrements = 3;
    g.xStep = 6;
    g.yStep = 5;
    RadiusLines& r = p.radius;
    r.upperLeft = {-50, 1};
    r.upperRight = {50, 1};
    r.lowerLeft = {-50, -19};
    r.lowerRight = {50, -19};
    r.increments = 4;
    p.limitLeft = -18;
    p.limitRight = 18;
    return p;
}

TEST(TrialSurfaceSearch, VisitsTheGridRowByRowWithTheRadiiInnermostAndCodesEachSurface) {
    SlopeSolverProblem p = RoofProblem();
    SurfaceWork work;
    PrepareSurfaceWork(p, work);
    MessageLog log;
    const float expectedCodes[60] = {
        996, 995, 996, 996, 996, 997, 995, 997, 997, 997, 997, 995, 997, 997, 997,  // centres y = -3
        995, 996, 996, 996, 996, 995, 0,   0,   0,   998, 995, 0,   0,   998, 998,  // y = 2
        995, 996, 996, 996, 996, 995, 0,   0,   998, 998, 995, 0,   998, 998, 998,  // y = 7
        995, 996, 996, 996, 996, 995, 0,   0,   998, 998, 995, 0,   998, 998, 998,  // y = 12
    };
    int visited = 0;
    const bool all = ForEachTrialSurface(p, work, [&](TrialSurface& s) {
        const int i = visited++;
        const int row = i / 15, column = (i / 5) % 3, k = i % 5;
        SCOPED_TRACE(testing::Message() << "surface " << s.slipNumber);
        EXPECT_EQ(s.slipNumber, i + 1);
        EXPECT_FLOAT_EQ(s.centre.x, -5.0f + 6.0f * static_cast<float>(column));
        EXPECT_FLOAT_EQ(s.centre.y, -3.0f + 5.0f * static_cast<float>(row));
        // Horizontal radius lines at y = 1, -4, ..., -19: the radius is the distance to the line, also
        // where the line lies above the centre.
        EXPECT_FLOAT_EQ(s.radius, std::fabs(s.centre.y - (1.0f - 5.0f * static_cast<float>(k))));
        EXPECT_EQ(PrepareTrialSurface(p, s, work, log), 1);
        EXPECT_EQ(s.code, expectedCodes[i]);
        if (s.code == 0) {
            EXPECT_EQ(work.slices.size(), 10u);
        }
        return true;
    });
    EXPECT_TRUE(all);
    EXPECT_EQ(visited, 60);
    EXPECT_TRUE(log.shown.empty());
}

TEST(TrialSurfaceSearch, ComputesTheRadiiOfEachArrangementOfTheRadiusCorners) {
    struct Case {
        const char* what;
        Point2 a, c, b, d;  // upper left, upper right, lower left, lower right
        int increments;
        std::vector<float> expected;
    };
    const Point2 centre{0, 10};
    const Case cases[] = {
        {"one point", {3, 6}, {3, 6}, {3, 6}, {3, 6}, 4, {5}},
        {"two points", {0, 6}, {0, 6}, {0, 0}, {0, 0}, 2, {4, 7, 10}},
        {"horizontal lines below the centre", {-9, 8}, {9, 8}, {-9, 0}, {9, 0}, 2, {2, 6, 10}},
        {"horizontal lines above the centre", {-9, 14}, {9, 14}, {-9, 12}, {9, 12}, 1, {4, 2}},
        {"vertical lines", {4, 20}, {4, -20}, {7, 20}, {7, -20}, 1, {4, 7}},
        {"one sloped line", {0, 0}, {10, 10}, {0, 0}, {10, 10}, 3, {7.0710678f}},
        {"none of the three", {0, 0}, {0, 0}, {1, 1}, {2, 2}, 2, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RadiusLines lines;
        lines.upperLeft = c.a;
        lines.upperRight = c.c;
        lines.lowerLeft = c.b;
        lines.lowerRight = c.d;
        lines.increments = c.increments;
        std::vector<float> radii;
        ASSERT_EQ(ComputeRadii(lines, centre, radii), static_cast<int>(c.expected.size()));
        for (std::size_t k = 0; k < c.expected.size(); ++k) EXPECT_NEAR(radii[k], c.expected[k], 1e-5f);
    }
}

TEST(TrialSurfaceSearch, ProjectsBlockPointsToTheGroundOneUnitBeyondTheCrossing) {
    // Ground y = 0 up to x = 10, then a 45-degree rise to (20, 10), then flat: the flat top beyond the
    // line's last point is its extension, the last segment of the line.
    SlopeSolverProblem p = MakeProblem({{{-40, 0}, {10, 0}, {20, 10}}}, 20, 10);
    struct Case {
        const char* what;
        Side side;
        Point2 from;
        float angle;
        Point2 expected;
    };
    const float t60 = std::tan(60.0f * 0.0174532924f);
    const float t80 = std::tan(80.0f * 0.0174532924f);
    const float onRise = (5 - 12 * t80) / (1 - t80);  // y = x - 10 meets y = -5 + t80 (x - 12)
    const Case cases[] = {
        {"left at 135 degrees onto the flat ground", Side::Left, {0, -5}, 135, {-6, 1}},
        {"right at 80 degrees onto the rise", Side::Right, {12, -5}, 80, {onRise + 1, onRise - 10 + t80}},
        {"right at 60 degrees past the rise onto the flat top",
         Side::Right,
         {15, -5},
         60,
         {15 + 15 / t60 + 1, 10 + t60}},
        {"no segment that way: the point itself", Side::Right, {30, 20}, 45, {30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Point2 got = ProjectToGround(p, c.side, c.from, c.angle);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    }
}

TEST(TrialSurfaceSearch, TakesTheSteepestChordUnderTheGroundWhenACircleCutsItOftenAndRejectsATouch) {
    // A trench with vertical walls: the circle cuts each shoulder and each wall; the chord across the
    // trench runs above its floor, so the steeper of the two shoulder-to-wall pieces is the sliding mass.
    SlopeSolverProblem p = MakeProblem({{{-30, 0}, {-4, 0}, {-4, -2}, {4, -2}, {4, 0}, {30, 0}}}, 20, 10);
    SurfaceWork work;
    PrepareSurfaceWork(p, work);
    MessageLog log;
    TrialSurface s;
    s.centre = {1, 10};
    s.radius = 11.5f;
    s.axis = s.centre;
    ASSERT_EQ(IntersectSurfaceWithGround(p, s, work, log), 1);
    ASSERT_FALSE(s.rejected);
    EXPECT_EQ(work.crossings.size(), 4u);
    const float r2 = 11.5f * 11.5f;
    EXPECT_NEAR(s.leftEnd.x, 1 - std::sqrt(r2 - 100), 1e-4f);
    EXPECT_NEAR(s.leftEnd.y, 0, 1e-4f);
    EXPECT_NEAR(s.rightEnd.x, -4, 1e-4f);
    EXPECT_NEAR(s.rightEnd.y, 10 - std::sqrt(r2 - 25), 1e-4f);

    SlopeSolverProblem flat = MakeProblem({{{-30, 0}, {30, 0}}}, 20, 10);
    TrialSurface touch;
    touch.centre = {0, 10};
    touch.radius = 10;
    touch.axis = touch.centre;
    ASSERT_EQ(PrepareTrialSurface(flat, touch, work, log), 1);
    EXPECT_EQ(touch.code, kCodeNoIntersection);
}

TEST(TrialSurfaceSearch, BlockSurfacesRunThroughTheRightBlocksAnglesInnermost) {
    // Flat ground at y = 0; a left block of one point with two angles, a right block of two points with
    // one angle: four surfaces.
    SlopeSolverProblem p = MakeProblem({{{-100, 0}, {100, 0}}}, 20, 10);
    p.slipOption = 3;
    SlipBlock& l = p.leftBlock;
    l.lowerLeft = l.lowerRight = l.upperLeft = {-10, -5};
    l.startAngle = 120;
    l.endAngle = 135;
    l.angleIncrements = 1;
    l.angleStep = 15;
    SlipBlock& r = p.rightBlock;
    r.lowerLeft = {5, -5};
    r.lowerRight = {9, -5};
    r.upperLeft = {5, -5};
    r.xIncrements = 1;
    r.xStep = 4;
    r.startAngle = r.endAngle = 45;
    p.blockBases.assign(4, PolylineSlots{});
    GenerateBlockSurfaces(p);
    const float t60 = std::tan(60.0f * 0.0174532924f);
    struct Expected {
        float leftGroundX, rightX;
    };
    // The left projection at 120 degrees meets the ground 5 / tan 60 to the left; at 135 degrees 5.
    const Expected expected[] = {{-10 - 5 / t60 - 1, 5}, {-10 - 5 / t60 - 1, 9}, {-16, 5}, {-16, 9}};
    for (std::size_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const PolylineSlots& line = p.blockBases[s];
        EXPECT_NEAR(line[0].x, expected[s].leftGroundX, 1e-4f);
        EXPECT_FLOAT_EQ(line[1].x, -10);
        EXPECT_FLOAT_EQ(line[2].x, expected[s].rightX);
        EXPECT_NEAR(line[3].x, expected[s].rightX + 5 + 1, 1e-4f);  // 45 degrees: 5 across, one unit on
        EXPECT_NEAR(line[3].y, 1, 1e-4f);
        EXPECT_EQ(line[51].x, line[3].x);
    }
}

TEST(TrialSurfaceSearch, ProjectionsAndATensionCrackMoveTheEndsOfACircle) {
    struct Case {
        const char* what;
        int activeFlag, passiveFlag, crack;
        Point2 leftEnd, rightEnd, leftTangent;
    };
    // Flat ground at y = 0 and the circle about (0, 10) of radius 26: ends at x = -24 and 24.
    const float e = 24;
    const float s60 = std::sin(60.0f * 0.0174532924f), c60 = 0.5f;
    const Point2 tangent{-26 * s60, 10 - 26 * c60};  // where a 120-degree line touches it, below the ground
    const float run = -tangent.y / std::tan(60.0f * 0.0174532924f);
    const Case cases[] = {
        {"none", 0, 0, 0, {-e, 0}, {e, 0}, {-e, 0}},
        {"a left projection at 120 degrees", 1, 0, 0, {tangent.x - run, 0}, {e, 0}, tangent},
        {"a tension crack at 120 degrees on the left", 0, 0, 1, tangent, {e, 0}, tangent},
        {"a projection on the crack's side switches the crack off",
         1,
         0,
         1,
         {tangent.x - run, 0},
         {e, 0},
         tangent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlopeSolverProblem p = MakeProblem({{{-100, 0}, {100, 0}}}, 20, 10);
        p.grid.activeFlag = c.activeFlag;
        p.grid.activeAngle = 120;
        p.tensionOption = c.crack;
        p.tensionAngle = 120;
        SurfaceWork work;
        PrepareSurfaceWork(p, work);
        MessageLog log;
        TrialSurface s;
        s.centre = {0, 10};
        s.radius = 26;
        s.axis = s.centre;
        ASSERT_EQ(IntersectSurfaceWithGround(p, s, work, log), 1);
        ApplyProjectionsAndCracks(p, s);
        EXPECT_NEAR(s.leftEnd.x, c.leftEnd.x, 1e-4f);
        EXPECT_NEAR(s.leftEnd.y, c.leftEnd.y, 1e-4f);
        EXPECT_NEAR(s.rightEnd.x, c.rightEnd.x, 1e-4f);
        EXPECT_NEAR(s.leftTangent.x, c.leftTangent.x, 1e-4f);
        EXPECT_NEAR(s.leftTangent.y, c.leftTangent.y, 1e-4f);
    }
}

}  // namespace
}  // namespace vh::slope
