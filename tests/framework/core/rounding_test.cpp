/*
 * Runs tables of inputs and expected results through three helpers: rounding to an int, to a
 * multiple of a step by mode, and to a number of significant digits. A failing check prints its
 * input, so the row at fault can be found.
 */
#include "framework/core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vh::framework;

namespace {

TEST(Rounding, RoundToIntTakesHalvesAwayFromZeroAndClamps) {
    struct Case {
        float x;
        int expected;
    };
    // Values beyond the int range and infinity go to the nearest limit, and NaN gives 0.
    // 0.49999997f is the float just below one half: adding 0.5f to it gives exactly 1.0f, so
    // rounding by adding a half and cutting would return 1.
    const Case cases[] = {
        {0.5f, 1},
        {-0.5f, -1},
        {2.5f, 3},
        {-2.5f, -3},
        {2.49f, 2},
        {-2.49f, -2},
        {0.0f, 0},
        {3e9f, 2147483647},
        {-3e9f, -2147483647 - 1},
        {std::numeric_limits<float>::infinity(), 2147483647},
        {0.49999997f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.x), c.expected) << c.x;
}

TEST(Rounding, RoundToMultipleByMode) {
    struct Case {
        double value, step;
        int mode;
        double expected;
    };
    // Mode 1 takes the nearest multiple, 2 the next one up and 3 the next one down, towards minus
    // infinity for negative values too. A zero step gives 0 in any mode tried, the step's sign
    // does not matter, and mode 0 leaves the value alone. 2.0000000000001 counts as being on the
    // multiple 2, so mode 2 must not lift it to 3.
    const Case cases[] = {
        {2.34, 0.1, 1, 2.3},
        {2.35001, 0.1, 1, 2.4},
        {2.31, 0.1, 2, 2.4},
        {-2.31, 0.1, 2, -2.3},
        {2.39, 0.1, 3, 2.3},
        {-2.31, 0.1, 3, -2.4},
        {2.31, -0.1, 2, 2.4},
        {7.0, 0.0, 1, 0.0},
        {7.0, 0.0, 2, 0.0},
        {7.0, 0.0, 9, 0.0},
        {2.34, 0.1, 0, 2.34},
        {2.0000000000001, 1.0, 2, 2.0000000000001},
        {2.0000000000001, 1.0, 3, 2.0000000000001},
        {-7.5, 5.0, 1, -10.0},
        {12.0, 5.0, 2, 15.0},
        {12.0, 5.0, 3, 10.0},
    };
    for (const Case& c : cases) {
        double value = c.value;
        RoundToMultiple(value, c.step, c.mode);
        EXPECT_NEAR(value, c.expected, 1e-12) << c.value << " step " << c.step << " mode " << c.mode;
    }
}

TEST(Rounding, RoundToSignificantTakesHalvesUpInMagnitude) {
    struct Case {
        double x;
        int n;
        double expected;
    };
    // 9.999996 to six digits carries into a new place and becomes 10.0.
    const Case cases[] = {
        {0.0123456789, 6, 0.0123457},
        {-2.5, 1, -3.0},
        {2.5, 1, 3.0},
        {0.0, 6, 0.0},
        {123456789.0, 6, 123457000.0},
        {9.999996, 6, 10.0},
        {-0.000999999949, 3, -0.001},
        {1e-300, 6, 1e-300},
    };
    for (const Case& c : cases) {
        // The tolerance is relative, so an expected 0 must be met exactly. As a float 1e-300 is 0,
        // which makes that row a second zero case for the float version.
        EXPECT_NEAR(RoundToSignificant(c.x, c.n), c.expected, std::fabs(c.expected) * 1e-12) << c.x;
        EXPECT_NEAR(RoundToSignificantFloat(static_cast<float>(c.x), c.n), static_cast<float>(c.expected),
                    std::fabs(c.expected) * 1e-6)
            << c.x;
    }
}

}  // namespace
