// What lies under the pointer, tested on the page positions the paint leaves in the point records: the
// segment test against the exact projection, and lattices a file gives without increments.
#include "slope/define/geometry/hit_tests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "framework/page/page_state.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {
namespace {

constexpr int kPick = 20;

// Random integer segments and points near them: a hit has its foot within a unit of the projection
// A + t(B - A); whatever lies clearly inside the pick distance with t inside the segment is hit, and
// whatever lies clearly beyond it or beyond the ends is not.
TEST(HitTestSegment, AgreesWithTheProjectionOntoTheSegment) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-400, 400), offset(-40, 40);
    int hits = 0, misses = 0;
    for (int i = 0; i < 20000; ++i) {
        const vh::Point a{coordinate(random), coordinate(random)};
        const vh::Point b{coordinate(random), coordinate(random)};
        if (a.x == b.x && a.y == b.y) continue;
        const double t0 = std::uniform_real_distribution<double>(-0.2, 1.2)(random);
        const vh::Point p{static_cast<int>(a.x + t0 * (b.x - a.x)) + offset(random),
                          static_cast<int>(a.y + t0 * (b.y - a.y)) + offset(random)};
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
        const double fx = a.x + t * dx, fy = a.y + t * dy;
        const double distance = std::hypot(p.x - fx, p.y - fy);
        const double length = std::hypot(dx, dy);
        vh::Point foot{-1, -1};
        const bool hit = HitTestSegment(a, b, p, kPick, &foot);
        if (hit) {
            ++hits;
            EXPECT_LE(std::fabs(foot.x - fx), 1.0 + 1e-9) << i;
            EXPECT_LE(std::fabs(foot.y - fy), 1.0 + 1e-9) << i;
            EXPECT_LT(distance, kPick + 1.5) << i;
        } else {
            ++misses;
        }
        const double margin = 2.0 / length;
        if (distance < kPick - 1.5 && t > margin && t < 1 - margin) {
            EXPECT_TRUE(hit) << i;
        }
        if (distance > kPick + 1.5 || t < -margin || t > 1 + margin) {
            EXPECT_FALSE(hit) << i;
        }
    }
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
}

TEST(HitTestSegment, EndsCountAndThePickDistanceDoesNot) {
    EXPECT_TRUE(HitTestSegment({0, 0}, {100, 0}, {100, 19}, kPick, nullptr));
    EXPECT_FALSE(HitTestSegment({0, 0}, {100, 0}, {100, 20}, kPick, nullptr));
    EXPECT_FALSE(HitTestSegment({0, 0}, {100, 0}, {101, 0}, kPick, nullptr));
    EXPECT_TRUE(HitTestSegment({5, 0}, {5, 100}, {-14, 0}, kPick, nullptr));
}

class LatticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::framework::ResetPageState();
        vh::framework::UpdatePageMapping();
        ASSERT_EQ(NewSlopeProblem(problem, 1), 1);
        // Page positions as the paint leaves them: a square of 400 page units.
        for (const vh::Point q : {vh::Point{0, 400}, vh::Point{0, 0}, vh::Point{400, 0}}) {
            SlopePointRecord r;
            r.deviceX = q.x;
            r.deviceY = q.y;
            problem.points.Append(r);
        }
        problem.settings.slipOption = SlipSurfaceOption::GridAndRadius;
    }
    // The world point of a page point, as the view's mouse gives it.
    bool HitAt(vh::Point page) {
        double x = 0, y = 0;
        vh::framework::PageToWorld(page.x, page.y, &x, &y, 1);
        return HitTestSlipGridAndBlocks(problem, x, y) == kHitSlipGrid;
    }
    SlopeProblem problem;
};

// A file may give a grid no increments, or fewer than none: it is picked by its edges, never divided by.
TEST_F(LatticeTest, ALatticeWithoutIncrementsIsPickedByItsEdges) {
    for (const int increments : {0, -3, 1, 4}) {
        SCOPED_TRACE(increments);
        problem.grid.corners = {1, 2, 3, increments, increments};
        EXPECT_TRUE(HitAt({0, 200}));
        EXPECT_TRUE(HitAt({400, 200}));
        EXPECT_TRUE(HitAt({200, 400}));
        EXPECT_TRUE(HitAt({200, 0}));
        EXPECT_EQ(HitAt({100, 150}), increments == 4);
        EXPECT_FALSE(HitAt({150, 150}));
    }
    problem.settings.slipOption = SlipSurfaceOption::FullySpecified;
    EXPECT_FALSE(HitAt({0, 200}));
}

}  // namespace
}  // namespace vh::slope
