#include "framework/page/turn_direction.h"

#include <gtest/gtest.h>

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
