// The stress update after a solve: pore-pressure changes by stress type, the largest principal difference,
// slip elements blended from their neighbours; the spring reactions' load norm; the unbalanced loads.
#include "stress/solve/stress_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_step_loads.h"
#include "stress/solve/stress_unbalanced_loads.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

// The y equation of every top node of a one-element column given `dy`: a uniform vertical strain.
void Squeeze(MeshRun& run, double dy) {
    // UpdateElementStresses takes the solved displacements from rightHandSide, so filling it by
    // hand stands in for a solve. Each node moves by dy times its height: base nodes stay at 0,
    // nodes at y = 1 move by dy, and the strain is dy throughout. A negative dy is compression,
    // which gives positive stresses.
    std::fill(run.vectors.rightHandSide.begin(), run.vectors.rightHandSide.end(), 0.0);
    for (std::size_t n = 0; n < run.problem.nodes.size(); ++n) {
        const int q = run.run.numbering.nodes[n].equation[1];
        run.vectors.rightHandSide[static_cast<std::size_t>(q)] = dy * run.problem.nodes[n].y;
    }
}

}  // namespace

TEST(StressUpdateTest, PorePressureChangesJoinTheNormalStressesOfEffectiveMaterialsOnly) {
    for (int type : {kEffectiveParameters, kTotalParameters}) {
        MeshRun run;
        run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
        run.problem.materials[0].parameterType = type;
        BuildColumn(run.problem, 1, false, 4);
        ASSERT_TRUE(run.SetUp());
        // Changed after SetUp, so the numbering and the layout were still made with the type 1
        // that BuildColumn sets.
        run.problem.analysisType = 4;  // the coupled pore pressures move by themselves
        StressPointArrays& points = run.run.points;
        for (int p = 0; p < 4; ++p) {
            // The change from the saved value is 7 - 2 = 5, the amount expected in each normal
            // stress of the effective material.
            points.savedPorePressure[static_cast<std::size_t>(p)] = 2;
            points.porePressure[static_cast<std::size_t>(p)] = 7;
        }
        // With no displacement there is no strain, so whatever appears in the stresses comes from
        // the pore pressure alone.
        Squeeze(run, 0);
        ASSERT_EQ(UpdateElementStresses(run.job, run.layout, run.vectors, nullptr), 1);
        const float expected = type == kEffectiveParameters ? 5.0f : 0.0f;
        for (int p = 0; p < 4; ++p) {
            // Each point has four consecutive stress values: three normal stresses, which take the
            // pore pressure, and the shear, which must stay 0.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(points.stress[4 * static_cast<std::size_t>(p) + i], expected);
            EXPECT_EQ(points.stress[4 * static_cast<std::size_t>(p) + 3], 0);
        }
    }
}

TEST(StressUpdateTest, UndrainedIncrementRecordsItsPorePressureOutsideATotalStress) {
    MeshRun run;
    run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
    run.problem.materials[0].parameterType = kTotalParameters;
    run.problem.materials[0].bFunction = 1;
    StressSolverFunction one;
    // The function is 1 at both ends of a wide range, so B is 1 at whatever stress it is looked
    // up.
    one.points = {{-1e4f, 1, 0}, {1e4f, 1, 0}};
    one.pointCount = 2;
    run.problem.bFunctions = {one};
    BuildColumn(run.problem, 1, false, 4);
    ASSERT_TRUE(run.SetUp());
    Squeeze(run, -1e-3);  // the top comes down: compression
    ASSERT_EQ(UpdateElementStresses(run.job, run.layout, run.vectors, nullptr), 1);
    const StressPointArrays& points = run.run.points;
    // The sides cannot move, so the vertical stiffness is the confined one, E(1 - nu) / ((1 +
    // nu)(1 - 2 nu)) = 7000 / 0.52, about 13462. A strain of 0.001 then gives sy of about 13.46
    // and sx of about 5.77, and the mean with two equal horizontal stresses is 8.33.
    const double m = 1e4 * 0.7 / (1.3 * 0.4);
    const double sy = m * 1e-3, sx = sy * 0.3 / 0.7;
    // The stresses must match the elastic values with no pore pressure added, while that pressure
    // shows up in its own two arrays.
    for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_NEAR(points.stress[4 * p + 1], sy, 1e-3);
        EXPECT_NEAR(points.stress[4 * p], sx, 1e-3);
        EXPECT_NEAR(points.porePressure[p], (sy + 2 * sx) / 3, 1e-3);  // B = 1, no A: the mean increment
        EXPECT_NEAR(points.excessPorePressure[p], (sy + 2 * sx) / 3, 1e-3);
    }
}

