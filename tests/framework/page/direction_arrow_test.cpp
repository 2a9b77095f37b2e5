#include "framework/page/direction_arrow.h"

#include <gtest/gtest.h>

#include "platform/gdi/recording_dc.h"

using namespace vh::framework;

namespace {

struct HeadCase {
    const char* name;
    vh::Point from, to;
    int style;
    vh::Point first, second;
};

// A shaft along +x has its barbs at (72, 10) and (72, -10) and its shaft point at (70, 0); one along +y
// at (-10, 72) and (10, 72) with the shaft point at (0, 70). A half head drops the barb on the other side;
// a barb on neither side (a tie) keeps the first.
const HeadCase kHeads[] = {
    {"full along x", {0, 0}, {100, 0}, kFullArrowHead, {72, 10}, {72, -10}},
    {"upper along x", {0, 0}, {100, 0}, kUpperHalfArrowHead, {72, 10}, {70, 0}},
    {"lower along x", {0, 0}, {100, 0}, kLowerHalfArrowHead, {70, 0}, {72, -10}},
    {"left along x is a tie", {0, 0}, {100, 0}, kLeftHalfArrowHead, {72, 10}, {70, 0}},
    {"full along y", {0, 0}, {0, 100}, kFullArrowHead, {-10, 72}, {10, 72}},
    {"left along y", {0, 0}, {0, 100}, kLeftHalfArrowHead, {-10, 72}, {0, 70}},
    {"right along y", {0, 0}, {0, 100}, kRightHalfArrowHead, {0, 70}, {10, 72}},
    {"upper along y is a tie", {0, 0}, {0, 100}, kUpperHalfArrowHead, {-10, 72}, {0, 70}},
    {"an unknown style is full", {0, 0}, {0, 100}, 9, {-10, 72}, {10, 72}},
    {"pointing down keeps the right barb", {0, 100}, {0, 0}, kRightHalfArrowHead, {10, 28}, {0, 30}},
};

TEST(DirectionArrow, HalfHeadsKeepTheBarbOnTheirSide) {
    for (const HeadCase& c : kHeads) {
        SCOPED_TRACE(c.name);
        const DirectionArrowCorners head =
            DirectionArrowHeadCorners(c.from.x, c.from.y, c.to.x, c.to.y, 30, c.style);
        EXPECT_EQ(head.tip, c.to);
        EXPECT_EQ(head.first, c.first);
        EXPECT_EQ(head.second, c.second);
    }
}

TEST(DirectionArrow, DrawsTheFilledHeadAndTheCrossLineFromBarbToBarb) {
    vh::RecordingDc dc;
    DrawDirectionArrow(dc, 0, 0, 100, 0, 30, kLowerHalfArrowHead, false);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].op, vh::DrawOp::Polygon);
    EXPECT_EQ(dc.Calls()[0].points, (std::vector<vh::Point>{{100, 0}, {70, 0}, {72, -10}}));

    dc.ClearCalls();
    DrawDirectionArrow(dc, 0, 0, 100, 0, 30, kLowerHalfArrowHead, true);
    ASSERT_EQ(dc.Calls().size(), 2u);
    EXPECT_EQ(dc.Calls()[1].op, vh::DrawOp::Line);
    EXPECT_EQ(dc.Calls()[1].points, (std::vector<vh::Point>{{72, 10}, {72, -10}}));
}

}  // namespace
