/*
 * Decides from a soil's model and leading parameters whether it has strength, and picks its
 * default colour from that. A soil without strength gets the palette's special colour; the others
 * cycle through ten entries by soil number.
 */
#include "slope/files/soil_strength.h"

#include <algorithm>
#include <array>

namespace vh::slope {

namespace {

// Whether parameters 1..n are all 0.
bool FirstParametersZero(const SlopeSoilRecord& soil, int n) {
    // The comparison is exact, so a tiny non-zero value counts as strength; n must not exceed the
    // size of the parameter array.
    return std::all_of(soil.parameters.begin(), soil.parameters.begin() + n, [](float p) { return p == 0; });
}

}  // namespace

bool SoilHasNoStrength(const SlopeSoilRecord& soil) {
    switch (soil.model) {
        case StrengthModel::NoStrength:
            return true;
        case StrengthModel::Bedrock:
            return false;
        case StrengthModel::ShearNormalFunction:
            // Here strength comes from a function number, with 0 counting as no function; the
            // parameters are not looked at.
            return soil.secondFunction == 0;
        case StrengthModel::Undrained:
        case StrengthModel::OverburdenDependent:
            return FirstParametersZero(soil, 1);
        case StrengthModel::Bilinear:
            return FirstParametersZero(soil, 3);
        case StrengthModel::AnisotropicStrength:
            return FirstParametersZero(soil, 4);
        case StrengthModel::CombinedDepth:
        case StrengthModel::CombinedDatum:
            return FirstParametersZero(soil, 5);
        case StrengthModel::MohrCoulomb:
        case StrengthModel::DepthDependent:
        case StrengthModel::DatumDependent:
        case StrengthModel::AnisotropicFunction:
            return FirstParametersZero(soil, 2);
    }
    // A model value outside the cases counts as having strength.
    return false;
}

std::uint32_t DefaultSoilColour(const SlopeSoilRecord& soil, const SoilPalette& palette) {
    if (SoilHasNoStrength(soil)) return palette.noStrength;
    return PaletteSoilColour(soil.number, palette);
}

std::uint32_t PaletteSoilColour(int number, const SoilPalette& palette) {
    // Without this, number 0 would give remainder -1 and an index far outside the palette.
    if (number < 1) number = 1;
    // Soils 1 and 11 both take entry 0, soil 10 takes entry 9.
    return palette.entries[static_cast<std::size_t>((number - 1) % 10)];
}

}  // namespace vh::slope
