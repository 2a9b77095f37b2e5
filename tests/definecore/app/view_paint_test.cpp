/*
 * Paints the view's page, without any drawing on it, onto a recording context and checks the
 * recorded calls. Paint sets the zoom, renews the page mapping and then draws, so the page size
 * and scroll globals that the tests compute with belong to the same picture. The tests cover the
 * outline and shadow of a page smaller than the window, the grid dots and their smallest spacing,
 * and the cases that draw nothing. Coordinates are logical units with y growing upwards.
 */
#include "framework/app/view_paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "definecore/problem/framework_names.h"
#include "framework/page/scrolling.h"
#include "platform/gdi/recording_dc.h"
#include "tests/definecore/app/view_test_support.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace {

class EmptyPagePaint : public ViewTest {
  protected:
    // Paints the whole client area of the view at the zoom on a recording context.
    void Paint(float zoom) {
        // The mapping depends on the zoom, so it is renewed after the zoom is set and before
        // painting. A new context each time keeps calls of an earlier paint out of the result.
        g_zoom = zoom;
        UpdatePageMapping();
        dc = std::make_unique<vh::RecordingDc>(vh::DeviceInfo{kWidth, kHeight, 96, 96});
        PaintDrawingView(*dc, vh::Rect{0, 0, kWidth, kHeight});
    }
    // Copies the calls of one kind in the order they were made; the shadow checks rely on that
    // order.
    std::vector<vh::DrawCall> Calls(vh::DrawOp op) const {
        std::vector<vh::DrawCall> out;
        for (const vh::DrawCall& c : dc->Calls()) {
            if (c.op == op) out.push_back(c);
        }
        return out;
    }
    std::unique_ptr<vh::RecordingDc> dc;
};

TEST_F(EmptyPagePaint, ASmallPageIsCentredWithItsOutlineAndShadow) {
    Paint(0.5f);
    const int pw = g_pageSizeLogical[0], ph = g_pageSizeLogical[1];
    const int sx = g_scrollPosition[0], sy = g_scrollPosition[1];
    ASSERT_LT(pw, g_clientWidthLogical);
    ASSERT_LT(ph, g_clientHeightLogical);
    // Centred: equal margins left and right, above and below (the window spans y from -PH to CH - PH).
    EXPECT_NEAR(sx, g_clientWidthLogical - (sx + pw), 1);
    // With a client height of 1000 and a page height of 600 the window runs from -600 to 400. A
    // centred page then has sy = -400, leaving 200 below it and 200 above. One unit of slack
    // covers an odd remainder.
    EXPECT_NEAR(sy - (-ph), (g_clientHeightLogical - ph) - (sy + ph), 1);

    // The set needs an order for pairs of points, given here by their four coordinates. A side
    // drawn twice counts once, but one drawn in the opposite direction counts as another line.
    std::set<std::pair<vh::Point, vh::Point>,
             bool (*)(const std::pair<vh::Point, vh::Point>&, const std::pair<vh::Point, vh::Point>&)>
        lines([](const auto& a, const auto& b) {
            return std::tie(a.first.x, a.first.y, a.second.x, a.second.y) <
                   std::tie(b.first.x, b.first.y, b.second.x, b.second.y);
        });
    for (const vh::DrawCall& c : Calls(vh::DrawOp::Line)) lines.insert({c.points[0], c.points[1]});
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines.count({{sx, sy + ph}, {sx + pw, sy + ph}}));  // top
    EXPECT_TRUE(lines.count({{sx, sy}, {sx + pw, sy}}));            // bottom
    EXPECT_TRUE(lines.count({{sx, sy}, {sx, sy + ph}}));            // left
    EXPECT_TRUE(lines.count({{sx + pw, sy}, {sx + pw, sy + ph}}));  // right

    const auto shadows = Calls(vh::DrawOp::Rectangle);
    ASSERT_EQ(shadows.size(), 2u);
    // A logical unit is 0.1 mm, so the shadow is 2 mm wide. The first strip lies below the page,
    // shifted 20 to the right; the second runs down the right side, starting 20 below the top. The
    // rectangles' top is the larger y because y grows upwards.
    EXPECT_EQ(shadows[0].rect, (vh::Rect{sx + 20, sy, sx + pw + 20, sy - 20}));
    EXPECT_EQ(shadows[1].rect, (vh::Rect{sx + pw, sy + ph - 20, sx + pw + 20, sy - 20}));
    for (const auto& s : shadows) EXPECT_EQ(s.state.brush.color, vh::Rgb(0, 0, 0));
    for (const vh::DrawCall& c : dc->Calls()) EXPECT_EQ(c.state.mapping.mode, MM_LOMETRIC);
    EXPECT_TRUE(Calls(vh::DrawOp::Pixel).empty());  // the grid is hidden
}

