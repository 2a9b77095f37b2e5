/*
 * Checks the recording device context, which draws nothing visible but keeps each drawing call
 * together with the state it was made under. The tests draw on a context, read the list back
 * through Calls or CallAt, and compare operation, points, rectangles, text and state. Selecting a
 * pen, brush, font or mode, like moving the position, adds no call; it shows only in the calls
 * that follow. The later tests cover text measurement, on which tab stops and the advance of the
 * current position rest, and input that must leave the list empty.
 */
#include "platform/gdi/recording_dc.h"

#include <gtest/gtest.h>

namespace {

// The sign of the height matters to the metrics: positive gives the cell height, negative the
// character height without the internal leading, and zero a default size.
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
    // Nine operations on the context leave three calls, because only LineTo, Rectangle and TextOut
    // draw.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, vh::DrawOp::Line);
    EXPECT_EQ(calls[0].points, (std::vector<vh::Point>{{0, 0}, {100, -100}}));
    EXPECT_EQ(calls[0].state.pen.color, vh::Rgb(255, 0, 0));
    // The state is the one in force when the line was drawn, so the R2_NOT set afterwards must not
    // reach back into it.
    EXPECT_EQ(calls[0].state.rop2, R2_COPYPEN);
    EXPECT_EQ(calls[1].op, vh::DrawOp::Rectangle);
    EXPECT_EQ(calls[1].state.rop2, R2_NOT);
    EXPECT_EQ(calls[1].state.brush.style, BS_NULL);
    EXPECT_EQ(calls[2].text, "Node 1");
    EXPECT_EQ(calls[2].state.textColor, vh::Rgb(0, 0, 255));
    EXPECT_EQ(calls[2].state.mapping.mode, MM_LOMETRIC);
    // Neither the rectangle nor the text moves the current position, since the text alignment
    // lacks TA_UPDATECP; it stays where the line ended.
    EXPECT_EQ(dc.GetCurrentPosition(), (vh::Point{100, -100}));
}

