// The graphs of the critical surface's slices built from a small table of slices: the series a quantity
// has, the values where a slice is vertical or the factor is 0, the slice sides' points, the direction of
// movement and the stress method's own quantities.
#include "slope/contour/slice_graph_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vh::slope {
namespace {

// Two slices of Bishop's method, 2 m wide on a flat base; the second with a vertical right side.
SlopeResultProblem TwoSlices(AnalysisMethod method = AnalysisMethod::Bishop) {
    SlopeResultProblem p;
    p.data.settings.method = method;
    p.data.settings.direction = 1;
    p.viewedSlot = 1;
    p.forces.factor[1] = 1.5f;
    p.forces.lambda[1] = 0.25f;
    for (int i = 0; i < 2; ++i) {
        SliceForceRecord s{};
        s[kXLeft] = 2.0f * i;
        s[kXRight] = 2.0f * i + 2;
        s[kWeight] = 100;
        s[kSeismicF] = 10;
        s[kPoreWater] = 20;
        s[kPoreAir] = 0;
        s[kAnchorModifier] = 1;
        s[kForceFunction] = 1;
        s[kNormal + 1] = 80;
        s[kShearMob + 1] = 30;
        s[kPhiAngle + 1] = 45;
        s[kCohesion + 1] = 5;
        s[kSideLeft + 1] = 40.0f + i;
        s[kShearLeft + 1] = 4.0f + i;
        s[kSideRight + 1] = 50;
        s[kShearRight + 1] = 6;
        p.forces.slices.push_back(s);
    }
    return p;
}

TEST(SliceGraphData, EachQuantityHasItsSeriesAndValues) {
    SlopeResultProblem p = TwoSlices();
    SlopeGraphData d;

    ASSERT_TRUE(BuildSliceGraphData(p, kGraphStrength, kAxisX, d));
    EXPECT_EQ(d.series, 2);
    EXPECT_DOUBLE_EQ(d.XAt(1, 1), 3.0);
    EXPECT_NEAR(d.YAt(0, 1), (80 - 20) * 1.0 / 2, 1e-9);  // (N - u) tan 45 / b
    // A negative pore-water pressure anywhere adds suction for every slice, 0 where there is none.
    p.forces.slices[1][kPoreWater] = -10;
    p.forces.slices[1][kPhiB] = 45;
    ASSERT_TRUE(BuildSliceGraphData(p, kGraphStrength, kAxisX, d));
    EXPECT_EQ(d.series, 3);
    EXPECT_DOUBLE_EQ(d.YAt(0, 2), 0.0);
    EXPECT_NEAR(d.YAt(1, 2), (0 - -10) * 1.0 / 2, 1e-9);

    // Shear strength is the mobilised shear times the factor; the right-to-left movement keeps the sign.
    ASSERT_TRUE(BuildSliceGraphData(p, kGraphShearResistance, kAxisSliceNumber, d));
    EXPECT_DOUBLE_EQ(d.XAt(1, 0), 2.0);
    EXPECT_NEAR(d.YAt(0, 0), 30 / 2.0 * 1.5, 1e-6);
    EXPECT_NEAR(d.YAt(0, 1), 30 / 2.0, 1e-6);
    p.data.settings.direction = 0;
    ASSERT_TRUE(BuildSliceGraphData(p, kGraphShearResistance, kAxisSliceNumber, d));
    EXPECT_NEAR(d.YAt(0, 1), -30 / 2.0, 1e-6);

    // A vertical slice has no width to divide by, a factor of 0 no m-alpha.
    p.forces.slices[1][kXRight] = p.forces.slices[1][kXLeft];
    ASSERT_TRUE(BuildSliceGraphData(p, kGraphWeight, kAxisX, d));
    EXPECT_DOUBLE_EQ(d.YAt(0, 0), 50.0);
    EXPECT_DOUBLE_EQ(d.YAt(1, 0), 0.0);
    ASSERT_TRUE(BuildSliceGraphData(p, kGraphSeismic, kAxisX, d));
    EXPECT_DOUBLE_EQ(d.YAt(1, 0), 0.0);
    ASSERT_TRUE(BuildSliceGraphData(p, kGraphMAlpha, kAxisX, d));
    EXPECT_NEAR(d.YAt(0, 0), 1.0, 1e-9);  // alpha 0
    p.forces.factor[1] = 0;
    ASSERT_TRUE(BuildSliceGraphData(p, kGraphMAlpha, kAxisX, d));
    EXPECT_DOUBLE_EQ(d.YAt(0, 0), 0.0);

    ASSERT_TRUE(BuildSliceGraphData(p, kGraphForceFunction, kAxisX, d));
    EXPECT_EQ(d.series, 2);
    EXPECT_NEAR(d.YAt(0, 0), 0.25, 1e-7);
    EXPECT_NEAR(d.YAt(0, 1), 1.0, 1e-7);
}

// n slices give n + 1 sides: the left sides, then the last slice's right side with its normal force
// negated and its shear force not; the distance grows by each slice's base.
TEST(SliceGraphData, TheIntersliceForcesAreAtTheSides) {
    const SlopeResultProblem p = TwoSlices();
    SlopeGraphData d;
    ASSERT_TRUE(BuildSliceGraphData(p, kGraphInterslice, kAxisDistance, d));
    ASSERT_EQ(d.rows, 3);
    EXPECT_EQ(d.series, 2);
    const double normal[] = {40, 41, -50};
    const double shear[] = {-4, -5, 6};
    const double distance[] = {0, 2, 4};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_DOUBLE_EQ(d.YAt(j, 0), normal[j]);
        EXPECT_DOUBLE_EQ(d.YAt(j, 1), shear[j]);
        EXPECT_DOUBLE_EQ(d.XAt(j, 1), distance[j]);
    }
    EXPECT_EQ(SliceGraphNamesOf(AnalysisMethod::Bishop, kGraphInterslice).axisBase, 420);
    EXPECT_EQ(SliceGraphNamesOf(AnalysisMethod::Bishop, kGraphWeight).axisBase, 410);
}

// The stress method graphs twelve quantities, its last four of one series each from its own columns.
TEST(SliceGraphData, TheStressMethodHasItsOwnQuantities) {
    SlopeResultProblem p = TwoSlices(AnalysisMethod::FiniteElementStress);
    p.forces.slices[0][kLocalFactor] = 1.7f;
    p.forces.slices[0][kSigmaX] = -12;
    p.forces.slices[0][kStrength] = 60;
    EXPECT_EQ(SliceGraphNamesOf(AnalysisMethod::FiniteElementStress, 0).typeCount, 12);
    SlopeGraphData d;
    ASSERT_TRUE(BuildSliceGraphData(p, kGraphForceFunction, kAxisX, d));
    EXPECT_EQ(d.series, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(d.YAt(0, 0)), 1.7f);
    ASSERT_TRUE(BuildSliceGraphData(p, kGraphInterslice, kAxisX, d));
    EXPECT_EQ(d.rows, 2);
    EXPECT_DOUBLE_EQ(d.YAt(0, 0), -12.0);
    ASSERT_TRUE(BuildSliceGraphData(p, kGraphShearResistance, kAxisX, d));
    EXPECT_DOUBLE_EQ(d.YAt(0, 0), 30.0);  // strength over the base, not negated
    EXPECT_FALSE(BuildSliceGraphData(p, kGraphMAlpha, kAxisX, d));
    EXPECT_EQ(d.rows, 0);
}

}  // namespace
}  // namespace vh::slope
