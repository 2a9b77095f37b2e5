#pragma once
// Whether a soil carries shear strength, and the colour a soil gets when none is stored. The DEFINE and
// the CONTOUR program each have their own ten soil colours and their own colour of a soil without strength.
#include <array>
#include <cstdint>

#include "slope/files/slope_records.h"

namespace vh::slope {

// True when the soil has no shear strength: No strength, a Shear/Normal Fn. soil without its function,
// or a model whose strength-carrying parameters are all 0. Bedrock and unknown models have strength.
bool SoilHasNoStrength(const SlopeSoilRecord& soil);

// Palette-relative colours, 0x02BBGGRR.
struct SoilPalette {
    std::array<std::uint32_t, 10> entries;
    std::uint32_t noStrength;
};

constexpr SoilPalette kDefineSoilPalette = {{0x0280FFFF, 0x0280FFBF, 0x0280FF80, 0x02BFFF80, 0x02FFFF80,
                                             0x02FFBF80, 0x02FF80BF, 0x02BF80FF, 0x028080FF, 0x0280BFFF},
                                            0x02FFFF00};
constexpr SoilPalette kContourSoilPalette = {{0x0280FFFF, 0x0280FFC0, 0x0280FF80, 0x0280C080, 0x0240C0C0,
                                              0x0280C0C0, 0x0280C0FF, 0x02C0C0FF, 0x02C080FF, 0x028080FF},
                                             0x02FFFF80};

constexpr std::uint32_t kNoStrengthColour = kDefineSoilPalette.noStrength;

// The no-strength colour, or entry (number - 1) mod 10 of the palette.
std::uint32_t DefaultSoilColour(const SlopeSoilRecord& soil, const SoilPalette& palette = kDefineSoilPalette);
// Entry (number - 1) mod 10 of the palette.
std::uint32_t PaletteSoilColour(int number, const SoilPalette& palette = kDefineSoilPalette);

// Bedrock is a soil of negative unit weight (the Bedrock model is stored with -1): the solver stops the
// slip surface on it and the display lifts the slices onto it by the same test.
constexpr bool IsBedrockSoil(const SlopeSoilRecord& soil) {
    return soil.unitWeight < 0;
}

}  // namespace vh::slope