TEST(StressUpdateTest, LargestPrincipalDifferenceNeverFalls) {
    MeshRun run;
    run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
    BuildColumn(run.problem, 1, false, 4);
    ASSERT_TRUE(run.SetUp());
    Squeeze(run, -1e-3);
    ASSERT_EQ(UpdateElementStresses(run.job, run.layout, run.vectors, nullptr), 1);
    // Copied before the second update so that the peak can be compared exactly afterwards; the
    // check above 0 keeps the test from passing on a value that was never recorded.
    const float reached = run.run.points.maxPrincipalDifference[0];
    EXPECT_GT(reached, 0);
    Squeeze(run, 1e-3);  // back to no stress
    ASSERT_EQ(UpdateElementStresses(run.job, run.layout, run.vectors, nullptr), 1);
    EXPECT_NEAR(run.run.points.stress[1], 0, 1e-3);
    EXPECT_EQ(run.run.points.maxPrincipalDifference[0], reached);
}

TEST(StressUpdateTest, SlipElementBlendsItsNeighboursStresses) {
    // Uses the plain run and prepares by hand just what the interpolation needs, without SetUp:
    // element states, point storage and the slip count.
    StressTestRun run;
    StressProblem& p = run.problem;
    p.view = 1;
    p.materials = {ElasticMaterial(1e4f, 0.3f, 0), ElasticMaterial(1e4f, 0.3f, 0)};
    p.materials[1].model = kSlipSurface;
    // Solid (0 to 1), slip (1 to 1.1), solid (1.1 to 2.1), one unit wide, corners only.
    const float levels[4] = {0, 1, 1.1f, 2.1f};
    int left[4], right[4];
    for (int j = 0; j < 4; ++j) {
        left[j] = AddNode(p, 0, levels[j]);
        right[j] = AddNode(p, 1, levels[j]);
    }
    for (int j = 0; j < 3; ++j) {
        StressSolverElement e;
        e.nodes[0] = left[j];
        e.nodes[1] = right[j];
        e.nodes[2] = right[j + 1];
        e.nodes[3] = left[j + 1];
        // Material numbers start at 1, so 2 selects materials[1], the slip surface.
        e.material = j == 1 ? 2 : 1;
        e.integrationOrder = 4;
        e.thickness = 1;
        e.state = kActiveElement;
        p.elements.push_back(e);
    }
    StressEquationLayout layout;
    IndexGaussPoints(p, layout);
    run.run.points.Allocate(layout.gaussPointCount);
    run.run.counts.slip = 1;
    ASSERT_EQ(CheckElementsBeforeRun(run.job), 1);
    EXPECT_EQ(p.elements[0].slipNeighbour, 1);
    EXPECT_EQ(p.elements[2].slipNeighbour, 1);
    // With four points an element, points 0 to 3 belong to the lower solid, 4 to 7 to the slip
    // element and 8 to 11 to the upper solid. Only the solids are given a stress.
    for (int g = 0; g < 4; ++g) {
        run.run.points.stress[4 * static_cast<std::size_t>(g) + 1] = 100;
        run.run.points.stress[4 * static_cast<std::size_t>(8 + g) + 1] = 200;
    }
    ASSERT_EQ(InterpolateSlipElementStresses(run.job, layout), 1);
    std::vector<float> slip;
    for (int g = 0; g < 4; ++g)
        slip.push_back(run.run.points.stress[4 * static_cast<std::size_t>(4 + g) + 1]);
    // Sorting makes the check independent of the order of the points within the element.
    std::sort(slip.begin(), slip.end());
    // Halfway between 100 and 200 is 150, and half the difference times 1/sqrt 3 is about 28.87,
    // so two points get 121.13 and two get 178.87.
    const float spread = 50.0f / std::sqrt(3.0f);  // the points at +-1/sqrt 3 between the faces
    EXPECT_NEAR(slip[0], 150 - spread, 1e-3);
    EXPECT_NEAR(slip[1], 150 - spread, 1e-3);
    EXPECT_NEAR(slip[2], 150 + spread, 1e-3);
    EXPECT_NEAR(slip[3], 150 + spread, 1e-3);
}

