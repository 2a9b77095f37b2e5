#include "contourcore/contours/colour_ramps.h"

#include <gtest/gtest.h>

#include "contourcore/contours/contour_settings.h"

using namespace vh::contourcore;

namespace {

constexpr std::uint32_t kStart = 0x02FFC080;  // red 128, green 192, blue 255
constexpr std::uint32_t kEnd = 0x028080FF;    // red 255, green 128, blue 128

TEST(ColourRamps, DefaultColoursConvertAsWorkedOut) {
    const HlsColour start = ColourToHls(kStart);
    EXPECT_NEAR(start.hue, 209.76, 0.01);
    EXPECT_NEAR(start.lightness, 0.75098, 1e-5);
    EXPECT_FLOAT_EQ(start.saturation, 1.0f);
    const HlsColour end = ColourToHls(kEnd);
    EXPECT_EQ(end.hue, 0.0f);
    EXPECT_NEAR(end.lightness, 0.75098, 1e-5);
    EXPECT_FLOAT_EQ(end.saturation, 1.0f);
}

TEST(ColourRamps, EveryMethodAtTheStartTheMiddleAndTheEnd) {
    // Channels are truncated after the round trip through HLS: 128 comes back as 127. Between the ends the
    // rainbows are checked by their hue: Wide falls from 209.76 through green to 0, Narrow rises through
    // magenta, the Full Rainbows turn the start's hue half way round either way.
    const struct {
        const char* name;
        int method;
        std::uint32_t atStart;
        float middleHue, endHue;
    } cases[] = {
        {"Wide Rainbow", kWideRainbow, 0x02FFC07F, 104.88f, 0},
        {"Narrow Rainbow", kNarrowRainbow, 0x02FFC07F, 284.88f, 0},
        {"Full Rainbow", kFullRainbow, 0x02FFC07F, 29.76f, 209.76f},
        {"Full Rainbow (Reverse)", kFullRainbowReverse, 0x02FFC07F, 29.76f, 209.76f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeRampColour(c.method, kStart, kEnd, 0.0f), c.atStart);
        // Channels hold a hue to about a degree.
        const std::uint32_t middle = ComputeRampColour(c.method, kStart, kEnd, 0.5f);
        EXPECT_EQ(middle >> 24, 0x02u);
        EXPECT_NEAR(ColourToHls(middle).hue, c.middleHue, 1.0);
        EXPECT_NEAR(ColourToHls(ComputeRampColour(c.method, kStart, kEnd, 1.0f)).hue, c.endHue, 1.0);
    }
    EXPECT_EQ(WideRainbowColour(kStart, kEnd, 1.0f), 0x027F7FFFu);
    EXPECT_EQ(NarrowRainbowColour(kStart, kEnd, 1.0f), 0x027F7FFFu);
    EXPECT_EQ(ComputeRampColour(kFade, kStart, kEnd, 0.0f), kStart);
    // 128 + trunc(63.5), 192 + trunc(-32), 255 + trunc(-63.5)
    EXPECT_EQ(ComputeRampColour(kFade, kStart, kEnd, 0.5f), 0x02C0A0BFu);
    EXPECT_EQ(ComputeRampColour(kFade, kStart, kEnd, 1.0f), kEnd);
}

TEST(ColourRamps, OppositeHuesGoUpTheWideWayAndDownTheNarrowWay) {
    constexpr std::uint32_t kRed = 0x020000FF, kCyan = 0x02FFFF00;
    EXPECT_EQ(WideRainbowColour(kRed, kCyan, 0.5f), 0x0200FF7Fu);    // hue 90
    EXPECT_EQ(NarrowRainbowColour(kRed, kCyan, 0.5f), 0x02FF007Fu);  // hue 270
}

TEST(ColourRamps, GreyEnds) {
    constexpr std::uint32_t kGrey = 0x02808080, kRed = 0x020000FF;
    // A grey start takes the end's hue; saturation and lightness still run from start to end.
    const HlsColour mid = ColourToHls(WideRainbowColour(kGrey, kRed, 0.5f));
    EXPECT_NEAR(mid.hue, 0.0f, 0.5f);
    EXPECT_NEAR(mid.saturation, 0.5f, 0.01f);
    // A grey start with Full Rainbow stays that grey; two greys give the grey between them.
    for (float t : {0.0f, 0.3f, 1.0f}) EXPECT_EQ(FullRainbowColour(kGrey, t), kGrey) << t;
    EXPECT_EQ(NarrowRainbowColour(0x02000000, 0x02FFFFFF, 0.5f), 0x027F7F7Fu);
    // Equal ends: Fade keeps the colour, the rainbows give it after one round trip.
    for (float t : {0.0f, 0.5f, 1.0f}) {
        EXPECT_EQ(FadeColour(kStart, kStart, t), kStart);
        EXPECT_EQ(NarrowRainbowColour(kStart, kStart, t), 0x02FFC07Fu);
    }
}

TEST(ColourRamps, UnknownMethodIsTakenAsWideRainbow) {
    for (int method : {-1, 5, 1000}) {
        EXPECT_EQ(ComputeRampColour(method, kStart, kEnd, 0.3f), WideRainbowColour(kStart, kEnd, 0.3f))
            << method;
    }
}

}  // namespace
