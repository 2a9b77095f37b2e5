#include "platform/gdi/recording_dc.h"

#include <gtest/gtest.h>

namespace {

vh::LogFont FontOfHeight(int height) {
    vh::LogFont f;
    f.height = height;
    f.faceName = "Arial";
    return f;
}

TEST(RecordingDc, KeepsCallsInOrderWithTheirState) {
    vh::RecordingDc dc;
    dc.SetMapMode(MM_LOMETRIC);
    dc.SelectPen(vh::Pen{PS_SOLID, 0, vh::Rgb(255, 0, 0)});
    dc.MoveTo(0, 0);
    dc.LineTo(100, -100);
    dc.SelectBrush(vh::NullBrush());
    dc.SetROP2(R2_NOT);
    dc.Rectangle(10, -10, 50, -50);
    dc.SetTextColor(vh::Rgb(0, 0, 255));
    dc.TextOut(5, -5, "Node 1");

    const auto& calls = dc.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, vh::DrawOp::Line);
    EXPECT_EQ(calls[0].points, (std::vector<vh::Point>{{0, 0}, {100, -100}}));
    EXPECT_EQ(calls[0].state.pen.color, vh::Rgb(255, 0, 0));
    EXPECT_EQ(calls[0].state.rop2, R2_COPYPEN);
    EXPECT_EQ(calls[1].op, vh::DrawOp::Rectangle);
    EXPECT_EQ(calls[1].state.rop2, R2_NOT);
    EXPECT_EQ(calls[1].state.brush.style, BS_NULL);
    EXPECT_EQ(calls[2].text, "Node 1");
    EXPECT_EQ(calls[2].state.textColor, vh::Rgb(0, 0, 255));
    EXPECT_EQ(calls[2].state.mapping.mode, MM_LOMETRIC);
    EXPECT_EQ(dc.GetCurrentPosition(), (vh::Point{100, -100}));
}

TEST(RecordingDc, MetricsFollowTheFontHeight) {
    struct Case {
        int height;
        int cell, ascent, descent, leading, average;
    } cases[] = {
        {35, 35, 28, 7, 5, 18},   // positive: cell height
        {-30, 36, 28, 8, 6, 18},  // negative: character height
        {0, 16, 12, 4, 0, 8},     // default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        vh::RecordingDc dc;
        dc.SelectFont(FontOfHeight(c.height));
        vh::TextMetrics m = dc.GetTextMetrics();
        EXPECT_EQ(m.height, c.cell);
        EXPECT_EQ(m.ascent, c.ascent);
        EXPECT_EQ(m.descent, c.descent);
        EXPECT_EQ(m.internalLeading, c.leading);
        EXPECT_EQ(m.aveCharWidth, c.average);
    }
}

TEST(RecordingDc, ExtentsCountCharactersNotBytes) {
    vh::RecordingDc dc;
    dc.SelectFont(FontOfHeight(20));  // average 10, narrow 5, wide 15
    EXPECT_EQ(dc.GetTextExtent("abc"), (vh::Size{30, 20}));
    EXPECT_EQ(dc.GetTextExtent("i.W"), (vh::Size{25, 20}));
    EXPECT_EQ(dc.GetTextExtent("\xC2\xB0"
                               "C"),
              (vh::Size{20, 20}));  // degree sign: one character
    EXPECT_EQ(dc.GetTextExtent(""), (vh::Size{0, 20}));
}

TEST(RecordingDc, TabbedTextLandsOnTheStops) {
    vh::RecordingDc dc;
    dc.SelectFont(FontOfHeight(20));
    struct Case {
        const char* name;
        std::vector<int> stops;
        std::vector<int> pieceX;
        int width;
    } cases[] = {
        {"default every 8 average widths", {}, {100, 180, 260}, 170},
        {"one stop repeats", {50}, {100, 150, 200}, 110},
        {"listed stops", {35, 120}, {100, 135, 220}, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dc.ClearCalls();
        vh::Size size = dc.TabbedTextOut(100, 0, "ab\tc\td", c.stops, 100);
        EXPECT_EQ(size, (vh::Size{c.width, 20}));
        ASSERT_EQ(dc.Calls().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(dc.Calls()[i].points[0].x, c.pieceX[i]);
        EXPECT_EQ(dc.GetTabbedTextExtent("ab\tc\td", c.stops), size);
    }
}

TEST(RecordingDc, TextUpdatingThePositionAdvancesIt) {
    vh::RecordingDc dc;
    dc.SelectFont(FontOfHeight(20));
    dc.SetTextAlign(TA_UPDATECP | TA_BASELINE);
    dc.MoveTo(7, 3);
    dc.TextOut(999, 999, "ab");
    dc.TextOut(999, 999, "c");
    ASSERT_EQ(dc.Calls().size(), 2u);
    EXPECT_EQ(dc.Calls()[0].points[0], (vh::Point{7, 3}));
    EXPECT_EQ(dc.Calls()[1].points[0], (vh::Point{27, 3}));
    EXPECT_EQ(dc.GetCurrentPosition(), (vh::Point{37, 3}));
}

TEST(RecordingDc, MalformedInputsDrawNothing) {
    vh::RecordingDc dc;
    vh::Point one{1, 1};
    dc.Polyline(&one, 1);
    dc.Polygon(nullptr, 5);
    vh::PixelImage bad{4, 4, std::vector<vh::ColorRef>(3)};  // fewer pixels than its size says
    dc.StretchImage(0, 0, 10, 10, bad);
    EXPECT_TRUE(dc.Calls().empty());
}

}  // namespace
