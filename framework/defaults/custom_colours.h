#pragma once
// The sixteen custom colours the colour dialog offers, kept with each drawing (palette-relative
// 0x02BBGGRR).
#include <cstdint>

namespace vh::framework {

constexpr int kCustomColourCount = 16;
constexpr std::uint32_t kDefaultCustomColour = 0x023F3F3F;

extern std::uint32_t g_customColours[kCustomColourCount];

// Every custom colour dark grey.
void ResetCustomColours();

// Palette-relative colour of red, green and blue (each taken modulo 256).
std::uint32_t PaletteColour(int red, int green, int blue);
int RedOf(std::uint32_t colour);
int GreenOf(std::uint32_t colour);
int BlueOf(std::uint32_t colour);

}  // namespace vh::framework
