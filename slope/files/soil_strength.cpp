#include "slope/files/soil_strength.h"

#include <algorithm>
#include <array>

namespace vh::slope {

namespace {

constexpr std::array<std::uint32_t, 10> kSoilPalette = {0x0280FFFF, 0x0280FFBF, 0x0280FF80, 0x02BFFF80,
                                                        0x02FFFF80, 0x02FFBF80, 0x02FF80BF, 0x02BF80FF,
                                                        0x028080FF, 0x0280BFFF};

// Whether parameters 1..n are all 0.
bool FirstParametersZero(const SlopeSoilRecord& soil, int n) {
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
    return false;
}

std::uint32_t DefaultSoilColour(const SlopeSoilRecord& soil) {
    if (SoilHasNoStrength(soil)) return kNoStrengthColour;
    return PaletteSoilColour(soil.number);
}

std::uint32_t PaletteSoilColour(int number) {
    if (number < 1) number = 1;
    return kSoilPalette[static_cast<std::size_t>((number - 1) % 10)];
}

}  // namespace vh::slope