// The calls come back whole from the compact record: every kind with its own fields, each call's current
// position though calls in a row share their state, a state changed between calls, calls made after the
// list was read, and a cleared recording.
TEST(RecordingDc, EveryKindOfCallComesBackAsMade) {
    vh::RecordingDc dc;
    const vh::PixelImage image{2, 1, {vh::Rgb(1, 2, 3), vh::Rgb(4, 5, 6)}};
    const vh::Brush hatched{BS_HATCHED, vh::Rgb(0, 128, 0), HS_CROSS, {}};
    const vh::Point triangles[] = {{0, 0}, {4, 0}, {0, 4}, {10, 10}, {14, 10}, {10, 14}, {12, 12}};
    const int counts[] = {3, 4};
    dc.MoveTo(1, 2);
    dc.LineTo(3, 4);
    // No MoveTo comes between the two lines, so this one has to start at (3, 4), where the last
    // one ended.
    dc.LineTo(5, 6);
    const vh::Point path[] = {{7, 8}, {9, 10}, {11, 12}};
    dc.Polyline(path, 3);
    dc.SelectBrush(hatched);
    dc.Polygon(path, 3);
    dc.PolyPolygon(triangles, counts, 2);
    dc.Rectangle(1, 2, 30, 40);
    dc.Ellipse(2, 3, 31, 41);
    dc.Arc(3, 4, 32, 42, 5, 6, 7, 8);
    dc.Pie(4, 5, 33, 43, 9, 10, 11, 12);
    dc.SetPixel(13, 14, vh::Rgb(9, 8, 7));
    dc.FillRect(vh::Rect{5, 6, 34, 44}, hatched);
    dc.DrawFocusRect(vh::Rect{6, 7, 35, 45});
    dc.TextOut(15, 16, "h = 1.5");
    dc.StretchImage(7, 8, 20, 10, image);

    ASSERT_EQ(dc.Calls().size(), 14u);
    const auto& calls = dc.Calls();
    using vh::DrawOp;
    EXPECT_EQ(calls[0].points, (std::vector<vh::Point>{{1, 2}, {3, 4}}));
    // The recorded position is the one after the line, its end point, not the one it started from.
    EXPECT_EQ(calls[0].state.position, (vh::Point{3, 4}));
    EXPECT_EQ(calls[1].points, (std::vector<vh::Point>{{3, 4}, {5, 6}}));
    EXPECT_EQ(calls[1].state.position, (vh::Point{5, 6}));
    EXPECT_EQ(calls[2].op, DrawOp::Polyline);
    EXPECT_EQ(calls[2].points, (std::vector<vh::Point>(path, path + 3)));
    // The hatched brush is selected only after the polyline, which therefore still carries the
    // default white brush.
    EXPECT_EQ(calls[2].state.brush, vh::WhiteBrush());
    EXPECT_EQ(calls[3].op, DrawOp::Polygon);
    EXPECT_EQ(calls[3].state.brush, hatched);
    EXPECT_EQ(calls[4].op, DrawOp::PolyPolygon);
    EXPECT_EQ(calls[4].points, (std::vector<vh::Point>(triangles, triangles + 7)));
    EXPECT_EQ(calls[4].counts, (std::vector<int>{3, 4}));
    // These four kinds are calls 5 to 8 in the order drawn. Arc and Pie also keep their two radial
    // points, while Rectangle and Ellipse must have none.
    const struct {
        DrawOp op;
        vh::Rect rect;
        std::vector<vh::Point> points;
    } boxes[] = {
        {DrawOp::Rectangle, {1, 2, 30, 40}, {}},
        {DrawOp::Ellipse, {2, 3, 31, 41}, {}},
        {DrawOp::Arc, {3, 4, 32, 42}, {{5, 6}, {7, 8}}},
        {DrawOp::Pie, {4, 5, 33, 43}, {{9, 10}, {11, 12}}},
    };
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[5 + i].op, boxes[i].op);
        EXPECT_EQ(calls[5 + i].rect, boxes[i].rect);
        EXPECT_EQ(calls[5 + i].points, boxes[i].points);
    }
    EXPECT_EQ(calls[9].op, DrawOp::Pixel);
    EXPECT_EQ(calls[9].points, (std::vector<vh::Point>{{13, 14}}));
    EXPECT_EQ(calls[9].color, vh::Rgb(9, 8, 7));
    EXPECT_EQ(calls[10].op, DrawOp::FillRect);
    EXPECT_EQ(calls[10].rect, (vh::Rect{5, 6, 34, 44}));
    EXPECT_EQ(calls[10].brush, hatched);
    EXPECT_EQ(calls[11].op, DrawOp::FocusRect);
    EXPECT_EQ(calls[11].rect, (vh::Rect{6, 7, 35, 45}));
    EXPECT_EQ(calls[12].op, DrawOp::Text);
    EXPECT_EQ(calls[12].points, (std::vector<vh::Point>{{15, 16}}));
    EXPECT_EQ(calls[12].text, "h = 1.5");
    EXPECT_EQ(calls[13].op, DrawOp::Image);
    // StretchImage takes a width and height, but the call holds edges: 7 + 20 = 27 and 8 + 10 =
    // 18.
    EXPECT_EQ(calls[13].rect, (vh::Rect{7, 8, 27, 18}));
    EXPECT_EQ(calls[13].image.pixels, image.pixels);
    EXPECT_TRUE(calls[12].image.pixels.empty());

    // One call at a time gives the same, whatever the call read into the buffer before.
    vh::DrawCall one;
    // The order makes leftovers visible: call 4 fills the points and counts, then call 5, a
    // rectangle, must come back with both empty, and the image and text of 13 and 12 must not
    // linger either.
    for (std::size_t i : {13u, 12u, 4u, 5u, 0u}) {
        dc.CallAt(i, one);
        EXPECT_EQ(one.op, calls[i].op);
        EXPECT_EQ(one.points, calls[i].points);
        EXPECT_EQ(one.rect, calls[i].rect);
        EXPECT_EQ(one.text, calls[i].text);
        EXPECT_EQ(one.counts, calls[i].counts);
        EXPECT_EQ(one.image.pixels, calls[i].image.pixels);
        EXPECT_EQ(one.state.position, calls[i].state.position);
        EXPECT_EQ(one.state.brush, calls[i].state.brush);
    }

    dc.LineTo(50, 60);
    ASSERT_EQ(dc.Calls().size(), 15u);
    // The line starts at (5, 6), the end of the second LineTo, as none of the shapes drawn in
    // between moved the current position.
    EXPECT_EQ(dc.Calls()[14].points, (std::vector<vh::Point>{{5, 6}, {50, 60}}));
    EXPECT_EQ(dc.Calls()[14].state.brush, hatched);
    dc.ClearCalls();
    EXPECT_TRUE(dc.Calls().empty());
    dc.LineTo(70, 80);
    ASSERT_EQ(dc.Calls().size(), 1u);
    // Clearing drops the calls but not the drawing state, so the next line goes on from (50, 60).
    EXPECT_EQ(dc.Calls()[0].points, (std::vector<vh::Point>{{50, 60}, {70, 80}}));
}

