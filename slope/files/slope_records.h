#pragma once
// The records of the slope DEFINE problem: geometry points, soil lines, soils, strength functions, the
// pore-pressure lines, fully specified slip surfaces, loads, anchors and an imported mesh, with the single
// definitions of the slip-surface search and the tension crack. Record n of a table lives in slot n and
// holds n in its number; 0 marks a free slot.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "numerics/function_point.h"
#include "slope/files/slope_options.h"

namespace vh::slope {

// The most entries of a point list (soil line, piezometric line, slip surface, contour, pressure line,
// tension-crack line); a shorter list ends at its first 0.
constexpr int kPointListLength = 50;
using PointList = std::array<std::int32_t, kPointListLength>;

// How many leading entries of a list are point numbers (before the first 0).
int PointListCount(const PointList& list);

struct SlopePointRecord {
    std::int32_t number = 0;
    float x = 0;
    float y = 0;
    std::uint8_t headFlag = 0;
    std::uint8_t pressureFlag = 0;
    std::uint8_t ruFlag = 0;
    std::uint8_t loadFlag = 0;
    float head = 0;
    float pressure = 0;
    float ru = 0;
    float loadMagnitude = 0;
    float loadDeviation = 0;
    float loadDirection = 0;  // degrees, 0 to 360
    // Drawing state, never stored in a file.
    std::uint8_t loadSelected = 0;
    std::int32_t deviceX = 0;
    std::int32_t deviceY = 0;
    std::uint8_t inView = 0;
    std::uint8_t highlight = 0;

    friend bool operator==(const SlopePointRecord&, const SlopePointRecord&) = default;
};

// Line n is the upper boundary of soil n.
struct LineRecord {
    std::int32_t number = 0;
    PointList points{};
    std::uint8_t display = 1;
    std::uint8_t highlight = 0;

    friend bool operator==(const LineRecord&, const LineRecord&) = default;
};

// Strength parameters 1 to 7 by model are listed with StrengthModel's names in the soil dialog.
constexpr int kStrengthParameters = 7;
constexpr int kSoilNameMaxChars = 81;

struct SlopeSoilRecord {
    std::int32_t number = 0;
    StrengthModel model = StrengthModel::MohrCoulomb;
    std::uint8_t advanced = 0;
    float unitWeight = 0;
    float unitWeightDeviation = 0;
    std::array<float, kStrengthParameters> parameters{};
    float unitWeightAbove = 0;  // above the water table
    float phiB = 0;
    std::array<float, kStrengthParameters> parameterDeviations{};
    float unitWeightAboveDeviation = 0;
    float phiBDeviation = 0;
    float cPhiCorrelation = 0;
    float phiPhi2Correlation = 0;
    // Function numbers, 0 = none: the anisotropic (or C-anisotropic) function, and the shear/normal (or
    // Phi-anisotropic) function.
    std::uint8_t firstFunction = 0;
    std::uint8_t secondFunction = 0;
    std::string name;
    float ru = 0;
    std::int32_t ruIncluded = 0;
    std::int32_t piezometricLine = 0;
    float poreAirPressure = 0;
    std::int32_t formerNumber = 0;  // kept by the soil dialog, never stored in a file
    std::uint32_t colour = 0;       // 0x02BBGGRR

    friend bool operator==(const SlopeSoilRecord&, const SlopeSoilRecord&) = default;
};

constexpr int kFunctionNameMaxChars = 82;

// A shear/normal function (x normal stress, y shear strength) or an anisotropic function (x inclination in
// degrees, y modifier); the points' slopes are the fit's.
struct StrengthFunctionRecord {
    std::int32_t pointCount = 0;
    std::vector<vh::numerics::FunctionPoint> points;
    float fitWeight = 0;
    float exponent = 1.5f;
    std::uint8_t number = 0;
    std::string name;

    friend bool operator==(const StrengthFunctionRecord&, const StrengthFunctionRecord&) = default;
};

struct PiezometricLineRecord {
    std::int32_t number = 0;
    PointList points{};

    friend bool operator==(const PiezometricLineRecord&, const PiezometricLineRecord&) = default;
};

struct SpecifiedSlipSurface {
    std::int32_t number = 0;
    PointList points{};

