// The slope problem's reset and the helpers the DEFINE and CONTOUR programs share: which soils have no
// strength, where an anchor's bond ends and where the slip-surface limits stand on the ground.
#include "slope/files/slope_problem.h"

#include <gtest/gtest.h>

#include "framework/page/engineering_units.h"
#include "slope/files/slope_geometry.h"
#include "slope/files/soil_strength.h"
#include "tests/slope/files/new_problem.h"

namespace vh::slope {
namespace {

using namespace vh::framework;

// The fields set beforehand show what a reset overwrites and what it leaves: topCorner,
// angleIncrements and topLeft come back as set, while slices, method and the upperLeft fields
// return to their defaults.
TEST(NewSlopeProblemTest, ResetsTablesAndSettingsButKeepsTheDialogsCornerChoices) {
    SlopeProblem problem;
    problem.points.Append({});
    problem.settings.slices = 12;
    problem.settings.method = AnalysisMethod::Spencer;
    problem.leftBlock.topCorner = 2;
    problem.leftBlock.angleIncrements = 4;
    problem.leftBlock.upperLeft = 9;
    problem.grid.corners.topCorner = 1;
    problem.radius.topLeft = 7;
    problem.radius.upperLeft = 7;
    problem.modified = true;
    problem.meshPresent = true;
    problem.dataFilePath = "/tmp/x.brv";

    ASSERT_EQ(NewSlopeProblem(problem, kUnitsFeet), 1);

    EXPECT_EQ(problem.points.Count(), 0);
    EXPECT_EQ(problem.settings.slices, 30);
    EXPECT_FLOAT_EQ(problem.settings.tolerance, 0.01f);
    EXPECT_EQ(problem.settings.monteCarloTrials, 1000);
    EXPECT_EQ(problem.settings.method, AnalysisMethod::Bishop);
    EXPECT_EQ(problem.settings.poreOption, PorePressureOption::PiezometricLines);
    EXPECT_EQ(problem.settings.slipOption, SlipSurfaceOption::GridAndRadius);
    EXPECT_EQ(problem.settings.sideFunction, SideFunctionOption::Constant);
    EXPECT_FLOAT_EQ(problem.settings.waterUnitWeight, 62.4f);
    EXPECT_EQ(problem.tensionCrack.option, TensionCrackOption::None);
    EXPECT_FLOAT_EQ(problem.tensionCrack.waterUnitWeight, 62.4f);
    EXPECT_EQ(problem.leftBlock.upperLeft, 0);
    // The left block starts at 135 degrees and the right one at 45, mirror images about the
    // vertical, since 180 - 135 = 45.
    EXPECT_FLOAT_EQ(problem.leftBlock.startAngle, 135.0f);
    EXPECT_FLOAT_EQ(problem.leftBlock.endAngle, 135.0f);
    EXPECT_FLOAT_EQ(problem.rightBlock.startAngle, 45.0f);
    EXPECT_EQ(problem.leftBlock.topCorner, 2);
    EXPECT_EQ(problem.leftBlock.angleIncrements, 4);
    EXPECT_EQ(problem.grid.corners.topCorner, 1);
    EXPECT_EQ(problem.radius.upperLeft, 0);
    EXPECT_EQ(problem.radius.topLeft, 7);
    EXPECT_FALSE(problem.modified);
    EXPECT_FALSE(problem.meshPresent);
    EXPECT_TRUE(problem.dataFilePath.empty());
}

// previous is the weight held before the reset and expected the one after it. They are equal only
// in the case whose unit code has no value of its own.
struct WaterCase {
    int units;
    float previous;
    float expected;
};

class WaterUnitWeightTest : public ::testing::TestWithParam<WaterCase> {};

// Centimetres had no value of their own: a reset kept whatever the last problem had, 0 at start-up, and
// the solver then computed no water pressure at all.
TEST_P(WaterUnitWeightTest, EveryUnitHasItsValue) {
    const WaterCase& c = GetParam();
    SlopeProblem problem;
    problem.settings.waterUnitWeight = c.previous;
    ASSERT_EQ(NewSlopeProblem(problem, c.units), 1);
    EXPECT_FLOAT_EQ(problem.settings.waterUnitWeight, c.expected);
    // Only the settings' weight was preset, yet the tension crack's must end at the same figure,
    // so that both agree after a reset.
    EXPECT_FLOAT_EQ(problem.tensionCrack.waterUnitWeight, c.expected);
}

// Inches follow from feet: 62.4 / 1728 = 0.03611, there being 12 x 12 x 12 cubic inches in a cubic
// foot. Code 0 gives the metre value, and code 9 keeps the previous 62.4. Centimetres appear
// twice, so that a preset 0 and a preset 62.4 must both give way to 9.807e-3.
INSTANTIATE_TEST_SUITE_P(Units, WaterUnitWeightTest,
                         ::testing::Values(WaterCase{kUnitsMetres, 0, 9.807f},
                                           WaterCase{kUnitsCentimetres, 0, 9.807e-3f},
                                           WaterCase{kUnitsCentimetres, 62.4f, 9.807e-3f},
                                           WaterCase{kUnitsMillimetres, 0, 9.807e-6f},
                                           WaterCase{kUnitsFeet, 0, 62.4f},
                                           WaterCase{kUnitsInches, 0, 0.03611f}, WaterCase{0, 0, 9.807f},
                                           WaterCase{9, 62.4f, 62.4f}));

// Parameters left out of a case's braces are 0. secondFunction is an int here and is narrowed to
// the record's byte in the test.
struct StrengthCase {
    const char* name;
    StrengthModel model;
    std::array<float, 7> parameters;
    int secondFunction;
    bool noStrength;
};

class SoilStrengthTest : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(SoilStrengthTest, StrengthComesFromTheModelsOwnParameters) {
    const StrengthCase& c = GetParam();
    SlopeSoilRecord soil;
    // All cases use soil number 4, so one colour literal serves for every soil that has strength.
    soil.number = 4;
    soil.model = c.model;
    soil.parameters = c.parameters;
    soil.secondFunction = static_cast<std::uint8_t>(c.secondFunction);
    EXPECT_EQ(SoilHasNoStrength(soil), c.noStrength);
    EXPECT_EQ(DefaultSoilColour(soil), c.noStrength ? kNoStrengthColour : 0x02BFFF80u);
}

// A non-zero number counts only where the model draws strength from it: the third value 9 in
// MohrCoulombZero changes nothing, and the fourth value is enough in AnisotropicVerticalPhi but
// not in BilinearNormalOnly. A shear/normal soil goes by its function number, 3 or 0, and not by
// the parameter 9. Bedrock and the unknown model 14 have strength with all parameters at 0.
INSTANTIATE_TEST_SUITE_P(
    Models, SoilStrengthTest,
    ::testing::Values(
        StrengthCase{"NoStrength", StrengthModel::NoStrength, {5, 5}, 0, true},
        StrengthCase{"Bedrock", StrengthModel::Bedrock, {}, 0, false},
        StrengthCase{"MohrCoulombZero", StrengthModel::MohrCoulomb, {0, 0, 9}, 0, true},
        StrengthCase{"MohrCoulombFriction", StrengthModel::MohrCoulomb, {0, 30}, 0, false},
        StrengthCase{"DepthZero", StrengthModel::DepthDependent, {0, 0, 50}, 0, true},
        // A cohesion of 0 at the top of the layer with a rate of increase still has strength.
        StrengthCase{"DepthWithRate", StrengthModel::DepthDependent, {0, 2}, 0, false},
        StrengthCase{"UndrainedZero", StrengthModel::Undrained, {0, 7}, 0, true},
        StrengthCase{"BilinearNormalOnly", StrengthModel::Bilinear, {0, 0, 0, 100}, 0, true},
        StrengthCase{"AnisotropicVerticalPhi", StrengthModel::AnisotropicStrength, {0, 0, 0, 20}, 0, false},
        StrengthCase{"CombinedRatioOnly", StrengthModel::CombinedDepth, {0, 0, 0, 0, 0, 1}, 0, true},
        StrengthCase{"ShearNormalWithoutFunction", StrengthModel::ShearNormalFunction, {9}, 0, true},
        StrengthCase{"ShearNormalWithFunction", StrengthModel::ShearNormalFunction, {}, 3, false},
        StrengthCase{"OverburdenRatio", StrengthModel::OverburdenDependent, {0.3f}, 0, false},
        StrengthCase{"UnknownModel", static_cast<StrengthModel>(14), {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Points are given as x, then y. expectedLength is separate from bondedLength because locating the
// bond may shorten the stored length.
struct AnchorCase {
    const char* name;
    float inside[2];
    float outside[2];
    float bondedLength;
    float expectedEnd[2];
    float expectedLength;
};

class AnchorPointTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorPointTest, TheBondRunsFromTheInsidePointTowardsTheOutsidePoint) {
    const AnchorCase& c = GetParam();
    ProblemTable<SlopePointRecord> points;
    points.Append({1, c.inside[0], c.inside[1]});
    points.Append({2, c.outside[0], c.outside[1]});
    // The second and third values are the outside and inside point numbers, so the bond starts at
    // point 1 and runs towards point 2.
    AnchorRecord anchor{1, 2, 1, 50, 1, c.bondedLength};
    LocateAnchorPoint(points, anchor);
    EXPECT_FLOAT_EQ(anchor.bondEndX, c.expectedEnd[0]);
    EXPECT_FLOAT_EQ(anchor.bondEndY, c.expectedEnd[1]);
    EXPECT_FLOAT_EQ(anchor.bondedLength, c.expectedLength);
}

// The anchor from (0, 0) to (6, 8) is 10 long, so a bond of 5 ends half way, at (3, 4). Coinciding
// points give no direction to measure along: the end falls on the point itself, and the length of
// 4 is kept, not cut to 0.
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorPointTest,
    ::testing::Values(AnchorCase{"PartWay", {0, 0}, {6, 8}, 5, {3, 4}, 5},
                      // Longer than the anchor: cut to its length, ending on the outside point.
                      AnchorCase{"CutToLength", {0, 0}, {6, 8}, 25, {6, 8}, 10},
                      AnchorCase{"NoBond", {1, 1}, {6, 8}, 0, {1, 1}, 0},
                      AnchorCase{"PointsCoincide", {2, 3}, {2, 3}, 4, {2, 3}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST, as it needs no parameter. The parameterised cases are registered under the Anchors
// prefix, so the shared suite name does not clash.
TEST(AnchorPointTest, AnAnchorWithoutItsInsidePointKeepsItsEnd) {
    ProblemTable<SlopePointRecord> points;
    points.Append({1, 5, 5});
    // Inside point 7 is not in the table, so there is no start to measure from and the end preset
    // to (9, 9) has to stay.
    AnchorRecord anchor{1, 1, 7, 50, 1, 2, 9, 9};
    LocateAnchorPoint(points, anchor);
    EXPECT_FLOAT_EQ(anchor.bondEndX, 9);
    EXPECT_FLOAT_EQ(anchor.bondEndY, 9);
}

// out receives left x, left y, right x and right y. It keeps its contents between calls within one
// test, so a later call is checked against whatever an earlier one left there.
class SlipSurfaceLimitsTest : public ::testing::Test {
  protected:
    // Ground from (0, 20) down to (40, 10) and on to (60, 10).
    void SetUp() override {
        problem = test::NewProblem();
        // The points are appended with number 0 and the line names them 1 to 4, so the order of
        // this list decides which point is which.
        for (auto [x, y] : {std::pair{0.0f, 20.0f}, {20.0f, 20.0f}, {40.0f, 10.0f}, {60.0f, 10.0f}})
            problem.points.Append({0, x, y});
        LineRecord ground{0, {1, 2, 3, 4}};
        problem.lines.Append(ground);
    }

    SlopeProblem problem;
    float out[4] = {};
};

TEST_F(SlipSurfaceLimitsTest, WithoutSpecifiedLimitsTheMarkersStandAtLineOnesEnds) {
    // The values are the specified flag, then the left and right x. With the flag at 0, the 15 and
    // 45 are ignored.
    problem.limits = {0, 15, 45};
    EXPECT_EQ(GetSlipSurfaceLimits(problem, out, false), 1);
    EXPECT_FLOAT_EQ(out[0], 0);
    EXPECT_FLOAT_EQ(out[1], 20);
    EXPECT_FLOAT_EQ(out[2], 60);
    EXPECT_FLOAT_EQ(out[3], 10);
}

TEST_F(SlipSurfaceLimitsTest, SpecifiedLimitsStandOnTheGround) {
    // At x = 30, half way from (20, 20) to (40, 10), the ground stands at 15. The right limit of
    // 75 lies past the last point, at 60.
    problem.limits = {1, 30, 75};
    EXPECT_EQ(GetSlipSurfaceLimits(problem, out, false), 1);
    EXPECT_FLOAT_EQ(out[0], 30);
    EXPECT_FLOAT_EQ(out[1], 15);
    // Beyond line 1 the marker keeps the line's end.
    EXPECT_FLOAT_EQ(out[2], 60);
    EXPECT_FLOAT_EQ(out[3], 10);
    // With the last argument true the line's own end comes back, 0 instead of 30, although limits
    // are specified.
    EXPECT_EQ(GetSlipSurfaceLimits(problem, out, true), 1);
    EXPECT_FLOAT_EQ(out[0], 0);
}

// The CONTOUR program draws the markers where the solver applies the limits: the flag is not read.
TEST_F(SlipSurfaceLimitsTest, AppliedLimitsStandWhereTheSolverAppliesThem) {
    // Limits in ascending order, such as 15 and 45, are used with the flag at 0 or 1. Two zeros,
    // or a left limit beyond the right one, fall back to the line's ends, 0 and 60.
    const struct {
        SlipSurfaceLimits limits;
        float left, right;
    } cases[] = {{{0, 15, 45}, 15, 45}, {{1, 15, 45}, 15, 45}, {{0, 0, 0}, 0, 60}, {{1, 45, 15}, 0, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.limits.specified << " " << c.limits.leftX << " " << c.limits.rightX);
        problem.limits = c.limits;
        EXPECT_EQ(GetAppliedSlipSurfaceLimits(problem, out), 1);
        EXPECT_FLOAT_EQ(out[0], c.left);
        EXPECT_FLOAT_EQ(out[2], c.right);
    }
}

// Drawing, extents and dragging asked for the markers and changed the stored limits as they did, so that
// printing changed the saved problem without marking it modified: only storing does.
TEST_F(SlipSurfaceLimitsTest, OnlyStoringChangesTheProblemsLimits) {
    problem.limits = {1, 30, 75};
    GetSlipSurfaceLimits(problem, out, false);
    EXPECT_FLOAT_EQ(problem.limits.rightX, 75);
    EXPECT_EQ(StoreSlipSurfaceLimits(problem, out), 1);
    EXPECT_FLOAT_EQ(problem.limits.leftX, 30);
    EXPECT_FLOAT_EQ(problem.limits.rightX, 60);
    // With the flag at 0 the markers are the line's ends, so storing replaces 15 and 45 by 0 and
    // 60.
    problem.limits = {0, 15, 45};
    StoreSlipSurfaceLimits(problem, out);
    EXPECT_FLOAT_EQ(problem.limits.leftX, 0);
    EXPECT_FLOAT_EQ(problem.limits.rightX, 60);
}

TEST_F(SlipSurfaceLimitsTest, ALineOneWithoutItsLastPointHasNoLimits) {
    problem.points.Delete(4);
    EXPECT_EQ(GetSlipSurfaceLimits(problem, out, false), 0);
    EXPECT_FLOAT_EQ(out[0], 0);
    EXPECT_FLOAT_EQ(out[1], 20);
    EXPECT_FLOAT_EQ(out[2], 0);
    problem.lines.Delete(1);
    EXPECT_EQ(GetSlipSurfaceLimits(problem, out, false), 0);
}

}  // namespace
}  // namespace vh::slope
