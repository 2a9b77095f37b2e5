#pragma once
// Whether a soil carries shear strength, and the colour a soil gets when none is stored: the DEFINE
// program's painter and the CONTOUR program colour soils alike.
#include <cstdint>

#include "slope/files/slope_records.h"

namespace vh::slope {

// True when the soil has no shear strength: No strength, a Shear/Normal Fn. soil without its function,
// or a model whose strength-carrying parameters are all 0. Bedrock and unknown models have strength.
bool SoilHasNoStrength(const SlopeSoilRecord& soil);

constexpr std::uint32_t kNoStrengthColour = 0x02FFFF00;

// The no-strength colour, or entry (number - 1) mod 10 of the soil palette.
std::uint32_t DefaultSoilColour(const SlopeSoilRecord& soil);
// Entry (number - 1) mod 10 of the soil palette.
std::uint32_t PaletteSoilColour(int number);

// Bedrock is a soil of negative unit weight (the Bedrock model is stored with -1): the solver stops the
// slip surface on it and the display lifts the slices onto it by the same test.
constexpr bool IsBedrockSoil(const SlopeSoilRecord& soil) {
    return soil.unitWeight < 0;
}

}  // namespace vh::slope