TEST(StressUpdateTest, SpringLoadNormNeverBecomesNaN) {
    MeshRun run;
    run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
    BuildColumn(run.problem, 1, false, 4);
    // The fourth node added is the top right corner. Its spring is set before SetUp, so the
    // numbering already sees the condition.
    StressSolverNode& top = run.problem.nodes[3];
    top.yType = kSpringCondition;
    top.yValue = 100;
    ASSERT_TRUE(run.SetUp());
    const std::size_t q = static_cast<std::size_t>(run.run.numbering.nodes[3].equation[1]);
    // A norm that rounding left a little short of this load: the reaction takes the load to 0.
    run.vectors.stepLoadVector[q] = 5;
    // For a norm that is the root of a sum of squares, taking out a load of 5 leaves 9 - 25 = -16,
    // which has no real root; the expected result is 0.
    run.vectors.appliedLoadNorm = 3;
    // The spring of 100 moved by 0.05 reacts with -5, which cancels the load of 5 and is also the
    // force reported at the node.
    run.vectors.rightHandSide[q] = 0.05;
    ASSERT_EQ(ApplySpringForces(run.job, run.vectors), 1);
    EXPECT_NEAR(run.vectors.stepLoadVector[q], 0, 1e-12);
    EXPECT_FALSE(std::isnan(run.vectors.appliedLoadNorm));
    EXPECT_EQ(run.vectors.appliedLoadNorm, 0);
    EXPECT_NEAR(run.problem.nodes[3].yForce, -5, 1e-6);
}

TEST(StressUpdateTest, UnbalancedLoadsOnlyOnFreeEquations) {
    MeshRun run;
    // The unit weight of 20 gives the column loads of its own, so the comparison is not between
    // zeros alone.
    run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 20)};
    BuildColumn(run.problem, 2, false, 4);
    ASSERT_TRUE(run.SetUp());
    run.run.currentStep = 1;
    // The same order as in MeshRun::LinearStep, stopped before the assembly and the solve, so the
    // elements carry no stress yet.
    UpdateElementActivity(run.job, 1);
    ASSERT_EQ(BuildStepLoadVector(run.job, run.layout, run.vectors), 1);
    SaveStepStartStresses(run.job);
    // Nothing moved yet: the unbalanced loads are the step's loads, and 0 where the equation is fixed.
    ASSERT_EQ(ComputeUnbalancedLoads(run.job, run.layout, run.vectors, {}), 1);
    // Code 0 marks a free equation. The comparison can be exact because there are no internal
    // forces to subtract from the loads.
    for (int q = 0; q < run.run.equationCount; ++q) {
        const double expected = run.run.equationCodes[static_cast<std::size_t>(q)] == 0
                                    ? run.vectors.stepLoadVector[static_cast<std::size_t>(q)]
                                    : 0.0;
        EXPECT_EQ(run.vectors.rightHandSide[static_cast<std::size_t>(q)], expected) << q;
    }
    // With no internal forces the two norms agree, and the internal one is exactly 0.
    EXPECT_NEAR(run.vectors.unbalancedLoadNorm, run.vectors.appliedLoadNorm, 1e-12);
    EXPECT_EQ(run.vectors.internalForceNorm, 0);
}

}  // namespace vh::stress::test
