/*
 * Exercises the zoom box and the grid spacing boxes through the functions behind them.
 * ApplyZoomText takes a percentage or a list word, may change g_zoom, and returns the text the box
 * is to show. The spacing setters change both directions together, in proportion to the scales.
 * All of this works on globals, so the tests set zoom, scales and spacings themselves first.
 */
#include "framework/app/zoom_grid_bars.h"

#include <gtest/gtest.h>

#include "definecore/problem/framework_names.h"
#include "tests/definecore/app/view_test_support.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace {

using ZoomBar = ViewTest;

TEST_F(ZoomBar, TypedPercentagesZoomAndTheBoxShowsTheZoomInForce) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"150", "150%"},   {"150%", "150%"},  // the number ends at the percent sign
        {"100.4", "100%"},                    // the same whole percentage only rewrites the text
        {"abc", "100%"},   {"0", "100%"},
        {"-40", "100%"},   {"whole page", "100%"},  // the words compare exactly
        {"25", " 25%"},
    };
    for (const Case& c : cases) {
        g_zoom = 1;
        // A direct write to g_zoom leaves the page mapping at the old zoom until this call.
        UpdatePageMapping();
        EXPECT_EQ(ApplyZoomText(c.typed), c.shown) << c.typed;
    }
}

TEST_F(ZoomBar, TheListWordsRunZoomPageAndZoomObjects) {
    g_zoom = 1;
    UpdatePageMapping();
    const std::string shown = ApplyZoomText("Whole Page");
    EXPECT_NE(g_zoom, 1.0f);
    EXPECT_EQ(shown, ZoomBarText());
    const float pageZoom = g_zoom;
    ApplyZoomText("All Objects");  // nothing to zoom on: the zoom stays
    EXPECT_EQ(g_zoom, pageZoom);
}

// At scales 200 and 100 the x spacing must be twice the y spacing to measure the same on paper: 2
// / 200 = 1 / 100. Setting y to 3 therefore makes x 3 * 200 / 100 = 6.
TEST_F(ZoomBar, GridSpacingsStaySquareOnPaper) {
    g_horizontalScale = 200;
    g_verticalScale = 100;
    g_gridSpacing[0] = g_gridSpacing[1] = 1;
    SetGridSpacingX(2);
    EXPECT_EQ(GridSpacingText(0), "2");
    EXPECT_EQ(GridSpacingText(1), "1");
    StepGridSpacing(-1);  // upper arrow
    EXPECT_EQ(GridSpacingText(0), "4");
    EXPECT_EQ(GridSpacingText(1), "2");
    StepGridSpacing(1);
    EXPECT_EQ(GridSpacingText(0), "2");
    SetGridSpacingY(3);
    EXPECT_EQ(GridSpacingText(0), "6");
    SetGridSpacingX(0);  // refused
    SetGridSpacingY(-1);
    EXPECT_EQ(GridSpacingText(0), "6");
    EXPECT_EQ(GridSpacingText(1), "3");
}

}  // namespace
