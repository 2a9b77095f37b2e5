/*
 * Checks how a data range is widened to multiples of a round step, and which ranges and division
 * counts are refused. Both tests walk a table of cases and pass preset output variables, so that
 * what the call writes can be told from what was there before.
 */
#include "framework/graph/nice_axis_increment.h"

#include <gtest/gtest.h>

using namespace vh::framework;

namespace {

// Expected values belong together: count is the widened range divided by the increment. For 3 to
// 17 with at most 5 divisions the step is 5, the range becomes 0 to 20, and 20 / 5 gives 4.
TEST(NiceAxisIncrement, ChoosesTheRoundIncrementThatWidensTheRangeLeast) {
    struct Case {
        const char* name;
        int minCount, maxCount;
        double low, high;
        int whole;
        double newLow, newHigh, increment;
        int count;
    } cases[] = {
        {"increments of 1 are preferred", 2, 19, 0, 7.3, 0, 0, 8, 1, 8},
        {"all below 1: the least widening wins", 2, 19, 0.03, 0.27, 0, 0.02, 0.28, 0.02, 13},
        {"tenths", 2, 9, 0, 0.9, 0, 0, 0.9, 0.1, 9},
        {"whole numbers only", 2, 9, 0, 0.9, 1, 0, 1, 1, 1},
        {"thousands: the earlier base on a tie", 2, 19, 0, 5000, 0, 0, 5000, 1000, 5},
        {"negative range", 2, 19, -7.3, -0.2, 0, -8, 0, 1, 8},
        {"few divisions", 2, 5, 3, 17, 0, 0, 20, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = -1;
        double low = 0, high = 0, increment = 0;
        ASSERT_EQ(NiceAxisIncrement(&count, c.minCount, c.maxCount, c.low, c.high, &low, &high, &increment,
                                    c.whole),
                  1);
        EXPECT_NEAR(low, c.newLow, 1e-12);
        EXPECT_NEAR(high, c.newHigh, 1e-12);
        EXPECT_NEAR(increment, c.increment, 1e-12);
        EXPECT_EQ(count, c.count);
        // Whole increments may fall below the minimum count: 0 to 0.9 becomes 0 to 1 with one
        // division, although minCount is 2.
        EXPECT_GE(count, c.whole ? 1 : c.minCount);
        EXPECT_LE(count, c.maxCount);
    }
}

TEST(NiceAxisIncrement, RefusesEmptyReversedRangesAndBadCounts) {
    struct Case {
        const char* name;
        int minCount, maxCount;
        double low, high;
    } cases[] = {
        {"zero width", 2, 19, 5, 5},
        {"reversed", 2, 19, 5, 1},
        {"maximum below minimum", 5, 2, 0, 10},
        {"no divisions", 0, 19, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The presets 7 and 3 prove that a refusal itself writes zero to the count and the
        // increment.
        int count = 7;
        double low = 0, high = 0, increment = 3;
        EXPECT_EQ(
            NiceAxisIncrement(&count, c.minCount, c.maxCount, c.low, c.high, &low, &high, &increment, 0), -1);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(increment, 0);
    }
}

}  // namespace
