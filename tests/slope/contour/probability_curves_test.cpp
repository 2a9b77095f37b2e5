// The probability results of a method: the classes the trial factors are counted in, the histogram and
// its normal curve, the cumulative curve and the statistics listed, over trials made here.
#include "slope/contour/probability_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "platform/base/string_table.h"

extern const vh::StringTable g_bravik3StringTable;

namespace vh::slope {
namespace {

// Trials spread as a normal distribution of the mean and deviation would be, at evenly spaced
// quantiles, with a failed trial among them.
ProbabilitySummary Spread(float mean, float sd, int count) {
    ProbabilitySummary s;
    s.mean = mean;
    s.standardDeviation = sd;
    for (int i = 0; i < count; ++i) {
        // The inverse of the normal curve by bisection on erf.
        const double p = (i + 0.5) / count;
        double lo = -6, hi = 6;
        for (int k = 0; k < 60; ++k) {
            const double mid = (lo + hi) / 2;
            (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p ? lo : hi) = mid;
        }
        const double x = mean + sd * lo;
        s.trials.push_back(x);
        s.minimum = std::min(s.minimum, static_cast<float>(x));
        s.maximum = std::max(s.maximum, static_cast<float>(x));
    }
    s.trials.push_back(999);
    return s;
}

TEST(ChooseClassRange, RoundsTheRangeToClassesOfARoundWidth) {
    const struct {
        float lower, upper;
        int n;
        float wantLower, wantUpper, wantWidth;
    } cases[] = {
        {1.1f, 1.9f, 20, 1.1f, 1.9f, 0.04f},  // mean 1.5, least 1.2, greatest 1.9
        {1.5f, 1.5f, 20, 1.4f, 1.6f, 0.01f},  // equal ends widen by the unit
        {0.0f, 0.8f, 10, 0.0f, 0.8f, 0.08f},  // a lower end of 0
        {1.13f, 1.87f, 7, 0.9f, 2.3f, 0.2f},  // a coarse width, the range centred by whole classes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lower);
        float lower = c.lower, upper = c.upper, width = 0;
        ChooseClassRange(lower, upper, width, c.n, 0.1f);
        EXPECT_NEAR(lower, c.wantLower, 1e-5);
        EXPECT_NEAR(upper, c.wantUpper, 1e-5);
        EXPECT_NEAR(width, c.wantWidth, 1e-6);
        EXPECT_LE(lower, c.lower);
        EXPECT_GE(upper, c.upper - 1e-5);
    }
}

TEST(ProbabilityCurves, TheRangeReachesTheFartherEndOnBothSidesOfTheMean) {
    ProbabilitySummary s;
    s.mean = 1.5f;
    s.standardDeviation = 0.1f;
    s.minimum = 1.2f;
    s.maximum = 1.9f;
    float lower = 0, upper = 0;
    ProbabilityRange(s, lower, upper);
    EXPECT_NEAR(lower, 1.1f, 1e-6);
    EXPECT_NEAR(upper, 1.9f, 1e-6);
}

// The histogram's classes take every trial with a factor, the failed one in none; the normal curve's
// shares sum to 1; the cumulative curve rises from 0 to 1 through one half at the mean.
TEST(ProbabilityCurves, TheHistogramAndTheCurvesAccountForEveryTrial) {
    const ProbabilitySummary s = Spread(1.5f, 0.1f, 400);
    ProbabilityCurves density;
    ASSERT_TRUE(ComputeProbabilityCurves(s, 20, true, density));
    ASSERT_EQ(density.edges.size(), 20u);
    EXPECT_NEAR(std::accumulate(density.frequency.begin(), density.frequency.end(), 0.0), 1.0, 1e-12);
    EXPECT_NEAR(std::accumulate(density.normal.begin(), density.normal.end(), 0.0), 1.0, 1e-12);
    const auto peak = std::max_element(density.normal.begin(), density.normal.end()) - density.normal.begin();
    EXPECT_NEAR(density.edges[static_cast<std::size_t>(peak)] + density.width / 2, 1.5, density.width);

    ProbabilityGraph graph;
    ASSERT_TRUE(BuildProbabilityGraph(density, ProbabilityChoices{}, graph));
    EXPECT_EQ(graph.data.series, 2);
    EXPECT_EQ(graph.labelStep, 2);
    double percent = 0;
    for (int r = 0; r < graph.data.rows; ++r) percent += graph.data.YAt(r, 0);
    EXPECT_NEAR(percent, 100.0, 1e-9);

    ProbabilityCurves distribution;
    ASSERT_TRUE(ComputeProbabilityCurves(s, 20, false, distribution));
    ASSERT_EQ(distribution.cumulative.size(), static_cast<std::size_t>(kDistributionPoints));
    for (std::size_t j = 1; j < distribution.cumulative.size(); ++j)
        EXPECT_GE(distribution.cumulative[j], distribution.cumulative[j - 1]);
    EXPECT_LT(distribution.cumulative.front(), 0.01);
    EXPECT_GT(distribution.cumulative.back(), 0.99);
    std::size_t atMean = 0;
    while (distribution.abscissae[atMean] < 1.5) ++atMean;
    EXPECT_NEAR(distribution.cumulative[atMean], 0.5, 0.01);
}

// A trial on the upper edge of the last class is counted in it; with trials that do not spread the
// normal curve stands whole in the class of the mean, and the distribution steps there from 0 to all.
TEST(ProbabilityCurves, TheEdgesOfTheRangeAndTrialsThatDoNotSpread) {
    ProbabilitySummary edge;
    edge.mean = 1.5f;
    edge.standardDeviation = 0.2f;
    edge.minimum = 1.1f;
    edge.maximum = 1.9f;
    edge.trials = {1.1, 1.5, 1.9};
    ProbabilityCurves c;
    ASSERT_TRUE(ComputeProbabilityCurves(edge, 20, true, c));
    EXPECT_NEAR(c.edges.front(), 1.1, 1e-6);
    EXPECT_NEAR(c.frequency.back(), 1.0 / 3, 1e-12);

    ProbabilitySummary flat;
    flat.mean = 1.3f;
    flat.standardDeviation = 0;
    flat.minimum = flat.maximum = 1.3f;
    flat.trials = {1.3, 1.3, 1.3};
    ASSERT_TRUE(ComputeProbabilityCurves(flat, 20, true, c));
    EXPECT_NEAR(std::accumulate(c.normal.begin(), c.normal.end(), 0.0), 1.0, 1e-12);
    for (double v : c.normal) EXPECT_TRUE(std::isfinite(v));
    ASSERT_TRUE(ComputeProbabilityCurves(flat, 20, false, c));
    ProbabilityChoices both;
    both.density = false;
    both.above = true;
    ProbabilityGraph graph;
    ASSERT_TRUE(BuildProbabilityGraph(c, both, graph));
    EXPECT_EQ(graph.data.series, 2);
    EXPECT_DOUBLE_EQ(graph.data.YAt(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(graph.data.YAt(graph.data.rows - 1, 0), 99.99999);
    EXPECT_NEAR(graph.data.YAt(graph.data.rows - 1, 1), 0.00001, 1e-9);

    vh::SetActiveStringTable(&g_bravik3StringTable);
    const std::vector<std::string> rows = ProbabilityListRows(flat);
    vh::SetActiveStringTable(nullptr);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], "Mean F of S\t1.3");
    EXPECT_EQ(rows[1], "Reliability Index\t---");
    EXPECT_EQ(rows[6], "# of Trials\t3");

    EXPECT_FALSE(ComputeProbabilityCurves(flat, 0, true, c));
    EXPECT_FALSE(ComputeProbabilityCurves(ProbabilitySummary{}, 20, true, c));
}

}  // namespace
}  // namespace vh::slope
