/*
 * Turns a position t along a shading ramp into a packed colour, choosing one of five methods. A
 * fade blends the three channel bytes directly; the rainbows unpack the start colour (and the end
 * colour, where it is used) to hue, lightness and saturation, move the hue round its circle, and
 * convert back through fractions to bytes. The functions share no state, so calls may come in any
 * order. The input's top byte is masked off, and the result gets the palette-relative one.
 */
#include "contourcore/contours/colour_ramps.h"

#include <algorithm>
#include <cmath>

#include "contourcore/contours/contour_settings.h"

namespace vh::contourcore {

namespace {

constexpr std::uint32_t kPaletteRelative = 0x02000000;
constexpr float kPerChannelUnit = 0.003921569f;  // 1 / 255
constexpr float kPerDegree = 0.016666668f;       // 1 / 60

int Channel(std::uint32_t colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

// Reads one channel off a trapezoid round the hue circle: rising over 0 to 60, m2 up to 180,
// falling until 240, then m1. One fold is enough because callers pass a hue in 0..360 shifted by
// at most 120.
float HueToChannel(float m1, float m2, float x) {
    if (x > 360.0f)
        x -= 360.0f;
    else if (x < 0.0f)
        x += 360.0f;
    if (x < 60.0f) return m1 + (m2 - m1) * x * kPerDegree;
    if (x < 180.0f) return m2;
    if (x < 240.0f) return m1 + (m2 - m1) * (240.0f - x) * kPerDegree;
    return m1;
}

struct HueDistances {
    float down, up;
};

HueDistances GetHueDistances(float h1, float h2) {
    HueDistances d{};
    if (h2 >= h1) {
        d.up = h2 - h1;
        d.down = 360.0f - d.up;
    } else {
        d.down = h1 - h2;
        d.up = 360.0f - d.down;
    }
    return d;
}

// When h2 lies above h1 the path falls through 0 and wraps: from 30 to 330 at t = 0.75 it is 30 -
// 60 * 0.75 = -15, returned as 345.
float InterpolateHueDown(float h1, float h2, float t) {
    if (h1 >= h2) return h1 + (h2 - h1) * t;
    float h = h1 - (h1 + 360.0f - h2) * t;
    return h < 0.0f ? h + 360.0f : h;
}

float InterpolateHueUp(float h1, float h2, float t) {
    if (h2 >= h1) return h1 + (h2 - h1) * t;
    float h = h1 + (h2 + 360.0f - h1) * t;
    return h > 360.0f ? h - 360.0f : h;
}

// From 0 to 240 the way up is 240 and the way down 120, so the long way climbs through 120 and the
// short one falls through 300. A tie at 180 goes up here and down in the short version. Equal hues
// stay put instead of making a full turn.
float InterpolateHueLong(float h1, float h2, float t) {
    const HueDistances d = GetHueDistances(h1, h2);
    return d.down > d.up ? InterpolateHueDown(h1, h2, t) : InterpolateHueUp(h1, h2, t);
}

float InterpolateHueShort(float h1, float h2, float t) {
    const HueDistances d = GetHueDistances(h1, h2);
    return d.down > d.up ? InterpolateHueUp(h1, h2, t) : InterpolateHueDown(h1, h2, t);
}

std::uint32_t HlsToColour(HlsColour hls) {
    float r = 0, g = 0, b = 0;
    HlsToRgb(hls, &r, &g, &b);
    return FractionsToColour(r, g, b);
}

std::uint32_t RainbowColour(std::uint32_t start, std::uint32_t end, float t, bool longWay) {
    const HlsColour a = ColourToHls(start);
    const HlsColour b = ColourToHls(end);
    HlsColour c{};
    c.lightness = a.lightness + (b.lightness - a.lightness) * t;
    c.saturation = a.saturation + (b.saturation - a.saturation) * t;
    // Tested first because two greys, or a grey end reached exactly, leave no hue to blend;
    // HlsToRgb then uses the lightness alone.
    if (c.saturation == 0.0f)
        c.hue = 360.0f;
    else if (!(a.saturation > 0.0f))
        c.hue = b.hue;  // a grey start takes the end's hue
    else if (b.saturation > 0.0f)
        c.hue = longWay ? InterpolateHueLong(a.hue, b.hue, t) : InterpolateHueShort(a.hue, b.hue, t);
    else
        c.hue = a.hue;  // a grey end keeps the start's hue
    return HlsToColour(c);
}

std::uint32_t TurnedHueColour(std::uint32_t start, float degrees) {
    HlsColour c = ColourToHls(start);
    // A grey start has no hue to turn, so it gives the same grey at every t.
    if (c.saturation == 0.0f) {
        c.hue = 360.0f;
    } else {
        c.hue += degrees;
        if (c.hue < 0.0f) c.hue += 360.0f;
        if (c.hue > 360.0f) c.hue -= 360.0f;
    }
    return HlsToColour(c);
}

}  // namespace

HlsColour RgbToHls(float r, float g, float b) {
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    HlsColour c{0.0f, (max + min) * 0.5f, 0.0f};
    // Greys leave here with hue 0 and saturation 0, so callers must test the saturation, not the
    // hue. Leaving early also keeps the divisions below from having a zero divisor.
    if (max == min) return c;
    const float d = max - min;
    c.saturation = c.lightness > 0.5f ? d / (2.0f - max - min) : d / (max + min);
    float sector = 0;
    if (r == max)
        sector = (g - b) / d;
    else if (g != max)
        sector = (r - g) / d + 4.0f;
    else
        sector = (b - r) / d + 2.0f;
    c.hue = sector * 60.0f;
    // Red largest with blue above green gives a negative sector: (1, 0, 0.5) gives -0.5, so -30
    // degrees becomes 330.
    if (c.hue < 0.0f) c.hue += 360.0f;
    return c;
}

void HlsToRgb(HlsColour c, float* r, float* g, float* b) {
    if (c.saturation == 0.0f) {
        *r = *g = *b = c.lightness;
        return;
    }
    const float m2 = c.lightness > 0.5f ? c.lightness + c.saturation - c.lightness * c.saturation
                                        : c.lightness * (1.0f + c.saturation);
    // m1 and m2 are the smallest and largest channel and average to the lightness. Lightness 0.5
    // with saturation 1 gives 0 and 1; hue 60 then yields (1, 1, 0).
    const float m1 = 2.0f * c.lightness - m2;
    *r = HueToChannel(m1, m2, c.hue + 120.0f);
    *g = HueToChannel(m1, m2, c.hue);
    *b = HueToChannel(m1, m2, c.hue - 120.0f);
}

HlsColour ColourToHls(std::uint32_t colour) {
    return RgbToHls(static_cast<float>(Channel(colour, 0)) * kPerChannelUnit,
                    static_cast<float>(Channel(colour, 8)) * kPerChannelUnit,
                    static_cast<float>(Channel(colour, 16)) * kPerChannelUnit);
}

std::uint32_t FractionsToColour(float red, float green, float blue) {
    auto unit = [](float f) {
        const float v = f * 255.0f;
        // Truncation toward zero; a fraction a rounding step outside 0..1 stays in its channel.
        return static_cast<std::uint32_t>(v >= 255.0f ? 255 : (v > 0.0f ? static_cast<int>(v) : 0));
    };
    return kPaletteRelative | unit(red) | unit(green) << 8 | unit(blue) << 16;
}

std::uint32_t FadeColour(std::uint32_t start, std::uint32_t end, float t) {
    std::uint32_t colour = kPaletteRelative;
    for (int shift : {0, 8, 16}) {
        const int a = Channel(start, shift);
        // The change is truncated, not the sum, so a channel lags towards its start in both
        // directions: halfway, 0 to 255 gives 127 and 255 to 0 gives 128.
        const int c = a + static_cast<int>(std::trunc(t * static_cast<float>(Channel(end, shift) - a)));
        colour |= static_cast<std::uint32_t>(std::clamp(c, 0, 255)) << shift;
    }
    return colour;
}

std::uint32_t WideRainbowColour(std::uint32_t start, std::uint32_t end, float t) {
    return RainbowColour(start, end, t, true);
}

std::uint32_t NarrowRainbowColour(std::uint32_t start, std::uint32_t end, float t) {
    return RainbowColour(start, end, t, false);
}

// The hue falls one full turn, so red reaches blue at t = 1/3; the reverse ramp reaches green
// there.
std::uint32_t FullRainbowColour(std::uint32_t start, float t) {
    return TurnedHueColour(start, -360.0f * t);
}

std::uint32_t FullRainbowReverseColour(std::uint32_t start, float t) {
    return TurnedHueColour(start, 360.0f * t);
}

std::uint32_t ComputeRampColour(int method, std::uint32_t start, std::uint32_t end, float t) {
    switch (method) {
        case kNarrowRainbow:
            return NarrowRainbowColour(start, end, t);
        case kFade:
            return FadeColour(start, end, t);
        case kFullRainbow:
            return FullRainbowColour(start, t);
        case kFullRainbowReverse:
            return FullRainbowReverseColour(start, t);
        default:
            return WideRainbowColour(start, end, t);
    }
}

}  // namespace vh::contourcore
