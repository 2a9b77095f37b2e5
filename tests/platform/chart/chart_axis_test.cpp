#include "platform/chart/chart_axis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ChartAxis, AutomaticScaleTakesInTheDataAtRoundSteps) {
    struct Case {
        double low, high;
        double minimum, maximum;
        std::vector<double> marks;
    } cases[] = {
        {1, 9, 0, 10, {0, 2, 4, 6, 8, 10}},
        {0.013, 0.048, 0.01, 0.05, {0.01, 0.02, 0.03, 0.04, 0.05}},
        {-3, 12, -5, 15, {-5, 0, 5, 10, 15}},
        {5, 5, 4.4, 5.6, {4.4, 4.6, 4.8, 5.0, 5.2, 5.4, 5.6}},  // widened by a tenth
        {0, 0, -1, 1, {-1, -0.5, 0, 0.5, 1}},                   // widened by one
        // Single-precision neighbours of 5 are a flat series, not a range of 5e-7.
        {5, 5.0000005, 4.5, 6.0, {4.5, 5.0, 5.5, 6.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " " << c.high);
        vh::ChartAxis axis = vh::AutomaticLinearAxis(c.low, c.high);
        EXPECT_NEAR(axis.minimum, c.minimum, 1e-12);
        EXPECT_NEAR(axis.maximum, c.maximum, 1e-12);
        ASSERT_EQ(axis.marks.size(), c.marks.size());
        for (size_t i = 0; i < c.marks.size(); ++i) EXPECT_NEAR(axis.marks[i], c.marks[i], 1e-9);
        EXPECT_FALSE(axis.logarithmic);
    }
}

TEST(ChartAxis, FixedScaleHasWholeNumberMarksForShortRuns) {
    // Three iterations: marks at 1, 2, 3 and 4.
    vh::ChartAxis axis = vh::FixedLinearAxis(1, 4, 4);
    EXPECT_EQ(axis.marks, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(vh::AxisLabel(axis, 2), "2");
    EXPECT_DOUBLE_EQ(vh::AxisFraction(axis, 2.5), 0.5);
    // An empty range falls back to the automatic scale rather than dividing by zero.
    EXPECT_LT(vh::FixedLinearAxis(3, 3, 2).minimum, 3);
}

TEST(ChartAxis, LogarithmicScaleSpansWholeDecades) {
    vh::ChartAxis axis = vh::DecadeLogAxis(3.2e-5, 0.8);
    EXPECT_TRUE(axis.logarithmic);
    EXPECT_DOUBLE_EQ(axis.minimum, 1e-5);
    EXPECT_DOUBLE_EQ(axis.maximum, 1.0);
    EXPECT_EQ(axis.marks.size(), 6u);
    EXPECT_NEAR(vh::AxisFraction(axis, 1e-3), 0.4, 1e-12);
    EXPECT_EQ(vh::AxisLabel(axis, 1e-3), "1E-003");
    // One value exactly on a decade still gets a decade of room.
    vh::ChartAxis single = vh::DecadeLogAxis(100, 100);
    EXPECT_DOUBLE_EQ(single.minimum, 100);
    EXPECT_DOUBLE_EQ(single.maximum, 1000);
}

TEST(ChartAxis, LabelsShowTheDecimalsOfTheStep) {
    struct Case {
        double low, high, value;
        const char* label;
    } cases[] = {
        {0, 10, 4, "4"},
        {0.013, 0.048, 0.03, "0.03"},
        {0, 1, 0.4, "0.4"},
        {0, 5e7, 2e7, "2.00E+007"},
        {0, 5e-5, 2e-5, "2.00E-005"},
    };
    for (const Case& c : cases) {
        vh::ChartAxis axis = vh::AutomaticLinearAxis(c.low, c.high);
        EXPECT_EQ(vh::AxisLabel(axis, c.value), c.label) << c.low << " " << c.high;
    }
}

TEST(ChartAxis, NeighbouringLabelsNeverReadTheSame) {
    // Series that barely change (a converged norm) and fixed scales over a small range: each label shows
    // as many digits as it takes to tell it from the next.
    struct Case {
        const char* name;
        vh::ChartAxis axis;
        const char* first;
        const char* second;
    } cases[] = {
        {"norms at the fifth digit", vh::AutomaticLinearAxis(7.1300, 7.1302), "7.13000", "7.13005"},
        {"large values close together", vh::AutomaticLinearAxis(7.13e7, 7.1302e7), "7.13000E+007",
         "7.13005E+007"},
        {"small values close together", vh::AutomaticLinearAxis(7.13e-4, 7.1302e-4), "7.13000E-004",
         "7.13005E-004"},
        {"a fixed scale of thirds", vh::FixedLinearAxis(1, 2, 4), "1.0", "1.3"},
        {"a fixed scale finer than its values", vh::FixedLinearAxis(7.13, 7.1303, 4), "7.1300", "7.1301"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> labels = vh::AxisLabels(c.axis);
        ASSERT_EQ(labels.size(), c.axis.marks.size());
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels[0], c.first);
        EXPECT_EQ(labels[1], c.second);
        for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_NE(labels[i - 1], labels[i]) << i;
        EXPECT_EQ(vh::AxisLabel(c.axis, c.axis.marks[1]), labels[1]);
    }
}

// Labels thinned to every k-th: the smallest k that keeps each labelled pair apart by the gap.
TEST(ChartAxis, LabelsTooCloseAreThinnedToEveryKth) {
    struct Case {
        std::vector<int> centres, extents;
        int gap;
        int stride;
    } cases[] = {
        {{0, 50, 100}, {40, 40, 40}, 4, 1},  // room to spare
        {{0, 44, 88}, {40, 40, 40}, 4, 1},   // exactly the gap between them
        {{0, 43, 86}, {40, 40, 40}, 4, 2},   // one pixel short
        {{0, 30, 60, 90, 120}, {56, 56, 56, 56, 56}, 4, 2},
        {{0, 20, 40, 60, 80, 100, 120}, {56, 56, 56, 56, 56, 56, 56}, 4, 3},
        {{0, 10, 20}, {100, 100, 100}, 0, 3},  // only the first fits
        {{120, 90, 60}, {20, 20, 20}, 0, 1},   // a vertical axis runs upwards
        {{120, 110, 100}, {20, 20, 20}, 0, 2},
        {{0, 40, 80}, {56, 4, 56}, 4, 1},  // a short label beside long ones
        {{}, {}, 4, 1},
        {{5}, {500}, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.centres) + " " + ::testing::PrintToString(c.extents));
        EXPECT_EQ(vh::LabelStride(c.centres, c.extents, c.gap), c.stride);
    }
}

}  // namespace
