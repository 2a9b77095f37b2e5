// The corners of the slip grid, the blocks and the radius come out in one order whatever order they were
// clicked in: grid and blocks upper-left, lower-left, lower-right with the counts following their edges,
// the radius a simple quadrilateral turning counter-clockwise on the page.
#include "slope/define/geometry/slip_corners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "framework/page/page_state.h"
#include "framework/page/turn_direction.h"
#include "slope/define/geometry/grid_corners.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {
namespace {

using vh::framework::g_pickTolerance;

class SlipCornersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::framework::ResetPageState();
        vh::framework::UpdatePageMapping();
        ASSERT_EQ(NewSlopeProblem(problem, 1), 1);
        g_pickTolerance[0] = g_pickTolerance[1] = 0.01f;
    }
    int Add(double x, double y) { return AddPoint(problem, x, y) + 1; }
    vh::Point Page(int n) {
        const SlopePointRecord& p = problem.points.Slot(n);
        return vh::framework::WorldToPage(p.x, p.y, 1);
    }
    // The sum of the turns at the four corners: -4 for a convex region run counter-clockwise.
    int TurnsAround(const int* order) {
        int sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += vh::framework::GetTurnDirection(Page(order[i]), Page(order[(i + 1) % 4]),
                                                   Page(order[(i + 2) % 4]));
        return sum;
    }
    SlipBlockDefinition Clicked(int a, int b, int c, int x, int y) {
        SlipBlockDefinition d;
        d.upperLeft = a;
        d.lowerLeft = b;
        d.lowerRight = c;
        d.xIncrements = x;
        d.yIncrements = y;
        return d;
    }

    SlopeProblem problem;
};

// A parallelogram whose bottom edge (q0-q1, 5 divisions) is flatter than its sides (3 divisions), its
// four corners all points: three consecutive corners clicked in either direction, whichever corner is
// left out, give the same corners and the counts of the edges they lie along.
TEST_F(SlipCornersTest, EveryClickOrderOfAParallelogramGivesTheSameCornersAndCounts) {
    const int q[4] = {Add(0, 0), Add(30, 5), Add(40, 25), Add(10, 20)};
    const auto divisions = [](int a, int b) {
        return std::min(a, b) % 2 == 0 && std::abs(a - b) == 1 ? 5 : 3;
    };
    for (int middle = 0; middle < 4; ++middle) {
        for (int turn : {1, 3}) {
            const int first = (middle + turn) % 4, last = (middle + 4 - turn) % 4;
            SlipBlockDefinition d =
                Clicked(q[first], q[middle], q[last], divisions(middle, last), divisions(first, middle));
            const SlipBlockDefinition clicked = d;
            ASSERT_EQ(NormalizeGridCorners(problem, d, true), 1);
            SCOPED_TRACE(testing::Message() << "clicked " << first << middle << last);
            EXPECT_EQ(d.upperLeft, q[3]);
            EXPECT_EQ(d.lowerLeft, q[0]);
            EXPECT_EQ(d.lowerRight, q[1]);
            EXPECT_EQ(d.xIncrements, 5);
            EXPECT_EQ(d.yIncrements, 3);
            const bool inOrder = first == 3 && middle == 0 && last == 1;
            SlipBlockDefinition untouched = clicked;
            EXPECT_EQ(NormalizeGridCorners(problem, untouched, false), inOrder ? 1 : 0);
            EXPECT_EQ(untouched.upperLeft, clicked.upperLeft);
            EXPECT_EQ(untouched.xIncrements, clicked.xIncrements);
        }
    }
    EXPECT_EQ(problem.points.Count(), 4) << "the completed corner reuses the point there";
}

TEST_F(SlipCornersTest, NormalizingTwiceChangesNothingTheSecondTime) {
    std::mt19937 random(78);
    std::uniform_real_distribution<double> coordinate(-50, 50);
    for (int trial = 0; trial < 200; ++trial) {
        const int a = Add(coordinate(random), coordinate(random));
        const int b = Add(coordinate(random), coordinate(random));
        const int c = Add(coordinate(random), coordinate(random));
        SlipBlockDefinition d = Clicked(a, b, c, 4, 7);
        ASSERT_EQ(NormalizeGridCorners(problem, d, true), 1);
        const SlipBlockDefinition once = d;
        const int points = problem.points.Count();
        EXPECT_EQ(NormalizeGridCorners(problem, d, false), 1) << "trial " << trial;
        ASSERT_EQ(NormalizeGridCorners(problem, d, true), 1);
        EXPECT_EQ(d.upperLeft, once.upperLeft) << "trial " << trial;
        EXPECT_EQ(d.lowerLeft, once.lowerLeft) << "trial " << trial;
        EXPECT_EQ(d.lowerRight, once.lowerRight) << "trial " << trial;
        EXPECT_EQ(d.xIncrements, once.xIncrements) << "trial " << trial;
        EXPECT_EQ(problem.points.Count(), points) << "trial " << trial;
        // The lower-left corner is the lowest or shares the bottom edge with it.
        const SlopePointRecord& ll = problem.points.Slot(d.lowerLeft);
        const SlopePointRecord& lr = problem.points.Slot(d.lowerRight);
        const SlopePointRecord& ul = problem.points.Slot(d.upperLeft);
        EXPECT_LE(ll.x, lr.x) << "trial " << trial;
        EXPECT_LE(std::min(ll.y, lr.y), ul.y + 1e-4f) << "trial " << trial;
    }
}

