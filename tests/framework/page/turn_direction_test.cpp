#include "framework/page/turn_direction.h"

#include <gtest/gtest.h>

#include <random>

using namespace vh::framework;

TEST(TurnDirection, SideOfTheLineIncludingFarAndNearlyCollinearPoints) {
    const struct {
        const char* name;
        vh::Point a, b, p;
        int turn;
    } cases[] = {
        {"left of travel", {0, 0}, {10, 0}, {5, 5}, -1},
        {"right of travel", {0, 0}, {10, 0}, {5, -5}, 1},
        {"on the line beyond b", {0, 0}, {10, 0}, {20, 0}, 0},
        {"on a steep line", {3, 1}, {4, 1001}, {5, 2001}, 0},
        // Products beyond 32 bits must neither wrap nor round.
        {"far corners", {-1000000000, -1000000000}, {1000000000, 1000000000}, {1000000000, 999999999}, 1},
        {"one unit off a long diagonal", {0, 0}, {1000000, 999999}, {2000000, 1999999}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(GetTurnDirection(c.a, c.b, c.p), c.turn) << c.name;
}

// Where slopes can be compared (both rays run to the right of a, and the points are not on one line),
// the turn is the comparison of the two slopes: p above the line from a to b is a left turn. The turn
// needs no such condition: vertical rays, which have no slope, are turned as well.
TEST(TurnDirection, AgreesWithTheSlopesWhereTheyExist) {
    std::mt19937 random(78);
    std::uniform_int_distribution<int> coordinate(-20000, 20000);
    for (int trial = 0; trial < 5000; ++trial) {
        const vh::Point a{coordinate(random), coordinate(random)};
        const vh::Point b{coordinate(random), coordinate(random)};
        const vh::Point p{coordinate(random), coordinate(random)};
        if (b.x <= a.x || p.x <= a.x) continue;
        const double toB = static_cast<double>(b.y - a.y) / (b.x - a.x);
        const double toP = static_cast<double>(p.y - a.y) / (p.x - a.x);
        if (toB == toP) continue;
        EXPECT_EQ(GetTurnDirection(a, b, p), toP > toB ? -1 : 1) << trial;
    }
    EXPECT_EQ(GetTurnDirection({0, 0}, {0, 10}, {-1, 5}), -1) << "left of a vertical going up";
    EXPECT_EQ(GetTurnDirection({0, 0}, {0, 10}, {1, 5}), 1);
    EXPECT_EQ(GetTurnDirection({0, 10}, {0, 0}, {1, 5}), -1) << "left of a vertical going down";
}