TEST_F(EmptyPagePaint, APageLargerThanTheWindowHasNoOutline) {
    // At this zoom the page reaches beyond the window both ways, so there is no margin in which an
    // outline or shadow would show.
    Paint(2.0f);
    EXPECT_TRUE(Calls(vh::DrawOp::Line).empty());
    EXPECT_TRUE(Calls(vh::DrawOp::Rectangle).empty());
}

TEST_F(EmptyPagePaint, GridDotsFillThePageAtTheGridSpacing) {
    g_gridShown = 1;
    g_gridSpacing[0] = 1;   // 1 m at 1:200 is 5 mm on paper: 25 logical units at half zoom
    g_verticalScale = 100;  // the y spacing follows the scales: 10 mm, 50 units
    Paint(0.5f);
    // The y spacing was derived from the x spacing and the two scales: 0.5 m at 1:100 takes as
    // much paper as 1 m at 1:200, so the dots stand 25 units apart in both directions.
    EXPECT_FLOAT_EQ(g_gridSpacing[1], 0.5f);
    const auto dots = Calls(vh::DrawOp::Pixel);
    // Must stop the test when there are no dots, since the loops below step past the first element
    // of each set.
    ASSERT_FALSE(dots.empty());
    std::set<int> xs, ys;
    const int sx = g_scrollPosition[0], sy = g_scrollPosition[1];
    for (const vh::DrawCall& d : dots) {
        EXPECT_EQ(d.color, vh::Rgb(0, 0, 0));
        EXPECT_GT(d.points[0].x, sx - 1);
        EXPECT_LE(d.points[0].x, sx + g_pageSizeLogical[0] + 1);
        EXPECT_GE(d.points[0].y, sy - 1);
        EXPECT_LE(d.points[0].y, sy + g_pageSizeLogical[1] + 1);
        xs.insert(d.points[0].x);
        ys.insert(d.points[0].y);
    }
    EXPECT_EQ(dots.size(), xs.size() * ys.size());  // every row crosses every column
    // A set is sorted, so neighbours in it are neighbouring grid columns. A gap may be off by one
    // because positions are whole units.
    for (auto a = xs.begin(), b = std::next(a); b != xs.end(); ++a, ++b) EXPECT_NEAR(*b - *a, 25, 1);
    for (auto a = ys.begin(), b = std::next(a); b != ys.end(); ++a, ++b) EXPECT_NEAR(*b - *a, 25, 1);
    EXPECT_NEAR(static_cast<double>(xs.size()), g_pageSizeLogical[0] / 25.0, 1.5);
    EXPECT_EQ(g_backgroundErased, 0);
}

TEST_F(EmptyPagePaint, NoGridDotsCloserThanTwoMillimetres) {
    struct Case {
        float spacing;
        bool dots;
    };
    // At half zoom and 1:200 a metre is 2.5 mm on the screen.
    const Case cases[] = {{1.0f, true}, {0.8f, true}, {0.79f, false}, {0.1f, false}};
    g_gridShown = 1;
    for (const Case& c : cases) {
        g_gridSpacing[0] = c.spacing;
        Paint(0.5f);
        EXPECT_EQ(!Calls(vh::DrawOp::Pixel).empty(), c.dots) << c.spacing;
    }
}

TEST_F(EmptyPagePaint, NothingIsPaintedWhilePrintingOrForAnEmptyRectangle) {
    g_printing = 1;
    Paint(0.5f);
    EXPECT_TRUE(dc->Calls().empty());
    // Printing is switched off again so that the second check depends on the rectangle alone,
    // which has left and right both at 10 and therefore no width.
    g_printing = 0;
    dc = std::make_unique<vh::RecordingDc>(vh::DeviceInfo{kWidth, kHeight, 96, 96});
    PaintDrawingView(*dc, vh::Rect{10, 10, 10, 200});
    EXPECT_TRUE(dc->Calls().empty());
}

}  // namespace
