#pragma once
// The sixteen custom colours the colour dialog offers, kept with each drawing (palette-relative
// 0x02BBGGRR).
#include <cstdint>
#include <string>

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

// The custom colours as the settings store keeps them: "RRGGBB" per colour in hexadecimal, separated by
// commas.
std::string FormatCustomColoursText(const std::uint32_t (&colours)[kCustomColourCount]);
// Reads such a text into `colours`, entry i from its own place in the text (seven characters apart) and
// never past the text's end; stops at the first entry that is missing or not three hexadecimal pairs.
// Returns the number of leading entries read; the later colours are left as they were.
int ParseCustomColoursText(const std::string& text, std::uint32_t (&colours)[kCustomColourCount]);

}  // namespace vh::framework
