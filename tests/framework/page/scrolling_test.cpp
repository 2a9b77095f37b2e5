/*
 * Drives the scroll requests, scroll keys and scroll bar mappings of a page against a fake view
 * that counts pixel shifts, invalidations and updates. StartPage comes after the view is made and
 * before a test sets its own start position. Requests then change the shared g_scrollPosition,
 * where index 0 is horizontal and index 1 vertical. The mappings translate between thumb positions
 * and logical distances and are refilled from the current zoom and view size.
 */
#include "framework/page/scrolling.h"

#include <gtest/gtest.h>

#include "fake_view.h"

using namespace vh::framework;

namespace {

// A 400 x 300 pixel view is 1058 x 794 logical units; the page is 2667 x 2032, so the vertical scroll
// runs from 794 - 2 x 2032 = -3270 (top edge shown) to -2032 (bottom edge shown), the horizontal one
// from 1058 - 2667 = -1609 to 0.
constexpr int kTop = -3270;
constexpr int kBottom = -2032;
constexpr int kRight = -1609;

// A line is 100 units and a page is 794 - 100 = 694, so page up from -2032 gives -2726. Page down
// from -2332 would reach -1638 and is held at -2032. Thumb requests carry their position in the
// high 16 bits, with 32767 as the end of the bar.
TEST(Scrolling, VerticalRequestsMoveAndClamp) {
    struct Case {
        const char* name;
        int start;
        unsigned request;
        int expected;
    } cases[] = {
        {"line up", kBottom, SB_LINEUP, -2132},
        {"line down clamps at the bottom", kBottom, SB_LINEDOWN, kBottom},
        {"page up: client less a line", kBottom, SB_PAGEUP, -2726},
        {"top", kBottom, SB_TOP, kTop},
        {"bottom", kTop, SB_BOTTOM, kBottom},
        {"page down clamps", kBottom - 300, SB_PAGEDOWN, kBottom},
        {"thumb at the end of the bar shows the bottom", kTop, SB_THUMBPOSITION | (32767u << 16), kBottom},
        {"thumb at 0 shows the top", kBottom, SB_THUMBTRACK, kTop},
        {"unknown request", kBottom, 8, kBottom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeView view(400, 300);
        StartPage();
        g_scrollPosition[1] = c.start;
        ScrollViewVertically(c.request, 0);
        // the new position is rounded to whole pixels: 1 pixel is 2.65 units
        EXPECT_NEAR(g_scrollPosition[1], c.expected, 1);
    }
}

// Showing more of the right makes the position more negative. A page is 1058 - 100 = 958 units.
// The horizontal thumb needs no scaling because the whole range of 1609 fits into 16 bits, so
// position 800 simply becomes -800.
TEST(Scrolling, HorizontalRequestsMoveAndClamp) {
    struct Case {
        const char* name;
        int start;
        unsigned request;
        int expected;
    } cases[] = {
        {"line right shows more of the right", 0, kScrollLineRight, -100},
        {"line left clamps at the left edge", 0, kScrollLineLeft, 0},
        {"page right", 0, kScrollPageRight, -958},
        {"right end", 0, kScrollRightEnd, kRight},
        {"left end", kRight, kScrollLeftEnd, 0},
        {"thumb: positions are logical units", 0, SB_THUMBPOSITION | (800u << 16), -800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeView view(400, 300);
        StartPage();
        g_scrollPosition[0] = c.start;
        ScrollViewHorizontally(c.request, 0);
        EXPECT_NEAR(g_scrollPosition[0], c.expected, 1);
    }
}

// At about 2.65 units a pixel, 100 units are 37.8 pixels, rounded to 38. The counters accumulate
// over the three requests, so each block is checked against the totals left by the one before.
TEST(Scrolling, SmallMovesShiftPixelsAndLargeOnesRepaint) {
    FakeView view(400, 300);
    StartPage();
    ScrollViewVertically(SB_LINEUP, 0);
    ASSERT_EQ(view.scrolls.size(), 1u);
    EXPECT_EQ(view.scrolls[0], (vh::Point{0, 38}));  // 100 units up: the drawing moves 38 pixels down
    EXPECT_EQ(view.invalidations, 0);
    EXPECT_EQ(view.updates, 1);

    ScrollViewVertically(SB_PAGEUP, 0);  // a page is the client size less a line: repaint it all
    EXPECT_EQ(view.scrolls.size(), 1u);
    EXPECT_EQ(view.invalidations, 1);

    // The silent request moves the position by the given distance but leaves the screen alone:
    // both counters stay where the page move left them.
    ScrollViewHorizontally(kScrollBySilently, 500);
    EXPECT_EQ(g_scrollPosition[0], -500);
    EXPECT_EQ(view.invalidations, 1);
    EXPECT_EQ(view.updates, 2);
}

// With the page smaller than the view the vertical limits would cross: 2381 - 2 x 2032 = -1683 for
// the top edge lies above -2032 for the bottom. Every request, the silent one included, must
// therefore leave the position untouched rather than clamp to either limit.
TEST(Scrolling, AnAxisThatFitsDoesNotScroll) {
    FakeView view(1200, 900);  // 3175 x 2381 units: the whole page fits
    StartPage();
    for (unsigned request : {SB_LINEUP, SB_PAGEDOWN, SB_TOP, kScrollBySilently}) {
        ScrollViewVertically(request, 300);
        ScrollViewHorizontally(request, 300);
    }
    EXPECT_EQ(g_scrollPosition[0], 0);
    EXPECT_EQ(g_scrollPosition[1], -2032);
    EXPECT_TRUE(view.scrolls.empty());
}

// Ctrl turns the paging and end keys from the vertical bar to the horizontal one. The result tells
// whether the key is a scroll key, not whether anything moved, so Ctrl+Page Up at the left edge
// still returns true.
TEST(Scrolling, KeysGoToTheirBars) {
    struct Case {
        int key;
        bool ctrl;
        int x, y;
    } cases[] = {
        {33, false, 0, -2726},        // Page Up
        {33, true, 0, kBottom},       // Ctrl+Page Up: page left, already at the left edge
        {34, true, -958, kBottom},    // Ctrl+Page Down: page right
        {36, false, 0, kTop},         // Home
        {35, true, kRight, kBottom},  // Ctrl+End
        {38, false, 0, -2132},        // Up
        {39, false, -100, kBottom},   // Right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        FakeView view(400, 300);
        StartPage();
        EXPECT_TRUE(HandleViewScrollKey(c.key, c.ctrl));
        EXPECT_NEAR(g_scrollPosition[0], c.x, 1);
        EXPECT_NEAR(g_scrollPosition[1], c.y, 1);
    }
    FakeView view(400, 300);
    StartPage();
    view.verticalBar = false;
    EXPECT_TRUE(HandleViewScrollKey(38, false));  // a scroll key, but the view has no such bar
    EXPECT_EQ(g_scrollPosition[1], kBottom);
    EXPECT_FALSE(HandleViewScrollKey(65, false));
}

// Both directions truncate: 16384 x 100000 / 32767 = 50001.5 gives 50001, and 50000 x 32767 /
// 100000 = 16383.5 gives 16383. A round trip can therefore lose a little. A span of zero yields 0
// instead of a division by zero.
TEST(ScrollMapping, ThumbPositionsAndLogicalValues) {
    ScrollMapping identity{0, 0, 1000, 1000};
    ScrollMapping scaled{0, 0, 100000, 0x7FFF};
    ScrollMapping empty{0, 0, 0, 0x7FFF};
    ScrollMapping noPositions{0, 0, 5000, 0};
    struct Case {
        // A position is not limited to the end of the record: -1 read as 65535 passes through the
        // identity mapping although that ends at 1000.
        const char* name;
        const ScrollMapping* record;
        int position;
        int logical;
    } toLogical[] = {
        {"identity", &identity, 640, 640},
        {"scaled half", &scaled, 16384, 50001},
        {"scaled end", &scaled, 32767, 100000},
        {"positions are unsigned 16-bit", &identity, -1, 65535},
        {"positions spanning nothing", &noPositions, 7, 0},
    };
    for (const auto& c : toLogical) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScrollPositionToLogical(*c.record, c.position), c.logical);
    }
    struct Back {
        const char* name;
        const ScrollMapping* record;
        int logical;
        int position;
    } toPosition[] = {
        {"identity", &identity, 640, 640},           {"scaled", &scaled, 50000, 16383},
        {"beyond the end", &scaled, 200000, 0x7FFF}, {"negative counts as beyond", &scaled, -5, 0x7FFF},
        {"nothing to scroll", &empty, 0, 0},
    };
    for (const auto& c : toPosition) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScrollLogicalToPosition(*c.record, c.logical), c.position);
    }
}

// The logical span is the page size less the client size: 2667 - 1058 = 1609 across and 2032 - 794
// = 1238 up.
TEST(ScrollMapping, PaintPreparationRecords) {
    FakeView view(400, 300);
    StartPage();
    EXPECT_EQ(g_scrollMapping[kVerticalBar].highLogical, 2032 - 794);
    EXPECT_EQ(g_scrollMapping[kVerticalBar].highPosition, 0x7FFF);
    EXPECT_EQ(g_scrollMapping[kHorizontalBar].highLogical, 1609);
    EXPECT_EQ(g_scrollMapping[kHorizontalBar].highPosition, 1609);
    g_scrollMapping[kHorizontalBar].frozen = 1;
    g_zoom = 20;
    // The page has to be resized for the new zoom before the records are filled from it. At zoom
    // 20 the vertical span is 40640 - 794 = 39846, more than the 32767 positions of the bar.
    UpdatePageMapping();
    FillScrollMappings();
    EXPECT_EQ(g_scrollMapping[kHorizontalBar].highLogical, 1609);  // frozen: left alone
    EXPECT_EQ(g_scrollMapping[kVerticalBar].highLogical, 20 * 2032 - 794);
}

}  // namespace
