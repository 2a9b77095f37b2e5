/*
 * Tests how a text label's font height, bounding box and hit area follow from its anchor, size and
 * orientation. The functions under test take the label type and the measuring callable from the
 * caller, so a plain struct and a fixed extent stand in for real fonts. Measuring happens after
 * the zoomed height is written into the label's font, and the resulting box serves page, world,
 * device and picking results alike.
 */
#include "framework/page/text_label_bounds.h"

#include <gtest/gtest.h>

#include "fake_view.h"

using namespace vh::framework;

namespace {

struct TestLabel {
    std::int32_t number = 0;
    float x = 0;
    float y = 0;
    float size = -10;
    vh::LogFont font;
};

// Every text measures 100 x 35 logical units with the given overhang; the height it was measured at is
// kept so the test sees what the zoom made of the size.
struct FixedMeasure {
    int overhang = 0;
    int* heightSeen = nullptr;
    int operator()(TestLabel& label, vh::Size* extent) const {
        if (heightSeen) *heightSeen = label.font.height;
        *extent = vh::Size{100, 35};
        return overhang;
    }
};

// Escapement and orientation are set together, in tenths of a degree, so -900 is a quarter turn.
TestLabel Label(int number, float x, float y, int orientation = 0) {
    TestLabel l;
    l.number = number;
    l.x = x;
    l.y = y;
    l.font.escapement = l.font.orientation = orientation;
    return l;
}

// One unit of size is about 3.5 logical units at zoom 1, so 12 gives 42. Truncation goes towards
// zero for both signs: -1 at zoom 0.5 is about -1.76 and becomes -1. The sign of the size is kept.
TEST(TextLabelFont, HeightTruncatesForTheZoom) {
    ResetPageState();
    struct Case {
        float zoom, size;
        int height;
    } cases[] = {{1, -10, -35}, {2, -10, -70}, {1, 12, 42}, {0.5f, -1, -1}, {1, 0, 0}};
    for (const auto& c : cases) {
        g_zoom = c.zoom;
        EXPECT_EQ(TextLabelFontHeight(c.size), c.height) << c.zoom << " " << c.size;
    }
}

// The box keeps its 100 x 35 extent when the text is turned; only the side changes. From the
// anchor at x 191 it reaches to 291 for flat text and back to 91 for turned text. In world units
// 100 / 50 is 2 m and 35 / 50 is 0.7 m.
TEST(TextLabelRect, ExtendsRightOrLeftOfTheAnchor) {
    FakeView view(400, 300);
    StartPage();  // world (0, 0) is view point (191, -1841); 50 units a metre
    TestLabel flat = Label(1, 0, 0);
    TestLabel vertical = Label(2, 0, 0, -900);
    int height = 0;
    vh::Rect page;
    GetTextLabelRect(flat, kLabelPageRect, nullptr, &page, FixedMeasure{0, &height});
    EXPECT_EQ(page, (vh::Rect{191, -1806, 291, -1841}));
    EXPECT_EQ(height, -35);
    EXPECT_EQ(flat.font.height, -35);  // written into the label's own font
    GetTextLabelRect(vertical, kLabelPageRect, nullptr, &page, FixedMeasure{});
    EXPECT_EQ(page, (vh::Rect{91, -1806, 191, -1841}));

    float world[4];
    GetTextLabelRect(flat, kLabelWorldRect, world, nullptr, FixedMeasure{});
    EXPECT_FLOAT_EQ(world[0], 0);
    EXPECT_FLOAT_EQ(world[1], 0);
    EXPECT_NEAR(world[2], 2.0, 0.011);  // 100 units right
    EXPECT_NEAR(world[3], 0.7, 0.011);  // 35 units up
    GetTextLabelRect(vertical, kLabelWorldRect, world, nullptr, FixedMeasure{});
    EXPECT_NEAR(world[0], -2.0, 0.011);
    EXPECT_FLOAT_EQ(world[2], 0);

    // device pixels of the view, grown by one for repainting
    EXPECT_EQ(GetTextLabelDeviceRect(flat, FixedMeasure{}), (vh::Rect{71, 214, 111, 229}));
}

TEST(TextLabelRect, ATextTooSmallForTheZoomIsNotMeasured) {
    FakeView view(400, 300);
    StartPage();
    g_zoom = 0.05f;
    TestLabel tiny = Label(1, 0, 0);
    tiny.size = -5;  // 0.88 truncates to 0
    bool measured = false;
    vh::Rect page;
    GetTextLabelRect(tiny, kLabelPageRect, nullptr, &page, [&](TestLabel&, vh::Size* e) {
        measured = true;
        *e = vh::Size{100, 35};
        return 0;
    });
    EXPECT_FALSE(measured);
    EXPECT_EQ(page.Width(), 0);
}

// The result is an index into the vector, not the label's number, and a label numbered 0 is
// skipped as unused. At 2.0 x 0.7 m, slot 1 covers x from 0 to 2 and slot 2 from 1 to 3; where
// they overlap the earlier one wins. An overhang of 10 units shifts a box 0.2 m left, so slot 2
// then ends at 2.8 and misses 2.95.
TEST(TextLabelPick, FirstLabelWhoseBoxHoldsThePoint) {
    FakeView view(400, 300);
    StartPage();
    std::vector<TestLabel> labels = {Label(0, 0, 0), Label(2, 0, 0), Label(3, 1, 0), Label(4, 10, 10, -900)};
    struct Case {
        const char* name;
        double x, y;
        int overhang;
        int slot;
    } cases[] = {
        {"inside the first used label", 0.5, 0.3, 0, 1},
        {"on the anchor edge", 0, 0, 0, 1},
        {"only the second reaches", 2.5, 0.3, 0, 2},
        {"an overhang moves the box left, off its right end", 2.95, 0.3, 10, -1},
        {"and onto the first characters reaching back", -0.1, 0.3, 10, 1},
        {"rotated labels extend to the left", 8.5, 10.3, 0, 3},
        {"beside everything", 5, 5, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindTextLabelAt(labels, c.x, c.y, FixedMeasure{c.overhang}), c.slot);
    }
    std::vector<TestLabel> none;
    EXPECT_EQ(FindTextLabelAt(none, 0, 0, FixedMeasure{}), -1);
}

}  // namespace
