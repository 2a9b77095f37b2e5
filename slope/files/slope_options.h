#pragma once
// The analysis options of a slope problem. Each is kept as the control id of its radio button or list
// entry, and the data file stores the id less the option's base.
#include <cstdint>

namespace vh::slope {

enum class AnalysisMethod : std::int32_t {
    Bishop = 1461,
    Spencer = 1462,
    MorgensternPrice = 1463,
    GeneralLimitEquilibrium = 1464,
    CorpsOfEngineers1 = 1465,
    CorpsOfEngineers2 = 1466,
    LoweKarafiath = 1467,
    FiniteElementStress = 1468,
};
constexpr std::int32_t kAnalysisMethodBase = 1460;

enum class PorePressureOption : std::int32_t {
    None = 1290,
    RuCoefficients = 1291,
    PiezometricLines = 1292,
    Contours = 1293,
    GridOfHeads = 1294,
    GridOfPressures = 1295,
    GridOfRu = 1296,
    // Offered only while a mesh is present.
    SeepageHeads = 1297,
    StressPressures = 1298,
};
constexpr std::int32_t kPorePressureOptionBase = 1290;

enum class SlipSurfaceOption : std::int32_t {
    GridAndRadius = 1301,
    FullySpecified = 1302,
    BlockSpecified = 1303,
};
constexpr std::int32_t kSlipSurfaceOptionBase = 1300;

enum class TensionCrackOption : std::int32_t {
    None = 1305,
    Angle = 1306,
    Line = 1307,
};
constexpr std::int32_t kTensionCrackOptionBase = 1305;

enum class SideFunctionOption : std::int32_t {
    Constant = 1371,
    HalfSine = 1372,
    ClippedSine = 1373,
    Trapezoidal = 1374,
    FullySpecified = 1375,
    CorpsOfEngineers1 = 1376,
    CorpsOfEngineers2 = 1377,
    LoweKarafiath = 1378,
    FiniteElementBased = 1379,
};
constexpr std::int32_t kSideFunctionOptionBase = 1370;

// The side functions drawn through the user's nine points: only they carry the points in the file.
constexpr bool SideFunctionHasPoints(SideFunctionOption option) {
    return option == SideFunctionOption::ClippedSine || option == SideFunctionOption::Trapezoidal ||
           option == SideFunctionOption::FullySpecified || option == SideFunctionOption::FiniteElementBased;
}

enum class StrengthModel : std::int32_t {
    MohrCoulomb = 1,
    Undrained = 2,
    NoStrength = 3,
    Bedrock = 4,
    Bilinear = 5,
    DepthDependent = 6,
    DatumDependent = 7,
    AnisotropicStrength = 8,
    ShearNormalFunction = 9,
    AnisotropicFunction = 10,
    CombinedDepth = 11,
    CombinedDatum = 12,
    OverburdenDependent = 13,
};

// An option's id from the value a file stores, and back.
template <class Option>
constexpr Option OptionFromFile(std::int32_t value, std::int32_t base) {
    return static_cast<Option>(value + base);
}
template <class Option>
constexpr std::int32_t OptionToFile(Option option, std::int32_t base) {
    return static_cast<std::int32_t>(option) - base;
}

}  // namespace vh::slope
