/*
 * Checks the conversion between scroll bar positions 0 to 100 and the two fit parameters, in both
 * directions, and then the FitBar that keeps a position together with the parameter behind it. The
 * fit curve bar runs as 10^(p/10 - 7) with its last position meaning 0, while the segments bar
 * falls in a straight line as 3 - 0.03p. Positions are coarse and truncated, so a round trip can
 * lose a step; FitBar therefore has to hold on to the parameter it was shown until a real move
 * replaces it.
 */
#include "definecore/functions/fit_bars.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/messages.h"

using namespace vh::definecore;

namespace {

TEST(FitBars, PositionsGiveTheirParameters) {
    struct Case {
        int bar, position;
        double parameter;
    } cases[] = {
        {IDC_FIT_CURVE_BAR, 0, 1e-7},
        {IDC_FIT_CURVE_BAR, 50, 1e-2},
        {IDC_FIT_CURVE_BAR, 99, std::pow(10, 2.9)},
        {IDC_FIT_CURVE_BAR, 100, 0},
        {IDC_FIT_CURVE_BAR, 140, 0},
        {IDC_CURVE_SEGMENTS_BAR, 0, 3},
        {IDC_CURVE_SEGMENTS_BAR, 49, 1.53},
        {IDC_CURVE_SEGMENTS_BAR, 100, 0},
        {IDC_CURVE_SEGMENTS_BAR, -5, 3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FitScrollToParameter(c.bar, c.position), c.parameter, 1e-6 * std::max(1.0, c.parameter))
            << c.bar << " " << c.position;
}

// On paper 1.5 lies at (3 - 1.5) / 0.03 = 50, yet it shows 49, because the quotient is cut off and
// not rounded. Parameters outside a bar's range stop at its nearer end.
TEST(FitBars, ParametersShowTruncatedPositions) {
    struct Case {
        int bar;
        float parameter;
        int position;
    } cases[] = {
        {IDC_FIT_CURVE_BAR, 0, 100},
        {IDC_FIT_CURVE_BAR, -1, 100},
        {IDC_FIT_CURVE_BAR, 1e-7f, 0},
        {IDC_FIT_CURVE_BAR, 1e-9f, 0},
        {IDC_FIT_CURVE_BAR, 1e5f, 100},
        {IDC_CURVE_SEGMENTS_BAR, 1.5f, 49},
        {IDC_CURVE_SEGMENTS_BAR, 3, 0},
        {IDC_CURVE_SEGMENTS_BAR, 5, 0},
        {IDC_CURVE_SEGMENTS_BAR, -4, 100},
        {IDC_CURVE_SEGMENTS_BAR, NAN, 0},
        // 10^-2 as a float lies just below 0.01: the bar that stored it shows one less.
        {IDC_FIT_CURVE_BAR, FitScrollToParameter(IDC_FIT_CURVE_BAR, 50), 49},
        {IDC_FIT_CURVE_BAR, FitScrollToParameter(IDC_FIT_CURVE_BAR, 48), 48},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParameterToFitScroll(c.bar, c.parameter), c.position) << c.bar << " " << c.parameter;
}

// Opening a function and pressing OK must store what was stored, whatever the bar can show.
TEST(FitBars, ReopeningKeepsTheStoredParameterUntilTheBarMoves) {
    // Counts the positions that do not survive the trip through the bar; if there were none, the
    // equality check above it would prove nothing.
    int drifting = 0;
    for (int bar : {IDC_FIT_CURVE_BAR, IDC_CURVE_SEGMENTS_BAR}) {
        for (int p = 0; p <= 100; ++p) {
            const float stored = FitScrollToParameter(bar, p);
            FitBar shown{bar};
            shown.Show(stored);
            EXPECT_EQ(shown.parameter, stored) << bar << " " << p;
            if (FitScrollToParameter(bar, shown.position) != stored) ++drifting;
        }
    }
    EXPECT_GT(drifting, 0);  // reading the bars back would have changed these

    FitBar exponent{IDC_CURVE_SEGMENTS_BAR};
    exponent.Show(1.5f);
    EXPECT_EQ(exponent.position, 49);
    EXPECT_FALSE(exponent.MoveTo(49));  // not moved: still 1.5
    EXPECT_EQ(exponent.parameter, 1.5f);
    EXPECT_TRUE(exponent.MoveTo(60));
    EXPECT_FLOAT_EQ(exponent.parameter, 1.2f);
}

// Targets are held within 0 and 100, so a thumb at 120 gives 100. The thumb value counts only for
// the two thumb codes, and -1 means that the code moves nothing.
TEST(FitBars, ScrollCodesMoveByLinesPagesAndEnds) {
    struct Case {
        int position;
        unsigned code;
        int thumb, target;
    } cases[] = {
        {50, SB_LINEUP, 0, 49},      {50, SB_LINEDOWN, 0, 51},
        {5, SB_PAGEUP, 0, 0},        {95, SB_PAGEDOWN, 0, 100},
        {50, SB_TOP, 0, 0},          {50, SB_BOTTOM, 0, 100},
        {50, SB_THUMBTRACK, 73, 73}, {50, SB_THUMBPOSITION, 120, 100},
        {50, SB_ENDSCROLL, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(FitScrollTarget(c.position, c.code, c.thumb), c.target) << c.code;
}

}  // namespace