    friend bool operator==(const SpecifiedSlipSurface&, const SpecifiedSlipSurface&) = default;
};

struct PressureContourRecord {
    std::int32_t number = 0;
    float pressure = 0;
    PointList points{};

    friend bool operator==(const PressureContourRecord&, const PressureContourRecord&) = default;
};

enum class PressureDirection : std::int32_t { Vertical = 0, Normal = 1 };

struct PressureLineRecord {
    std::int32_t number = 0;
    PointList points{};
    float pressure = 0;
    std::int32_t direction = 0;  // PressureDirection

    friend bool operator==(const PressureLineRecord&, const PressureLineRecord&) = default;
};

struct AnchorRecord {
    std::int32_t number = 0;
    std::int32_t outsidePoint = 0;
    std::int32_t insidePoint = 0;
    float magnitude = 0;
    std::int32_t variable = 1;  // apply the magnitude as 0 constant, 1 variable
    float bondedLength = 0;
    float bondEndX = 0;  // set by LocateAnchorPoint
    float bondEndY = 0;

    friend bool operator==(const AnchorRecord&, const AnchorRecord&) = default;
};

struct SlopeMeshNode {
    std::int32_t number = 0;
    float x = 0;
    float y = 0;
    std::array<std::int32_t, 3> display{};

    friend bool operator==(const SlopeMeshNode&, const SlopeMeshNode&) = default;
};

struct SlopeMeshElement {
    std::int32_t number = 0;
    std::array<std::int32_t, 8> nodes{};  // corner 4 = 0 for a triangle, 5-8 = 0 without mid-side nodes
    std::uint8_t integrationPoints = 0;

    friend bool operator==(const SlopeMeshElement&, const SlopeMeshElement&) = default;
};

enum class BlockCorner : std::int32_t { UpperLeft = 0, LowerLeft = 1, LowerRight = 2, Fourth = 3 };

struct SlipBlockDefinition {
    std::int32_t upperLeft = 0;
    std::int32_t lowerLeft = 0;
    std::int32_t lowerRight = 0;
    std::int32_t xIncrements = 0;
    std::int32_t yIncrements = 0;
    float startAngle = 0;
    float endAngle = 0;
    std::int32_t angleIncrements = 0;
    std::int32_t topCorner = 0;  // BlockCorner
    // Highlights of the increments dialog, never stored in a file.
    std::int32_t yEdgeShown = 0;
    std::int32_t xEdgeShown = 0;
    std::int32_t angleShown = 0;

    friend bool operator==(const SlipBlockDefinition&, const SlipBlockDefinition&) = default;
};

// The grid of slip-circle centres uses three corners and the increments of a block's layout.
struct SlipGridDefinition {
    SlipBlockDefinition corners;
    std::int32_t useActiveAngle = 0;
    float activeAngle = 0;
    std::int32_t usePassiveAngle = 0;
    float passiveAngle = 0;

    friend bool operator==(const SlipGridDefinition&, const SlipGridDefinition&) = default;
};

struct SlipRadiusDefinition {
    std::int32_t upperLeft = 0;
    std::int32_t upperRight = 0;
    std::int32_t lowerLeft = 0;
    std::int32_t lowerRight = 0;
    std::int32_t increments = 0;
    std::int32_t topLeft = 0;
    std::int32_t topRight = 0;

    friend bool operator==(const SlipRadiusDefinition&, const SlipRadiusDefinition&) = default;
};

struct SlipSurfaceLimits {
    std::int32_t specified = 0;  // 0: within line 1's extents
    float leftX = 0;
    float rightX = 0;

    friend bool operator==(const SlipSurfaceLimits&, const SlipSurfaceLimits&) = default;
};

struct TensionCrackDefinition {
    TensionCrackOption option = TensionCrackOption::None;
    float waterUnitWeight = 0;
    float waterPercentage = 0;  // 0 to 1
    float angle = 0;            // degrees
    PointList points{};
    std::uint8_t editing = 0;
    std::uint8_t drawn = 0;

    friend bool operator==(const TensionCrackDefinition&, const TensionCrackDefinition&) = default;
};

}  // namespace vh::slope
