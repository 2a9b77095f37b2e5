#include "contourcore/contours/level_choice.h"

#include <gtest/gtest.h>

using namespace vh::contourcore;

namespace {

TEST(LevelChoice, NiceStepsCoverTheRangeOutwardWithAtMostNineteenIntervals) {
    const struct {
        float minimum, maximum;
        int found;
        float first, increment;
        int intervals;
    } cases[] = {
        {0, 10, 1, 0, 1, 10},  // a power of ten: 0.2 and 0.5 give 50 and 20 intervals
        {0, 7, 1, 0, 0.5f, 14},
        {-5, 95, 1, -10, 10, 11},        // 2 gives 51 intervals, 5 gives 20
        {2, 48, 1, 0, 5, 10},            // 2 gives 23 intervals
        {1000000, 1000001, 0, 0, 0, 0},  // every step finer than single precision tells apart
        {3, 3, 0, 0, 0, 0},              // flat
        {5, 2, 0, 0, 0, 0},              // reversed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " .. " << c.maximum);
        NiceContourStep step;
        ASSERT_EQ(ChooseNiceContourStep(c.minimum, c.maximum, 19, 1e-5f, &step), c.found);
        if (!c.found) continue;
        EXPECT_FLOAT_EQ(step.first, c.first);
        EXPECT_FLOAT_EQ(step.increment, c.increment);
        EXPECT_EQ(step.intervals, c.intervals);
        EXPECT_LE(step.first, c.minimum);
        EXPECT_GE(step.first + step.intervals * step.increment, c.maximum * (1 - 1e-6f));
    }
}

TEST(LevelChoice, DefaultLevelsAndShadesSinglePrecisionCanTellApart) {
    ContourLevels levels;
    levels.shadesPerInterval = 4;
    ChooseContourLevels(-5, 95, &levels);
    EXPECT_EQ(levels.first, -10.0f);
    EXPECT_EQ(levels.increment, 10.0f);
    EXPECT_EQ(levels.levelCount, 12);
    EXPECT_EQ(levels.shadesPerInterval, 4);  // kept: 10 / (1e-5 x 110) allows 9090

    // 1000 .. 1001 in steps of 0.1: a band may not be finer than 1e-5 x 1001, so 9 shades at most.
    levels.shadesPerInterval = 1000;
    ChooseContourLevels(1000, 1001, &levels);
    EXPECT_EQ(levels.levelCount, 11);
    EXPECT_EQ(levels.shadesPerInterval, 9);

    // No step: the first level is the minimum and there are no levels.
    ChooseContourLevels(1000000, 1000001, &levels);
    EXPECT_EQ(levels.first, 1000000.0f);
    EXPECT_EQ(levels.increment, 0.0f);
    EXPECT_EQ(levels.levelCount, 0);
}

TEST(LevelChoice, PrecisionAndExcessChecks) {
    EXPECT_FALSE(IsContourPrecisionTooFine(1000, 0.1f, 10, 9));
    EXPECT_TRUE(IsContourPrecisionTooFine(1000, 0.1f, 10, 20));
    EXPECT_TRUE(IsContourPrecisionTooFine(1000, 0.1f, 10, 0));
    EXPECT_FALSE(IsContourPrecisionTooFine(0, 1, 10, 1000));

    const struct {
        int levels, shades;
        bool shading;
        int elements;
        bool excessive;
    } cases[] = {
        {100, 20, true, 1, true},    // 2000 levels times shades
        {100, 20, false, 1, false},  // shades count only while shading is shown
        {100, 19, true, 1, false},
        {100, 1, false, 2000, true},  // 200000 once times the element slots
        {100, 1, false, 1999, false},
        {2000000, 2000000, true, 2000000, true},  // no overflow on the way
        // On a mesh of 100000 elements anything beyond a single unshaded line asks.
        {2, 1, false, 100000, true},
        {1, 2, true, 100000, true},
        {1, 1, true, 100000, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsContourCountExcessive(c.levels, c.shades, c.shading, c.elements), c.excessive)
            << c.levels << " x " << c.shades << " x " << c.elements;
    }
}

}  // namespace
