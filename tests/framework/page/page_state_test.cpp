/*
 * Checks the arithmetic between world coordinates, logical page units of 0.1 mm and device pixels,
 * along with the values derived from page size, scale, units and zoom. All of it works on global
 * page state: a test resets that state, overwrites some inputs and calls UpdatePageMapping before
 * it reads anything derived from them. Scroll position, scales and zoom are also read directly by
 * some conversions, so those tests skip the update. Expected numbers follow from the built-in
 * page, where one metre at 1:200 is 50 logical units.
 */
#include "framework/page/page_state.h"

#include <gtest/gtest.h>

#include "fake_view.h"
#include "framework/page/view_transforms.h"

using namespace vh::framework;

namespace {

// One world coordinate with its expected page coordinate. For feet at 1:100, 10 ft is 10 x 3048 /
// 100 = 304.8 units, plus 190.5 for the origin gives 495.3, stored as 495.
struct TransformCase {
    const char* name;
    int units;
    float scale;
    float zoom;
    float worldX;
    int pageX;  // page-top and view form agree at the initial scroll position
};

// Page origin 0.75 inch = 190.5 logical units at zoom 1; page x = world x * zoom * F / scale + 190.5 * zoom.
const TransformCase kTransformCases[] = {
    {"metres, origin rounds away from zero", kUnitsMetres, 200, 1, 0, 191},
    {"metres, left page edge", kUnitsMetres, 200, 1, -3.81f, 0},
    {"metres, one metre", kUnitsMetres, 200, 1, 1, 241},
    {"centimetres at 1:1, zoom 1.5", kUnitsCentimetres, 1, 1.5f, -200, -29714},
    {"millimetres at 1:50, zoom 2", kUnitsMillimetres, 50, 2, 25, 391},
    {"feet at 1:100", kUnitsFeet, 100, 1, 10, 495},
    {"inches at 1:12, zoom 0.5", kUnitsInches, 12, 0.5f, -3, 64},
};

// The same number serves as x and y, and both scales are equal, so pageX also predicts y once the
// page height is subtracted.
TEST(PageTransforms, WorldToPageAndBackForEveryUnit) {
    for (const TransformCase& c : kTransformCases) {
        SCOPED_TRACE(c.name);
        ResetPageState();
        g_engineeringUnits = c.units;
        g_horizontalScale = c.scale;
        g_verticalScale = c.scale;
        g_zoom = c.zoom;
        // The world offset and page size in logical units depend on the inputs just set, so they
        // must be derived again before any conversion.
        UpdatePageMapping();
        vh::Point viewForm = WorldToPage(c.worldX, c.worldX, 1);
        vh::Point pageTop = WorldToPage(c.worldX, c.worldX, 0);
        EXPECT_EQ(viewForm.x, c.pageX);
        EXPECT_EQ(pageTop, viewForm);
        // y counts from the page's bottom edge up, then moves down by the page height
        EXPECT_EQ(viewForm.y, c.pageX - g_pageSizeLogical[1]);

        double x = 0, y = 0;
        PageToWorld(viewForm.x, viewForm.y, &x, &y, 1);
        // Page points are whole units, so the way back can miss by half a unit: for metres at
        // 1:200 that is 0.5 x 200 / 10000 = 0.01 m. The extra 0.0001 leaves room for
        // floating-point error.
        double halfUnit = 0.5001 * c.scale / (c.zoom * LogicalUnitsPerWorldUnit(c.units));
        EXPECT_NEAR(x, c.worldX, halfUnit);
        EXPECT_NEAR(y, c.worldX, halfUnit);
    }
}

// The view form adds the scroll position, while the page-top form subtracts the page height. They
// agree only at scroll (0, -2032); here y differs by -1500 + 2032 = 532.
TEST(PageTransforms, ScrolledViewFormDiffersFromPageTopForm) {
    ResetPageState();
    g_scrollPosition[0] = -300;
    g_scrollPosition[1] = -1500;
    vh::Point view = WorldToPage(0, 0, 1);
    vh::Point top = WorldToPage(0, 0, 0);
    EXPECT_EQ(view.x - top.x, -300);
    EXPECT_EQ(view.y - top.y, -1500 + g_pageSizeLogical[1]);
    double x = 0, y = 0;
    PageToWorld(view.x, view.y, &x, &y, 1);
    EXPECT_NEAR(x, 0, 0.0101);
    EXPECT_NEAR(y, 0, 0.0101);
}

// Zoom 50000 lies below the page's limit of about 52841, so it is not lowered. 1e9 m then needs
// about 2.5e15 units, far beyond an int. In the page-top form y is limited first and moved down by
// the page height afterwards, hence the smaller expected y.
TEST(PageTransforms, PointsFarOffThePageStopAtTheEndOfTheRange) {
    ResetPageState();
    g_zoom = 50000;
    UpdatePageMapping();
    EXPECT_EQ(WorldToPage(-1e9f, -1e9f, 1), (vh::Point{-2147483647 - 1, -2147483647 - 1}));
    EXPECT_EQ(WorldToPage(1e9f, 1e9f, 0), (vh::Point{2147483647, 2147483647 - g_pageSizeLogical[1]}));
}

// With unknown units PageToWorld ignores the page point and subtracts the offset from whatever the
// caller's variables held: 10 - 3.81, not something made from 123.
TEST(PageTransforms, UnknownUnitsOnlySubtractTheOffsets) {
    ResetPageState();
    float offset = g_worldOffset[0];
    g_engineeringUnits = 9;
    UpdatePageMapping();  // leaves offsets and extents as they were
    EXPECT_EQ(g_worldOffset[0], offset);
    double x = 10, y = 20;
    PageToWorld(123, 456, &x, &y, 1);
    EXPECT_DOUBLE_EQ(x, 10 - static_cast<double>(offset));
    EXPECT_EQ(PageLengthToLogical(9, 1, 1), (vh::Size{0, 0}));
}

TEST(PageMapping, DerivedValuesOfTheBuiltInPage) {
    ResetPageState();
    EXPECT_FLOAT_EQ(g_worldOffset[0], 3.81f);
    EXPECT_FLOAT_EQ(g_pageExtents.xMin, -3.81f);
    EXPECT_FLOAT_EQ(g_pageExtents.xMax, 49.53f);  // 10.5 inch at 1:200
    EXPECT_FLOAT_EQ(g_pageExtents.yMax, 36.83f);
    EXPECT_EQ(g_pageSizeLogical[0], 2667);
    EXPECT_EQ(g_pageSizeLogical[1], 2032);
    EXPECT_EQ(g_scrollPosition[0], 0);
    EXPECT_EQ(g_scrollPosition[1], -2032);
    // one pixel of a 96 dpi screen is 3 logical units (2.65 rounded); t = 0.002 x 0.01 for metres
    EXPECT_FLOAT_EQ(g_pickTolerance[0], 3 * 200 * 0.00002f);
}

// Coincident nodes are merged within the picking tolerance: a screen of another density must not make
// the same file merge differently.
TEST(PageMapping, ThePickingToleranceIsTheSameOnEveryScreen) {
    struct DenseScreen : FakeView {
        using FakeView::FakeView;
        vh::DeviceInfo Screen() override { return vh::DeviceInfo{client_.right, client_.bottom, 192, 192}; }
    };
    // The reference tolerance is taken before a view is registered; constructing DenseScreen then
    // makes it the page view. At 192 dpi a pixel is 1.32 units, which would round to 1 instead of
    // 3 and shrink the tolerance to a third if the screen counted.
    ResetPageState();
    const float tolerance[2] = {g_pickTolerance[0], g_pickTolerance[1]};
    DenseScreen view(800, 600);
    UpdatePageMapping();
    EXPECT_EQ(g_pickTolerance[0], tolerance[0]);
    EXPECT_EQ(g_pickTolerance[1], tolerance[1]);
}

// The limit comes from the shorter side here: 210 mm is 2100 units, 1073741823.5 / 2100 =
// 511305.6, and a tenth of that is 51130.56. A page of zero width gets limit 1.
TEST(PageMapping, MaximumZoomUsesTheWholeCoordinateRange) {
    struct Case {
        const char* name;
        int units;
        double width, height;
        float maxZoom;
    } cases[] = {
        // the height binds: (2147483647 / 2) / 2032 = 528416.25, tenths of it
        {"10.5 x 8 inch", kPageUnitsInches, 10.5, 8, 52841.625f},
        {"A4 landscape in mm", kPageUnitsMillimetres, 297, 210, 51130.56f},
        {"zero width", kPageUnitsInches, 0, 8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPageState();
        g_pageUnits = c.units;
        g_pageSize[0] = c.width;
        g_pageSize[1] = c.height;
        g_zoom = 1e9f;
        UpdatePageMapping();
        EXPECT_FLOAT_EQ(g_maxZoom, c.maxZoom);
        EXPECT_FLOAT_EQ(g_zoom, c.maxZoom);  // lowered silently
    }
}

// PageLengthToLogical rounds halves away from zero (-2.5 to -3, 0.5 to 1) and reads g_zoom itself,
// so it needs no UpdatePageMapping after a zoom change.
TEST(PageMapping, PageSizeTruncatesAndFontHeightsRound) {
    ResetPageState();
    g_pageSize[0] = 1;
    g_zoom = 1.3f;
    UpdatePageMapping();
    EXPECT_EQ(g_pageSizeLogical[0], 330);  // 330.2
    g_zoom = 1;
    EXPECT_EQ(PageLengthToLogical(kUnitsInches, 10 / 72.0f, 10 / 72.0f), (vh::Size{35, 35}));  // 35.28
    g_zoom = 2;
    EXPECT_EQ(PageLengthToLogical(kUnitsInches, 10 / 72.0f, 10 / 72.0f).cx, 71);  // 70.56
    EXPECT_EQ(PageLengthToLogical(kUnitsMillimetres, -0.25f, 1).cx, -5);          // -5.0
    g_zoom = 1;
    EXPECT_EQ(PageLengthToLogical(kUnitsMillimetres, -0.25f, 0.05f), (vh::Size{-3, 1}));  // -2.5, 0.5
}

// Both functions overwrite their arguments, the first using the horizontal and the second the
// vertical scale, so a and b are set again before the second call.
TEST(PageMapping, PaperLengthsOfWorldLengths) {
    ResetPageState();  // metres, 1:200
    g_verticalScale = 100;
    g_zoom = 2;
    double a = 1, b = 1;
    WorldLengthToPaperCmZoomed(&a, &b);
    EXPECT_DOUBLE_EQ(a, 1.0);  // 2 x 1 m x 100 / 200
    EXPECT_DOUBLE_EQ(b, 2.0);
    a = 1, b = 1;
    WorldLengthToPaperCm(&a, &b);
    EXPECT_DOUBLE_EQ(a, 0.5);
    EXPECT_DOUBLE_EQ(b, 1.0);
}

// More digits are needed as the range narrows against the size of its values: 1050 over a range of
// 50 takes 6, 100001 over a range of 1 takes 10. Five is the least expected, also for an empty
// range.
TEST(CoordinateReadOut, DigitsFollowTheRangeOfThePage) {
    struct Case {
        float lo, hi;
        int digits;
    } cases[] = {{1000, 1050, 6}, {-3.81f, 49.53f, 5}, {100000, 100001, 10}, {5, 5, 5}, {0, 10, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lo);
        g_pageExtents = PageExtents{c.lo, c.hi, c.hi, c.lo};
        std::int32_t digits[2];
        ComputeCoordinateDigits(digits);
        EXPECT_EQ(digits[0], c.digits);
        EXPECT_EQ(digits[1], c.digits);
    }
}

// A non-negative value gets a space in place of the sign. Leading zeros count as digits, so
// -0.001234 at five gives -0.0012, and surplus digits before the point become zeros, so 345.6 at
// two gives 340.
TEST(CoordinateReadOut, SignificantDigitsAreCutNotRounded) {
    struct Case {
        double value;
        int n;
        const char* text;
    } cases[] = {
        {123.456, 5, " 123.45"}, {-0.001234, 5, "-0.0012"}, {345.6, 2, " 340"},
        {99999.9, 5, " 99999"},  {0, 3, " 0.00"},           {-7.5, 1, "-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatSignificantDigits(c.value, c.n), c.text);
    }
}

TEST(ViewTransforms, DeviceToWorldAndCentring) {
    FakeView view(400, 300);
    StartPage();
    // the view's bottom-left pixel shows the page's bottom-left corner
    double x = 0, y = 0;
    // 300 pixels are 794 logical units, which lead from the window origin at -1238 down to -2032,
    // the page's bottom edge.
    DeviceToWorld(0, 300, &x, &y);
    EXPECT_NEAR(x, -3.81, 0.03);
    EXPECT_NEAR(y, -3.81, 0.03);

    CentreViewOn(20, 15);
    GetViewCentreWorld(&x, &y);
    EXPECT_NEAR(x, 20, 0.06);  // within a pixel (3 logical units = 0.06 m)
    EXPECT_NEAR(y, 15, 0.06);
    EXPECT_EQ(view.invalidations + static_cast<int>(view.scrolls.size()), 0);  // silent

    // a point near the corner cannot be centred beyond the scroll range
    CentreViewOn(-3.81, -3.81);
    EXPECT_EQ(g_scrollPosition[0], 0);
    EXPECT_EQ(g_scrollPosition[1], -2032);
}

}  // namespace
