#include "definecore/mesh/region_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vh::definecore;

namespace {

TEST(RegionGeometry, LinesCrossWhereverTheyLieAndParallelLinesDoNot) {
    struct Case {
        const char* name;
        MeshPoint a1, a2, b1, b2;
        bool crosses;
        double x, y;
    };
    const Case cases[] = {
        {"axis lines", {0, 2}, {10, 2}, {3, -5}, {3, 5}, true, 3, 2},
        {"vertical first", {3, -5}, {3, 5}, {0, 0}, {10, 10}, true, 3, 3},
        // A nearly vertical column line: a gradient form would lose most of its digits here.
        {"near vertical", {0, 1}, {10, 1}, {5.0f, 0}, {5.0001f, 1000}, true, 5.0000001, 1},
        // Far from the origin the crossing keeps the digits single precision can hold.
        {"far away",
         {500000, 4000000},
         {500100, 4000000},
         {500050, 3999950},
         {500050, 4000050},
         true,
         500050,
         4000000},
        {"steep far away",
         {500000, 4000010},
         {500100, 4000010},
         {500040, 3999000},
         {500041, 4001000},
         true,
         500040.505,
         4000010},
        {"parallel", {0, 0}, {10, 1}, {0, 1}, {10, 2}, false, 0, 0},
        {"both vertical", {1, 0}, {1, 5}, {2, 0}, {2, 5}, false, 0, 0},
        {"no length", {1, 1}, {1, 1}, {0, 0}, {5, 5}, false, 0, 0},
    };
    for (const Case& c : cases) {
        MeshPoint p{-1, -1};
        EXPECT_EQ(IntersectLines(c.a1, c.a2, c.b1, c.b2, &p), c.crosses) << c.name;
        if (!c.crosses) continue;
        // Within one unit of the last place of the single-precision result.
        EXPECT_NEAR(p.x, c.x, std::max(1e-6, std::fabs(c.x) * 1.2e-7)) << c.name;
        EXPECT_NEAR(p.y, c.y, std::max(1e-6, std::fabs(c.y) * 1.2e-7)) << c.name;
    }
}

TEST(RegionGeometry, SpacingStartsAndEndsOnTheCorners) {
    const MeshPoint from{0.1f, 0.7f}, to{0.3f, 0.9f};
    for (float r : {1.0f, 0.5f, 3.0f}) {
        const MeshPoint first = SpacingFraction(from, to, 7, 0, r);
        const MeshPoint last = SpacingFraction(from, to, 7, 7, r);
        EXPECT_EQ(first.x, from.x);
        EXPECT_EQ(first.y, from.y);
        EXPECT_EQ(last.x, to.x);
        EXPECT_EQ(last.y, to.y);
    }
    // The lengths grow in arithmetic progression, the last R times the first.
    const float r = 1.0f / 4.0f;
    double previous = 0, first = 0, last = 0, step = 0;
    for (int k = 1; k <= 6; ++k) {
        const double length = SpacingFractionOf(6, k, r) - SpacingFractionOf(6, k - 1, r);
        if (k == 1) first = length;
        if (k == 2) step = length - previous;
        if (k > 2) {
            EXPECT_NEAR(length - previous, step, 1e-6);
        }
        previous = last = length;
    }
    EXPECT_NEAR(last / first, 4.0, 1e-5);
}

}  // namespace
