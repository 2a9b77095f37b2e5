/*
 * Follows a window's position through the settings text and back onto a desktop. Formatting writes
 * ten numbers separated by commas, and parsing either reads them all or refuses the text. A
 * rectangle is then judged for size and range, and finally shifted or cut to fit the desktop. The
 * functions are tested on plain values, so no window or fixture is needed.
 */
#include "framework/app/window_placement.h"

#include <gtest/gtest.h>

#include <string>

#include "definecore/problem/framework_names.h"

using namespace vh::definecore;

namespace {

TEST(WindowPlacement, TextRoundTripsThroughTheSettingsFormat) {
    WindowPlacement p;
    p.flags = kRestoreToMaximized;
    p.showCommand = kShowMaximized;
    p.minPosition = {-1, -1};
    p.maxPosition = {-4, -4};
    p.normal = {100, 120, 900, 700};
    const std::string text = FormatWindowPlacement(p);
    // The order is flags, show command, minimised position, maximised position, then left, top,
    // right and bottom of the normal rectangle.
    EXPECT_EQ(text, "2,3,-1,-1,-4,-4,100,120,900,700");
    WindowPlacement back;
    ASSERT_TRUE(ParseWindowPlacement(text, back));
    EXPECT_EQ(back.flags, 2u);
    EXPECT_EQ(back.showCommand, 3u);
    EXPECT_EQ(back.maxPosition, (vh::Point{-4, -4}));
    EXPECT_EQ(back.normal, (vh::Rect{100, 120, 900, 700}));
}

TEST(WindowPlacement, OnlyExactlyTenNumbersArePlacements) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"0,1,-1,-1,-1,-1,10,20,30,40", true},
        {" 0, 1, -1, -1, -1, -1, 10, 20, 30, 40", true},
        {"", false},
        {"0,1,-1,-1,-1,-1,10,20,30", false},       // nine numbers
        {"0,1,-1,-1,-1,-1,10,20,30,40,5", false},  // eleven
        {"0,1,-1,-1,-1,-1,10,20,30,4x", false},    // trailing garbage
        {"0,1,-1,-1,-1,-1,10,,30,40", false},      // an empty field
        {"-1,1,-1,-1,-1,-1,10,20,30,40", false},   // unsigned flags
        {"0,1,-1,-1,-1,-1,10,20,30,99999999999", false},
        {"0;1;-1;-1;-1;-1;10;20;30;40", false},
    };
    for (const Case& c : cases) {
        WindowPlacement p;
        EXPECT_EQ(ParseWindowPlacement(c.text, p), c.accepted) << c.text;
    }
}

TEST(WindowPlacement, ARectangleMustHaveSizeAndStayInTheWindowRange) {
    // Negative corners are allowed. Equal left and right edges, a bottom above the top, and a
    // right edge at 40000 are refused.
    EXPECT_TRUE(IsUsableWindowRect({0, 0, 800, 600}));
    EXPECT_TRUE(IsUsableWindowRect({-100, -20, 700, 500}));
    EXPECT_FALSE(IsUsableWindowRect({10, 10, 10, 500}));
    EXPECT_FALSE(IsUsableWindowRect({10, 500, 800, 400}));
    EXPECT_FALSE(IsUsableWindowRect({0, 0, 40000, 600}));
}

TEST(WindowPlacement, ASavedWindowIsClampedToTheDesktop) {
    const vh::Rect desktop{0, 0, 1280, 1024};
    struct Case {
        vh::Rect saved;
        vh::Rect placed;
    };
    // A window keeps its size if it fits: 1200 to 2000 is 800 wide, so its left edge moves to 1280
    // - 800 = 480. In the last case the width of 1050 is kept from 0, while the height of 1060 is
    // cut to 1024.
    const Case cases[] = {
        {{100, 120, 900, 700}, {100, 120, 900, 700}},       // on the desktop
        {{1200, 900, 2000, 1500}, {480, 424, 1280, 1024}},  // partly on it
        {{3000, 100, 3800, 700}, {480, 100, 1280, 700}},    // right of it
        {{-900, -700, -100, -100}, {0, 0, 800, 600}},       // above and left
        {{3000, 0, 6000, 2000}, {0, 0, 1280, 1024}},        // larger than the desktop
        {{-50, 40, 1000, 1100}, {0, 0, 1050, 1024}},        // taller than it, off its left edge
    };
    for (const Case& c : cases) EXPECT_EQ(KeepOnDesktop(c.saved, desktop), c.placed) << c.saved.left;
}

}  // namespace
