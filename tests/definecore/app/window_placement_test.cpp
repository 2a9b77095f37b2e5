#include "definecore/app/window_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WindowPlacement, TextRoundTripsThroughTheSettingsFormat) {
    WindowPlacement p;
    p.flags = kRestoreToMaximized;
    p.showCommand = kShowMaximized;
    p.minPosition = {-1, -1};
    p.maxPosition = {-4, -4};
    p.normal = {100, 120, 900, 700};
    const std::string text = FormatWindowPlacement(p);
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
    EXPECT_TRUE(IsUsableWindowRect({0, 0, 800, 600}));
    EXPECT_TRUE(IsUsableWindowRect({-100, -20, 700, 500}));
    EXPECT_FALSE(IsUsableWindowRect({10, 10, 10, 500}));
    EXPECT_FALSE(IsUsableWindowRect({10, 500, 800, 400}));
    EXPECT_FALSE(IsUsableWindowRect({0, 0, 40000, 600}));
}

}  // namespace