TEST_F(SlipCornersTest, GridCornersInSpecialPositions) {
    // Clicked at lower-left, upper-left, upper-right: the clicked lower-left stays, the second click is
    // the upper-left and a new point completes the lower-right; the bottom edge is parallel to the
    // clicked one, so the counts stay.
    const int ll = Add(0, 0), ul = Add(0, 10), ur = Add(20, 10);
    SlipBlockDefinition d = Clicked(ll, ul, ur, 6, 2);
    ASSERT_EQ(NormalizeGridCorners(problem, d, true), 1);
    EXPECT_EQ(d.upperLeft, ul);
    EXPECT_EQ(d.lowerLeft, ll);
    ASSERT_EQ(d.lowerRight, 4);
    EXPECT_FLOAT_EQ(problem.points.Slot(4).x, 20);
    EXPECT_FLOAT_EQ(problem.points.Slot(4).y, 0);
    EXPECT_EQ(d.xIncrements, 6);
    EXPECT_EQ(d.yIncrements, 2);

    // A rectangle in order is left as it is; so is a single point and a one-row grid.
    const int lr = 4;
    const struct {
        const char* name;
        SlipBlockDefinition d;
    } unchanged[] = {
        {"rectangle", Clicked(ul, ll, lr, 3, 5)},
        {"single point", Clicked(ll, ll, ll, 0, 0)},
        {"one row", Clicked(ll, ll, lr, 3, 0)},
    };
    for (const auto& c : unchanged) {
        SlipBlockDefinition e = c.d;
        EXPECT_EQ(NormalizeGridCorners(problem, e, false), 1) << c.name;
        EXPECT_EQ(NormalizeGridCorners(problem, e, true), 1) << c.name;
        EXPECT_EQ(e.upperLeft, c.d.upperLeft) << c.name;
        EXPECT_EQ(e.lowerLeft, c.d.lowerLeft) << c.name;
        EXPECT_EQ(e.lowerRight, c.d.lowerRight) << c.name;
        EXPECT_EQ(e.xIncrements, c.d.xIncrements) << c.name;
    }

    // A one-column grid keyed top first: the lower point becomes the lower-left and the counts follow.
    SlipBlockDefinition column = Clicked(ll, ul, ul, 0, 4);
    ASSERT_EQ(NormalizeGridCorners(problem, column, true), 1);
    EXPECT_EQ(column.lowerLeft, ll);
    EXPECT_EQ(NormalizeGridCorners(problem, column, false), 1);
}

// Any order of a convex quadrilateral's corners, bow ties and clockwise runs included, becomes a simple
// region turning counter-clockwise, with the same top corners.
TEST_F(SlipCornersTest, EveryOrderOfAConvexRadiusRegionTurnsCounterClockwise) {
    std::array<int, 4> corners = {Add(0, 0), Add(30, 2), Add(35, 20), Add(-5, 15)};
    std::sort(corners.begin(), corners.end());
    int orders = 0, crossed = 0;
    do {
        ++orders;
        problem.radius = {};
        problem.radius.upperLeft = corners[0];
        problem.radius.lowerLeft = corners[1];
        problem.radius.lowerRight = corners[2];
        problem.radius.upperRight = corners[3];
        const int turns = TurnsAround(corners.data());
        if (turns != 4 && turns != -4) ++crossed;
        RefreshRadiusCorners(problem);
        const SlipRadiusDefinition& r = problem.radius;
        const int order[4] = {r.upperLeft, r.lowerLeft, r.lowerRight, r.upperRight};
        EXPECT_EQ(TurnsAround(order), -4) << "order " << orders;
        EXPECT_EQ(r.topLeft, 4) << "order " << orders;
        EXPECT_EQ(r.topRight, 3) << "order " << orders;
    } while (std::next_permutation(corners.begin(), corners.end()));
    EXPECT_EQ(orders, 24);
    EXPECT_GT(crossed, 0) << "the orders include bow ties";
}

}  // namespace
}  // namespace vh::slope
