/*
 * Checks what DrawRubberBand puts on a device context while a shape is dragged, using a recording
 * context whose calls can be read back. A test fills the shared g_rubberBand with the points of
 * the drag, calls the drawing function and compares the recorded operations and the state they
 * were made with. A step that draws shows as a pair of calls, the erasing one first. Because
 * g_rubberBand outlives a test, each test assigns a fresh RubberBand before setting its own
 * fields.
 */
#include "framework/page/rubber_band.h"

#include <gtest/gtest.h>

#include "fake_view.h"

using namespace vh::framework;

namespace {

// The path leaves a along its x, passes b and closes on a. Points are compared in order, so the
// same rectangle walked the other way round would not match.
std::vector<vh::Point> Box(vh::Point a, vh::Point b) {
    return {{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}, {a.x, a.y}};
}

// Only current is set between the calls; the drawing itself has to bring previous up to it, or the
// third call would not find the two equal. The first erase covers a rectangle without area, since
// previous starts on the anchor, but it is still recorded.
TEST(RubberBand, EachMoveErasesTheOldRectangleAndDrawsTheNew) {
    vh::RecordingDc dc;
    g_rubberBand = RubberBand{};
    g_rubberBand.anchor = {10, -10};
    g_rubberBand.previous = {10, -10};

    g_rubberBand.current = {100, -60};
    DrawRubberBand(dc, 5, kBandRectangle, false);
    g_rubberBand.current = {140, -90};
    DrawRubberBand(dc, 5, kBandRectangle, false);
    DrawRubberBand(dc, 5, kBandRectangle, false);  // nothing moved: nothing drawn

    const auto& calls = dc.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].points, Box({10, -10}, {100, -60}));
    EXPECT_EQ(calls[2].points, calls[1].points);  // the same inverted outline again removes it
    EXPECT_EQ(calls[3].points, Box({10, -10}, {140, -90}));
    for (const auto& call : calls) {
        EXPECT_EQ(call.op, vh::DrawOp::Polyline);
        EXPECT_EQ(call.state.rop2, R2_NOT);
        EXPECT_EQ(call.state.pen.style, PS_DOT);  // pen 5
    }
    EXPECT_EQ(dc.State().pen, vh::BlackPen());  // the context's pen is put back
}

// The anchor is the centre and the pointer lies on the circle: (30, 40) is sqrt(900 + 1600) = 50
// away, hence the box from -50 to 50.
TEST(RubberBand, FinalDrawErasesInvertedAndDrawsCopied) {
    vh::RecordingDc dc;
    g_rubberBand = RubberBand{};
    g_rubberBand.anchor = {0, 0};
    g_rubberBand.previous = {30, 40};
    g_rubberBand.current = {30, 40};
    DrawRubberBand(dc, 0, kBandCircle, true);  // drawn even though nothing moved
    ASSERT_EQ(dc.Calls().size(), 2u);
    const auto& erase = dc.Calls()[0];
    const auto& keep = dc.Calls()[1];
    EXPECT_EQ(erase.op, vh::DrawOp::Arc);  // a whole outline: start and end coincide
    EXPECT_EQ(erase.rect, (vh::Rect{-50, 50, 50, -50}));
    EXPECT_EQ(erase.state.rop2, R2_NOT);
    EXPECT_EQ(keep.state.rop2, R2_COPYPEN);
    EXPECT_EQ(keep.state.bkMode, OPAQUE);
}

// The pointer shifts by (10, -10). A whole move adds that to both corners, so (50, -30) becomes
// (60, -40), while a handle takes the pointer's own coordinates, such as 105 for x1.
TEST(RubberBand, MovingFrameFollowsThePointerOrItsHandle) {
    struct Case {
        const char* name;
        bool frameShown;
        int handle;
        vh::Point frame1, frame2;
    } cases[] = {
        {"whole frame moves", false, -1, {10, -10}, {60, -40}},
        {"a handle outside a shown frame moves the whole", false, 2, {10, -10}, {60, -40}},
        {"corner handle 7 takes the pointer", true, 7, {0, 0}, {105, -75}},
        {"edge handle 1 takes only y", true, 1, {0, -75}, {50, -30}},
        {"handle 5 takes x1 and y2", true, 5, {105, 0}, {50, -75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vh::RecordingDc dc;
        g_rubberBand = RubberBand{};
        g_rubberBand.frame1 = {0, 0};
        g_rubberBand.frame2 = {50, -30};
        g_rubberBand.frameShown = c.frameShown;
        g_rubberBand.handle = c.handle;
        g_rubberBand.previous = {95, -65};
        g_rubberBand.current = {105, -75};
        DrawRubberBand(dc, 0, kBandMovingFrame, false);
        ASSERT_EQ(dc.Calls().size(), 2u);
        EXPECT_EQ(dc.Calls()[0].points, Box({0, 0}, {50, -30}));
        EXPECT_EQ(dc.Calls()[1].points, Box(c.frame1, c.frame2));
    }
}

TEST(RubberBand, MovingFrameWaitsForAWholePixel) {
    vh::RecordingDc dc;
    // In this mode a logical unit is 0.1 mm, finer than a pixel, so a difference of one unit need
    // not be visible.
    dc.SetMapMode(MM_LOMETRIC);
    g_rubberBand = RubberBand{};
    g_rubberBand.previous = {100, -100};
    g_rubberBand.current = {101, -100};  // the same device pixel
    DrawRubberBand(dc, 0, kBandMovingFrame, false);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(RubberBand, OnTheViewUsesAFreshPreparedContext) {
    FakeView view(400, 300);
    StartPage();
    g_rubberBand = RubberBand{};
    g_rubberBand.anchor = {0, -2032};
    g_rubberBand.previous = {0, -2032};
    g_rubberBand.current = {254, -1778};
    DrawRubberBandOnView(0, kBandLine, false);
    ASSERT_EQ(view.feedback.size(), 2u);  // the old line erased, the new one drawn
    const vh::DcState& state = view.feedback[1].state;
    EXPECT_EQ(state.mapping.mode, MM_LOMETRIC);
    // window origin: client height 794 less page height 2032
    EXPECT_EQ(state.mapping.windowOrg, (vh::Point{0, -1238}));
    EXPECT_EQ(state.bkMode, TRANSPARENT);
    EXPECT_EQ(view.feedback[1].points[1], g_rubberBand.current);
}

}  // namespace
