#include "framework/sketchtext/text_measure.h"

#include <gtest/gtest.h>

#include "platform/gdi/recording_dc.h"

using namespace vh::framework;
using vh::framework::MeasureTextBlock;

namespace {

// The recording context's fixed metrics at a character height of 35: cells 42 high, ordinary characters
// 21 wide, narrow ones ("il.,:;'|!I ()[]") 10, wide ones ("MWmw@%") 31; a 'j' reaches 5 back over its
// start and an italic character 5 past its advance.
vh::LogFont Arial(int orientation = 0, bool italic = false) {
    vh::LogFont font;
    font.faceName = "Arial";
    font.height = -35;
    font.escapement = font.orientation = orientation;
    font.italic = italic ? 1 : 0;
    return font;
}

struct Measured {
    vh::Size size;
    int reach = 0;
};

Measured Measure(const vh::LogFont& font, const char* text, int angle) {
    vh::RecordingDc dc;
    dc.SelectFont(font);
    Measured m;
    m.reach = MeasureTextBlock(&dc, text, &m.size, angle);
    return m;
}

TEST(MeasureTextBlock, ScalableBlocksAreExact) {
    struct Case {
        const char* name;
        vh::LogFont font;
        const char* text;
        int angle;
        vh::Size size;
        int reach;
    } cases[] = {
        {"one line", Arial(), "Hello", 0, {83, 42}, 0},
        {"a trailing break adds no line", Arial(), "Hello\r\n", 0, {83, 42}, 0},
        {"an empty text is one line high", Arial(), "", 0, {0, 42}, 0},
        {"the widest line, every line high", Arial(), "ab\r\n\r\nwide", 0, {83, 126}, 0},
        {"LF CR and lone breaks count once", Arial(), "ab\n\rcd\rwide\nx", 0, {83, 168}, 0},
        {"a first character reaching back", Arial(), "jab", 0, {68, 42}, 5},
        {"an italic last character reaching on", Arial(0, true), "ab", 0, {47, 42}, 0},
        // Lines start at one anchor: the block runs from the farthest reach back to the farthest ink.
        {"reach back of one line, length of another", Arial(), "jab\r\nwide wide", 0, {5 + 176, 84}, 5},
        {"vertical: lines side by side", Arial(-900), "ab\r\ncd\r\nef", -900, {126, 42}, 0},
        {"vertical with a reach back", Arial(-900), "jab", -900, {42, 68}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Measured m = Measure(c.font, c.text, c.angle);
        EXPECT_EQ(m.size, c.size);
        EXPECT_EQ(m.reach, c.reach);
    }
}

TEST(MeasureTextBlock, FontsWithoutCharacterWidthsAreNotTurned) {
    // The stock system font: cells 16 high, characters 8 wide, no widths per character.
    const vh::LogFont system = vh::SystemFont();
    EXPECT_EQ(Measure(system, "ab\r\ncde", 0).size, (vh::Size{24, 32}));
    // Turned: the lines' lengths add up and the block is one cell high.
    vh::LogFont turned = system;
    turned.escapement = turned.orientation = -900;
    EXPECT_EQ(Measure(turned, "ab\r\ncde\r\n\r\n", -900).size, (vh::Size{56, 16}));
    EXPECT_EQ(Measure(turned, "ab\r\n\r\ncd", -900).size, (vh::Size{48, 16}));
}

TEST(MeasureTextBlock, WithoutAContextNothingIsMeasured) {
    vh::Size size{7, 7};
    EXPECT_EQ(MeasureTextBlock(nullptr, "text", &size, 0), 0);
    EXPECT_EQ(size, (vh::Size{}));
}

}  // namespace
