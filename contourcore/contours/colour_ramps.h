#pragma once
// The colour of a shading band: a ramp from the contour settings' start colour towards its end colour,
// taken at a position t from 0 to 1. Colours are 0x02BBGGRR (palette-relative RGB); every result keeps
// the 0x02 top byte. All arithmetic is single precision and channels are truncated, not rounded, so a
// colour may lose one unit on its way through the hue-lightness-saturation model.
#include <cstdint>

namespace vh::contourcore {

struct HlsColour {
    float hue;  // degrees, 0 <= hue < 360; 360 stands for no hue
    float lightness;
    float saturation;
};

// An unknown method is taken as Wide Rainbow, the method of a new drawing.
std::uint32_t ComputeRampColour(int method, std::uint32_t start, std::uint32_t end, float t);

std::uint32_t FadeColour(std::uint32_t start, std::uint32_t end, float t);
std::uint32_t WideRainbowColour(std::uint32_t start, std::uint32_t end, float t);
std::uint32_t NarrowRainbowColour(std::uint32_t start, std::uint32_t end, float t);
std::uint32_t FullRainbowColour(std::uint32_t start, float t);
std::uint32_t FullRainbowReverseColour(std::uint32_t start, float t);

HlsColour RgbToHls(float red, float green, float blue);
void HlsToRgb(HlsColour hls, float* red, float* green, float* blue);

// The colour's hue, lightness and saturation, from its channels as fractions of 255.
HlsColour ColourToHls(std::uint32_t colour);
// Each fraction x 255 truncated (kept within 0..255), with the 0x02 top byte.
std::uint32_t FractionsToColour(float red, float green, float blue);

}  // namespace vh::contourcore
