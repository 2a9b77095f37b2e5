/*
 * Checks how a trial surface is cut into slices and what the analysis finds for each slice: sides,
 * width, weight, base and lever arms. The tests build a problem, take a surface from Circle or
 * from ForEachTrialSurface, prepare it and compare the result with areas and distances known from
 * geometry. PrepareSurfaceWork comes first, then PrepareTrialSurface, and only a surface with code
 * 0 goes on to AnalyseSurfaceSlices. Other tests compare a slope with its mirror image and run
 * through the surfaces of a model read from a fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "slope/solve/slice_analysis.h"
#include "slope/solve/slice_boundaries.h"
#include "slope/solve/slice_weight.h"
#include "slope/solve/slip_surface_base.h"
#include "slope/solve/trial_surfaces.h"
#include "tests/slope/solve/solve_test_support.h"
#include "testsupport/slope_test_problem.h"

namespace vh::slope {
namespace {

using test::MakeProblem;
using test::MessageLog;

// The axis is set to the centre, so moments are taken about the centre of the circle.
TrialSurface Circle(float cx, float cy, float r) {
    TrialSurface s;
    s.centre = {cx, cy};
    s.radius = r;
    s.axis = s.centre;
    return s;
}

// Prepares the surface and analyses its slices; the surface must be analysable.
void SliceAndAnalyse(const SlopeSolverProblem& p, TrialSurface& s, SurfaceWork& work, SurfaceAnalysis& out) {
    // The log is local, so the check at the end sees only messages from this surface. A failed
    // ASSERT returns from this helper alone; the caller continues with whatever `out` holds.
    MessageLog log;
    PrepareSurfaceWork(p, work);
    ASSERT_EQ(PrepareTrialSurface(p, s, work, log), 1);
    ASSERT_EQ(s.code, 0);
    ASSERT_EQ(AnalyseSurfaceSlices({p, s, work}, out), kSliceDone);
    EXPECT_TRUE(log.shown.empty());
}

float TotalWeight(const SurfaceAnalysis& a) {
    float sum = 0;
    for (const SliceState& s : a.slices) sum += s.weight;
    return sum;
}

TEST(SliceLayout, ASideAtAThirdSplitsThirtySlicesTenAndTwenty) {
    // A ground vertex at x = -5 on a circle whose ends lie at x = -15 and 15.
    SlopeSolverProblem p = MakeProblem({{{-100, 0}, {-5, 0}, {100, 0}}}, 20, 30);
    // 325 = 10 x 10 + 15 x 15 puts the ends at x = -15 and 15. The vertex at -5 divides the 30
    // units into 10 and 20, so 30 slices of width 1 fit both parts.
    TrialSurface s = Circle(0, 10, std::sqrt(325.0f));
    SurfaceWork work;
    MessageLog log;
    PrepareSurfaceWork(p, work);
    ASSERT_EQ(PrepareTrialSurface(p, s, work, log), 1);
    // Two ends and one vertex make three sides that the layout has to keep.
    ASSERT_EQ(work.boundaryX.size(), 3u);
    EXPECT_NEAR(work.boundaryX[1], -5, 1e-4f);
    ASSERT_EQ(work.slices.size(), 30u);
    for (std::size_t i = 0; i < 30; ++i) {
        const Slice& slice = work.slices[i];
        EXPECT_NEAR(slice.width, 1.0f, 1e-4f) << i;
        EXPECT_NEAR(slice.right - slice.left, slice.width, 1e-4f) << i;
        EXPECT_FLOAT_EQ(slice.mid, 0.5f * (slice.left + slice.right)) << i;
        if (i > 0) {
            // Exact equality, not a tolerance: neighbours must share the same float, or strips
            // would be counted twice or left out.
            EXPECT_EQ(slice.left, work.slices[i - 1].right) << i;
        }
    }
    // The tenth slice ends exactly on the vertex, and the last one exactly on the right end of the
    // surface.
    EXPECT_EQ(work.slices[9].right, work.boundaryX[1]);
    EXPECT_EQ(work.slices[29].right, work.boundaryX[2]);
}

TEST(SliceLayout, SidesCloserThanAHundredthOfASliceMerge) {
    SlopeSolverProblem p = MakeProblem({{{-100, 0}, {-5, 0}, {-4.995f, 0}, {100, 0}}}, 20, 30);
    TrialSurface s = Circle(0, 10, std::sqrt(325.0f));
    SurfaceWork work;
    MessageLog log;
    PrepareSurfaceWork(p, work);
    ASSERT_EQ(PrepareTrialSurface(p, s, work, log), 1);
    // The vertices are 0.005 apart and a slice is 1 wide, so the gap is below the limit of 0.01.
    // Two ends and one merged vertex remain, where four sides would otherwise be expected.
    EXPECT_EQ(work.boundaryX.size(), 3u);
}

TEST(SliceWeights, SumToTheUnitWeightTimesTheAreaOfTheSlidingMass) {
    const float gamma = 20;
    {
        SCOPED_TRACE("polyline surface with its kinks on slice sides: exact");
        SlopeSolverProblem p = MakeProblem({{{-100, 0}, {100, 0}}}, gamma, 24);
        p.slipOption = 2;
        p.axisDefined = true;
        p.axis = {15, 30};
        PolylineSlots line{};
        // The outer legs cross y = 0 at x = 3 and 27. That leaves 24 units for 24 slices, so the
        // kinks at 10 and 20 fall on sides.
        const Point2 points[] = {{0, 3}, {10, -7}, {20, -7}, {30, 3}};
        // The line has a fixed number of slots; those after the fourth repeat the last point and
        // add no length.
        for (std::size_t k = 0; k < line.size(); ++k) line[k] = points[std::min<std::size_t>(k, 3)];
        p.slipSurfaces.push_back(line);
        SurfaceWork work;
        SurfaceAnalysis a;
        // The checks of the weight rely on the callback having run. Counting the visits catches
        // the case in which no surface was offered.
        int visited = 0;
        ForEachTrialSurface(p, work, [&](TrialSurface& s) {
            ++visited;
            SliceAndAnalyse(p, s, work, a);
            // Returning true lets the walk go on to the next surface, if there is one.
            return true;
        });
        ASSERT_EQ(visited, 1);
        ASSERT_EQ(a.slices.size(), 24u);
        // Two triangles of 7 x 7 / 2 and a 10 x 7 rectangle.
        EXPECT_NEAR(TotalWeight(a), gamma * 119.0f, 1e-3f * gamma * 119.0f);
    }
    {
        SCOPED_TRACE("circle: the circular segment, to the accuracy of weighing each slice at its middle");
        const float r = std::sqrt(325.0f);
        // The segment is the sector less the triangle under the centre: the half angle is acos(10
        // / 18.03) = 0.983, so 325 x 0.983 - 10 x 15 is about 169.4. It is worked out in double
        // because the error measured against it is small.
        const double exact = 325.0 * std::acos(10.0 / std::sqrt(325.0)) - 10.0 * 15.0;
        double previousError = 0;
        // Five times as many slices make the width a fifth, and an error that follows the square
        // of the width must fall by 25.
        for (int slices : {30, 150}) {
            SlopeSolverProblem p = MakeProblem({{{-100, 0}, {100, 0}}}, gamma, slices);
            TrialSurface s = Circle(0, 10, r);
            SurfaceWork work;
            SurfaceAnalysis a;
            SliceAndAnalyse(p, s, work, a);
            // The base has slopes of -1.5 and 1.5 at its ends, a change of 3. For a width of 1
            // this gives 3 / 24 = 0.125, about 0.07 percent of 169.4 and so within the limit
            // checked below; for a width of 0.2 it gives 0.005.
            const double error = TotalWeight(a) / gamma - exact;
            // The midpoint rule over-weighs a concave base by about b^2/24 times the change of its slope.
            EXPECT_GT(error, 0);
            EXPECT_LT(error, 1e-3 * exact);
            // There is nothing to compare with on the first pass, when previousError is still 0.
            if (previousError > 0) {
                EXPECT_NEAR(previousError / error, 25.0, 2.0);
            }
            previousError = error;
        }
    }
}

TEST(SliceLayout, APolylineSurfaceHasASideAtEachCornerBetweenItsEnds) {
    // Level ground at y = 0 and 24 slices asked for; no corner lies a whole number of even slices from
    // the left end, so a slice would straddle each one and take the chord across it for its base.
    struct Case {
        const char* name;
        int slipOption;
        std::vector<Point2> points;
        std::vector<float> corners;  // the x of the corners between the ends
        float area;                  // of the sliding mass
    };
    // For the first surface the even width would be 24.9 / 24 = 1.0375, and the corner at 7 lies
    // 4.9 from the left end, or 4.72 slices. In the second the trapezoid is 5.5 and 4 deep at its
    // sides, so its area is 9.5 / 2 x 13.8 = 65.55.
    const Case cases[] = {
        // Ends at x = 2.1 and 27: two triangles of 4.9 x 7 / 2 and 7 x 7 / 2 and a 13 x 7 rectangle.
        {"fully specified", 2, {{0, 3}, {7, -7}, {20, -7}, {30, 3}}, {7, 20}, 17.15f + 91 + 24.5f},
        // Ends at x = 2 and 25.3: triangles of 5.5 x 5.5 / 2 and 4 x 4 / 2 and a trapezoid under 13.8.
        {"block", 3, {{-1, 3}, {7.5f, -5.5f}, {21.3f, -4}, {27.3f, 2}}, {7.5f, 21.3f}, 15.125f + 65.55f + 8},
    };
    const float gamma = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlopeSolverProblem p = MakeProblem({{{-100, 0}, {100, 0}}}, gamma, 24);
        p.slipOption = c.slipOption;
        p.axisDefined = true;
        p.axis = {15, 30};
        PolylineSlots line{};
        // Unused slots repeat the last point, whatever the number of points in the case.
        for (std::size_t k = 0; k < line.size(); ++k) line[k] = c.points[std::min(k, c.points.size() - 1)];
        (c.slipOption == 2 ? p.slipSurfaces : p.blockBases).push_back(line);
        SurfaceWork work;
        SurfaceAnalysis a;
        int visited = 0;
        ForEachTrialSurface(p, work, [&](TrialSurface& s) {
            ++visited;
            SliceAndAnalyse(p, s, work, a);
            for (float corner : c.corners) {
                EXPECT_TRUE(std::any_of(work.boundaryX.begin(), work.boundaryX.end(), [&](float x) {
                    return std::fabs(x - corner) < 1e-4f;
                })) << corner;
            }
            // On a straight base the height at the middle equals the mean of the two ends. A
            // corner inside a slice would break this, so the check holds for every slice only if
            // each corner lies on a side.
            for (const Slice& slice : work.slices) {
                const float chord = 0.5f * (SlipSurfaceYAt(s, slice.left) + SlipSurfaceYAt(s, slice.right));
                EXPECT_NEAR(SlipSurfaceYAt(s, slice.mid), chord, 1e-4f) << slice.left;
            }
            return true;
        });
        ASSERT_EQ(visited, 1);
        // Straight bases are weighed without the midpoint error of a circle, which allows a
        // tighter tolerance here.
        EXPECT_NEAR(TotalWeight(a), gamma * c.area, 1e-4f * gamma * c.area);
    }
}

TEST(SliceLayout, ALayoutOfMoreSlicesThanTheRequestedTablesHoldIsAnalysed) {
    // 150 slices asked for over 150 units, and pressure-boundary points every 0.6 units over the first 60:
    // each of those short intervals gets a slice of its own, 101 + 89 = 190 in all.
    SlopeSolverProblem p = MakeProblem({{{-1000, 0}, {1000, 0}}}, 20, 150);
    // The two boundaries take the points 1 to 50 and 51 to 100, that is x = 0.6 to 30 and 30.6 to
    // 60. They lie on the ground line and serve here to add sides.
    for (int first : {1, 51}) {
        PressureBoundary b;
        for (int j = first; j < first + 50; ++j) {
            const int number = static_cast<int>(p.points.size()) + 1;
            p.points.push_back({static_cast<float>(number), 0.6f * static_cast<float>(j), 0.0f});
            b.points.push_back(number);
        }
        p.pressureBoundaries.push_back(b);
    }
    const float cy = 200;
    // A radius of hypot(75, 200) about (75, 200) meets y = 0 at x = 0 and 150.
    TrialSurface s = Circle(75, cy, std::hypot(75.0f, cy));
    SurfaceWork work;
    SurfaceAnalysis a;
    SliceAndAnalyse(p, s, work, a);
    // Both the layout and the analysis must hold 190 slices; a table that stopped at the requested
    // 150 would lose the last 40.
    EXPECT_EQ(work.slices.size(), 190u);
    EXPECT_EQ(a.slices.size(), 190u);
}

TEST(SliceLayout, AMirroredModelGivesTheSameSlicesMirrored) {
    // A slope moving left to right, with a second soil line the circle cuts, and its mirror image moving
    // right to left.
    SlopeSolverProblem p = MakeProblem({{{0, 20}, {20, 20}, {40, 10}, {70, 10}}, {{0, 12}, {70, 6}}}, 19, 30);
    p.soils[2].unitWeight = p.soils[2].unitWeightAbove = 21;
    p.soils[2].cohesion = 5;
    p.soils[2].phi = 30;
    p.soils[1].cohesion = 2;
    p.soils[1].phi = 25;
    p.poreOption = 1;
    p.soils[1].ru = 0.2f;
    p.soils[2].ru = 0.3f;
    p.seismicHorizontal = 0.1f;
    // Applied before the copy is mirrored, so that both models carry the same adjusted values.
    ApplyVerticalSeismicCoefficient(p);
    const SlopeSolverProblem m = test::Mirror(p);
    TrialSurface s = Circle(30, 35, 27);
    TrialSurface ms = Circle(-30, 35, 27);
    SurfaceWork work, mirroredWork;
    SurfaceAnalysis a, ma;
    SliceAndAnalyse(p, s, work, a);
    SliceAndAnalyse(m, ms, mirroredWork, ma);
    ASSERT_EQ(a.slices.size(), ma.slices.size());
    const std::size_t n = a.slices.size();
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(testing::Message() << "slice " << i);
        const SliceState& x = a.slices[i];
        // The mirror image reverses the order from left to right: with n slices, slice 0 matches
        // slice n - 1.
        const SliceState& y = ma.slices[n - 1 - i];
        EXPECT_NEAR(x.left, -y.right, 1e-3f);
        EXPECT_NEAR(x.right, -y.left, 1e-3f);
        EXPECT_EQ(x.soil, y.soil);
        // The added absolute part keeps the tolerance from shrinking to nothing for a slice with
        // almost no weight.
        EXPECT_NEAR(x.weight, y.weight, 1e-3f * x.weight + 1e-3f);
        // Alpha keeps its sign in the mirror image, so it follows the direction of movement and
        // not the x axis. The seismic force below does change its sign.
        EXPECT_NEAR(x.alpha, y.alpha, 1e-4f);
        EXPECT_NEAR(x.baseLength, y.baseLength, 1e-4f);
        EXPECT_NEAR(x.u, y.u, 1e-3f);
        EXPECT_NEAR(x.cp, y.cp, 1e-3f * std::fabs(x.cp) + 1e-3f);
        EXPECT_NEAR(x.b[14], y.b[14], 1e-3f * std::fabs(x.b[14]) + 1e-3f);
        EXPECT_NEAR(x.seismicForce, -y.seismicForce, 1e-3f);
    }
    // The driving moment keeps its sign as well, although the second slope moves the other way.
    EXPECT_NEAR(a.sums.drivingMoment, ma.sums.drivingMoment, 1e-3f * std::fabs(a.sums.drivingMoment));
    EXPECT_NEAR(a.sums.cpR, ma.sums.cpR, 1e-3f * std::fabs(a.sums.cpR));
}

TEST(SliceBaseGeometry, ArcsAndArmsAboutTheCircleCentreOrTheAxisPoint) {
    {
        SCOPED_TRACE("a circle without an axis point: the arc, the radius as shear arm, no normal arm");
        SlopeSolverProblem p = MakeProblem({{{-100, 0}, {100, 0}}}, 20, 10);
        const float r = std::sqrt(125.0f);
        TrialSurface s = Circle(0, 10, r);
        SurfaceWork work;
        SurfaceAnalysis a;
        SliceAndAnalyse(p, s, work, a);
        for (const SliceState& slice : a.slices) {
            const float yl = 10 - std::sqrt(125 - slice.left * slice.left);
            const float yr = 10 - std::sqrt(125 - slice.right * slice.right);
            const float chord = std::hypot(slice.right - slice.left, yr - yl);
            // The length of an arc follows from its chord c as 2 r asin(c / 2r). The straight
            // chord would come out a little too short.
            EXPECT_NEAR(slice.baseLength, 2 * r * std::asin(chord / (2 * r)), 1e-4f);
            // Alpha is positive where the base falls from left to right.
            EXPECT_NEAR(slice.alpha, std::atan((yl - yr) / (slice.right - slice.left)), 1e-5f);
            EXPECT_FLOAT_EQ(slice.shearArm, r);
            // The normal to a circular base passes through the centre, so it has no arm about it.
            EXPECT_EQ(slice.normalArm, 0);
        }
    }
    {
        SCOPED_TRACE("a straight base and an axis point: the distances across and along the base");
        SlopeSolverProblem p = MakeProblem({{{-100, 0}, {100, 0}}}, 20, 15);
        p.slipOption = 2;
        p.axisDefined = true;
        p.axis = {5, 10};
        PolylineSlots line{};
        // The first leg is y = -x / 2 and meets the ground at x = 0, the second meets it at x =
        // 15. With 15 slices of width 1 the corner at x = 10 is a side, and the first ten slices
        // lie on the first leg.
        const Point2 points[] = {{-2, 1}, {10, -5}, {16, 1}};
        for (std::size_t k = 0; k < line.size(); ++k) line[k] = points[std::min<std::size_t>(k, 2)];
        p.slipSurfaces.push_back(line);
        SurfaceWork work;
        SurfaceAnalysis a;
        ForEachTrialSurface(p, work, [&](TrialSurface& s) {
            SliceAndAnalyse(p, s, work, a);
            return true;
        });
        ASSERT_EQ(a.slices.size(), 15u);
        // The length of the base for one unit of x on a slope of 1 in 2: sqrt(1 + 0.25).
        const float root = std::sqrt(1.25f);
        for (std::size_t i = 0; i < 10; ++i) {  // the slices on y = -x / 2
            const SliceState& slice = a.slices[i];
            SCOPED_TRACE(i);
            EXPECT_NEAR(slice.alpha, std::atan(0.5f), 1e-5f);
            EXPECT_NEAR(slice.baseLength, slice.width * root, 1e-4f);
            // The distance of (5, 10) from the line x + 2y = 0 is 25 / sqrt(5) = 11.18, the same
            // as 12.5 / 1.118, for every slice on this leg.
            EXPECT_NEAR(slice.shearArm, 12.5f / root, 1e-3f);
            // The vector from the middle of the base to the axis, projected on the base direction
            // (1, -0.5). For the first slice, with its middle at 0.5, this is (4.5 - 5.125) /
            // 1.118 = -0.56. Only the size is compared, so the sign convention is left open.
            const float along = ((5 - slice.mid) * 1 + (10 + 0.5f * slice.mid) * -0.5f) / root;
            EXPECT_NEAR(std::fabs(slice.normalArm), std::fabs(along), 1e-3f);
        }
    }
}

TEST(SliceLayout, EverySurfaceOfTheFixtureSlopeIsSlicedAndAnalysed) {
    // Read as the run reads it: a 2:1 slope over two clays with a water table, a 3 x 4 grid of centres and
    // radius corners that make one horizontal radius line at y = 3.
    MessageLog log;
    int result = 0;
    SlopeSolverProblem p = test::ReadFixture("base.brv", 2, log, result);
    ASSERT_EQ(result, 1);
    ApplyVerticalSeismicCoefficient(p);
    SurfaceWork work;
    // Done once for the problem; the same `work` then serves one surface after another, with
    // PrepareTrialSurface called for each.
    PrepareSurfaceWork(p, work);
    SurfaceAnalysis a;
    int visited = 0, analysed = 0;
    ForEachTrialSurface(p, work, [&](TrialSurface& s) {
        ++visited;
        SCOPED_TRACE(s.slipNumber);
        // A circle that touches the horizontal line y = 3 has a radius equal to the height of its
        // centre above it.
        EXPECT_FLOAT_EQ(s.radius, s.centre.y - 3);
        EXPECT_EQ(PrepareTrialSurface(p, s, work, log), 1);
        // A code other than 0 marks a surface that cannot be analysed. This is not an error, as
        // the preparation still returns 1, and the walk goes on.
        if (s.code != 0) return true;
        ++analysed;
        EXPECT_EQ(AnalyseSurfaceSlices({p, s, work}, a), kSliceDone);
        EXPECT_GE(a.slices.size(), 30u);
        float width = 0;
        for (const SliceState& slice : a.slices) {
            width += slice.width;
            EXPECT_GE(slice.weight, 0);
            EXPECT_LT(std::fabs(slice.alphaDegrees), 90);
        }
        // The widths must add up to the distance between the ends, which would show a gap or an
        // overlap between slices.
        EXPECT_NEAR(width, s.rightEnd.x - s.leftEnd.x, 1e-3f);
        return true;
    });
    EXPECT_EQ(visited, 20);
    // Without this, the test would pass even if every surface had been skipped by its code.
    EXPECT_GT(analysed, 0);
    EXPECT_TRUE(log.shown.empty());
}

}  // namespace
}  // namespace vh::slope