TEST(RecordingDc, MetricsFollowTheFontHeight) {
    // In each row ascent and descent add up to the cell, as 28 + 8 = 36. Cell less leading is the
    // character height: 36 - 6 gives the 30 asked for by -30. The average width is half the cell,
    // with 17.5 becoming 18.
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
    // Two narrow characters and a wide one: 5 + 5 + 15 = 25.
    EXPECT_EQ(dc.GetTextExtent("i.W"), (vh::Size{25, 20}));
    // The literal is split because a hex escape takes in every hex digit that follows, and C is
    // one. The two UTF-8 bytes of the sign count as one average width, so 10 + 10 = 20.
    EXPECT_EQ(dc.GetTextExtent("\xC2\xB0"
                               "C"),
              (vh::Size{20, 20}));  // degree sign: one character
    // Empty text has no width but keeps the height of the line.
    EXPECT_EQ(dc.GetTextExtent(""), (vh::Size{0, 20}));
}

TEST(RecordingDc, TabbedTextLandsOnTheStops) {
    vh::RecordingDc dc;
    dc.SelectFont(FontOfHeight(20));
    // Stops count from the tab origin, 100. With stops 35 and 120, "ab" ends at 120, so "c" goes
    // to 135 and ends at 145, and "d" goes to 220 and ends at 230, a width of 130. A single stop
    // of 50 repeats at 100, 150 and 200.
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
    // With TA_UPDATECP the coordinates passed are ignored and the text starts at the current
    // position. "ab" is 20 wide, moving x from 7 to 27, and "c" moves it on to 37; y stays at 3.
    dc.TextOut(999, 999, "ab");
    dc.TextOut(999, 999, "c");
    ASSERT_EQ(dc.Calls().size(), 2u);
    EXPECT_EQ(dc.Calls()[0].points[0], (vh::Point{7, 3}));
    EXPECT_EQ(dc.Calls()[1].points[0], (vh::Point{27, 3}));
    EXPECT_EQ(dc.GetCurrentPosition(), (vh::Point{37, 3}));
}

TEST(RecordingDc, MalformedInputsDrawNothing) {
    vh::RecordingDc dc;
    // A polyline needs two points to make a segment, and a null point array must be refused
    // whatever count comes with it.
    vh::Point one{1, 1};
    dc.Polyline(&one, 1);
    dc.Polygon(nullptr, 5);
    vh::PixelImage bad{4, 4, std::vector<vh::ColorRef>(3)};  // fewer pixels than its size says
    dc.StretchImage(0, 0, 10, 10, bad);
    EXPECT_TRUE(dc.Calls().empty());
}

}  // namespace
