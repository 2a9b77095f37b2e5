/*
 * Checks the state a RecordingDc keeps between drawing calls: the clip rectangle, the stack of
 * saved states and single attributes. Clipping is held in device pixels but set and queried in
 * logical units, so those tests depend on the mapping mode selected first.
 */
#include <gtest/gtest.h>

#include "platform/gdi/recording_dc.h"

namespace {

TEST(Clipping, IntersectionsNarrowAndConvertToLogical) {
    vh::RecordingDc dc;
    dc.SetMapMode(MM_LOMETRIC);
    // 254 logical units cover 96 pixels: 1024 * 254 / 96 gives 2709 and 768 * 254 / 96 gives 2032,
    // negative as y runs upward.
    EXPECT_EQ(dc.GetClipBox(), (vh::Rect{0, -2032, 2709, 0}));  // the whole 1024 x 768 surface
    dc.IntersectClipRect(0, 0, 2540, -2540);                    // device 0..960, cut at the surface's 768
    dc.IntersectClipRect(254, -254, 5000, -5000);               // device 96..1890
    EXPECT_EQ(dc.State().clipRect, (vh::Rect{96, 96, 960, 768}));
    EXPECT_EQ(dc.GetClipBox(), (vh::Rect{254, -2032, 2540, -254}));
    EXPECT_TRUE(dc.PtVisible(300, -300));
    EXPECT_FALSE(dc.PtVisible(100, -300));
    dc.SelectClipRect(nullptr);
    EXPECT_TRUE(dc.PtVisible(100, -300));
}

TEST(Clipping, DisjointRectanglesLeaveNothingVisible) {
    vh::RecordingDc dc;
    dc.IntersectClipRect(0, 0, 10, 10);
    dc.IntersectClipRect(20, 20, 30, 30);
    // An empty intersection has width 0, not a negative one.
    EXPECT_EQ(dc.State().clipRect.Width(), 0);
    EXPECT_FALSE(dc.PtVisible(5, 5));
    EXPECT_FALSE(dc.PtVisible(25, 25));
}

TEST(SavedStates, RestoreBringsBackEverythingAndRefusesBadLevels) {
    vh::RecordingDc dc;
    dc.SelectPen(vh::Pen{PS_DOT, 0, vh::Rgb(255, 0, 0)});
    int level = dc.SaveDC();
    dc.SelectPen(vh::NullPen());
    dc.SetROP2(R2_NOT);
    dc.SetMapMode(MM_LOMETRIC);
    dc.IntersectClipRect(0, 0, 10, -10);
    dc.SaveDC();
    EXPECT_TRUE(dc.RestoreDC(level));  // drops the later save as well
    EXPECT_EQ(dc.State().pen.style, PS_DOT);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_FALSE(dc.State().clipped);
    // Restoring the first level emptied the stack, so even the relative level -1 has nothing to
    // return to.
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(5));
}

TEST(Attributes, SettersReturnThePreviousValueAndRefuseUnknownModes) {
    vh::RecordingDc dc;
    EXPECT_EQ(dc.SetROP2(R2_NOTXORPEN), R2_COPYPEN);
    // 0 reports the refusal, and the mode set before stays in force.
    EXPECT_EQ(dc.SetROP2(99), 0);
    EXPECT_EQ(dc.GetROP2(), R2_NOTXORPEN);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetBkMode(7), 0);
    EXPECT_EQ(dc.State().bkMode, TRANSPARENT);
    EXPECT_EQ(dc.SetTextColor(vh::Rgb(1, 2, 3)), 0u);
    EXPECT_EQ(dc.State().textColor, 0x030201u);
}

}  // namespace
