#include "framework/app/view_scroll_bars.h"

#include <gtest/gtest.h>

#include "definecore/problem/framework_names.h"
#include "framework/app/view_paint.h"
#include "framework/page/scrolling.h"
#include "platform/gdi/recording_dc.h"
#include "platform/ui/window.h"
#include "tests/definecore/app/view_test_support.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace {

// The real view painted on recording contexts; the parts it was asked to paint are kept.
class ViewScrollBars : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        vh::SetOffscreenDCProvider([](vh::Window& w, const std::function<void(vh::DeviceContext&)>& draw) {
            const vh::Rect c = w.ClientRect();
            vh::RecordingDc dc(vh::DeviceInfo{c.Width(), c.Height(), 96, 96});
            draw(dc);
        });
        g_viewWindow->SetProc([this](vh::Window& w, unsigned m, vh::WPARAM wp, vh::LPARAM lp) {
            if (m == WM_PAINT) painted.push_back(reinterpret_cast<vh::PaintInfo*>(lp)->dirty);
            return DrawingViewProc(w, m, wp, lp);
        });
        PaintAll();
    }
    void TearDown() override {
        vh::SetOffscreenDCProvider(nullptr);
        ViewTest::TearDown();
    }
    void PaintAll() {
        vh::InvalidateRect(g_viewWindow);
        vh::UpdateWindow(g_viewWindow);
        painted.clear();
    }
    const vh::ScrollBarState& Bar(int bar) const { return g_viewWindow->ScrollBar(bar); }
    std::vector<vh::Rect> painted;
};

TEST_F(ViewScrollBars, TheBarsShowWhereThePageIs) {
    // The view carries both bars; the built-in page at zoom 1 is larger than the window both ways.
    ASSERT_TRUE(Bar(vh::SB_HORZ).visible && Bar(vh::SB_VERT).visible);
    EXPECT_EQ(g_viewWindow->ClientRect().Width(), kWidth - 16);
    // Fresh mapping: the page's bottom-left corner in the window's bottom-left corner.
    EXPECT_TRUE(Bar(vh::SB_VERT).enabled);
    EXPECT_EQ(Bar(vh::SB_VERT).max, 32767);
    EXPECT_EQ(Bar(vh::SB_VERT).pos, 32767);
    EXPECT_TRUE(Bar(vh::SB_HORZ).enabled);
    EXPECT_EQ(Bar(vh::SB_HORZ).max, g_pageSizeLogical[0] - g_clientWidthLogical);
    EXPECT_EQ(Bar(vh::SB_HORZ).pos, 0);

    // The user's Home: the page's top edge at the window's top, the thumb at the top.
    vh::SendMessage(g_viewWindow, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(Bar(vh::SB_VERT).pos, 0);
    // The thumb dragged to the far right shows the page's right edge.
    vh::SendMessage(g_viewWindow, WM_HSCROLL, vh::MAKEWPARAM(SB_THUMBPOSITION, Bar(vh::SB_HORZ).max), 0);
    EXPECT_EQ(g_scrollPosition[0], g_clientWidthLogical - g_pageSizeLogical[0]);
    EXPECT_EQ(Bar(vh::SB_HORZ).pos, Bar(vh::SB_HORZ).max);
}

TEST_F(ViewScrollBars, ALineScrollPaintsOnlyTheUncoveredStrip) {
    const vh::Rect client = g_viewWindow->ClientRect();
    vh::SendMessage(g_viewWindow, WM_VSCROLL, SB_LINEUP, 0);  // 1 cm: 38 pixels at 96 dpi
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], (vh::Rect{0, 0, client.right, 38}));
    EXPECT_LT(Bar(vh::SB_VERT).pos, 32767);
    painted.clear();
    vh::SendMessage(g_viewWindow, WM_HSCROLL, SB_LINEDOWN, 0);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], (vh::Rect{client.right - 38, 0, client.right, client.bottom}));
    EXPECT_GT(Bar(vh::SB_HORZ).pos, 0);
    // A move of more than a window's worth repaints the whole window.
    g_zoom = 2.0f;
    UpdatePageMapping();
    PaintAll();
    vh::SendMessage(g_viewWindow, WM_VSCROLL, SB_TOP, 0);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], client);
}

TEST_F(ViewScrollBars, APageThatFitsGreysBothBars) {
    g_zoom = 0.2f;
    UpdatePageMapping();
    PaintAll();
    for (int bar : {vh::SB_HORZ, vh::SB_VERT}) {
        EXPECT_FALSE(Bar(bar).enabled) << bar;
        EXPECT_EQ(Bar(bar).pos, 0) << bar;
        EXPECT_EQ(Bar(bar).max, 32767) << bar;
    }
    vh::SendMessage(g_viewWindow, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_TRUE(painted.empty());
}

// A resized window moves where the page is drawn (the page centred in a window larger than it, kept to
// the window's edge in a smaller one): the bars must then show that place, not the one before, or the
// arrows and the thumb lead away from what the user sees.
TEST_F(ViewScrollBars, AfterAResizeTheBarsShowWhereThePageIsDrawn) {
    enum End { kStart, kFinish };  // left or top; right or bottom
    struct Case {
        const char* name;
        vh::Rect from;
        std::vector<std::pair<unsigned, unsigned>> scrolls;  // before the resize
        vh::Rect to;
        End horizontal;
        End vertical;
    };
    // The page is 1008 x 768 pixels; the window's client is 16 pixels less each way than the window.
    const std::vector<Case> cases = {
        {"centred both ways, then smaller", {0, 0, 1200, 900}, {}, {0, 0, kWidth, kHeight}, kStart, kFinish},
        {"centred sideways, then narrower",
         {0, 0, 1200, kHeight},
         {},
         {0, 0, kWidth, kHeight},
         kStart,
         kFinish},
        {"at the top right, then wider and taller",
         {0, 0, kWidth, kHeight},
         {{WM_VSCROLL, SB_TOP}, {WM_HSCROLL, SB_BOTTOM}},
         {0, 0, 1000, 700},
         kFinish,
         kStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPageState();
        UpdatePageMapping();
        g_viewWindow->Move(c.from);
        PaintAll();
        for (const auto& [message, request] : c.scrolls) vh::SendMessage(g_viewWindow, message, request, 0);
        g_viewWindow->Move(c.to);
        PaintAll();
        const int w = g_clientWidthLogical, h = g_clientHeightLogical;
        const int pw = g_pageSizeLogical[0], ph = g_pageSizeLogical[1];
        ASSERT_GT(pw, w);
        ASSERT_GT(ph, h);
        // Where the page is drawn: its left or right edge at the window's, its top or bottom edge at the
        // window's.
        EXPECT_EQ(g_scrollPosition[0], c.horizontal == kStart ? 0 : w - pw);
        EXPECT_EQ(g_scrollPosition[1], c.vertical == kStart ? h - 2 * ph : -ph);
        // Where the bars say it is.
        EXPECT_TRUE(Bar(vh::SB_HORZ).enabled && Bar(vh::SB_VERT).enabled);
        EXPECT_EQ(Bar(vh::SB_HORZ).pos, c.horizontal == kStart ? 0 : Bar(vh::SB_HORZ).max);
        EXPECT_EQ(Bar(vh::SB_VERT).pos, c.vertical == kStart ? 0 : Bar(vh::SB_VERT).max);
    }
}

}  // namespace
