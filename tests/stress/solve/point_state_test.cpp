// The state the soil models are handed at a point: the material's slots, the starting state values, the
// pore pressure an increment generates and the in-plane principal stresses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_point_state.h"
#include "stress/solve/stress_property_functions.h"
#include "tests/stress/solve/stress_solve_test_support.h"

namespace vh::stress::test {

namespace {

// A material whose P slots hold 11, 12, ... and Q slots 21, 22, ..., so each slot names its source.
StressSolverMaterial Numbered(int model) {
    StressSolverMaterial m;
    m.model = model;
    // Nine slots put P at 11 to 19 and Q at 21 to 29, so the ranges never meet and a 0 can only be
    // a slot that nothing filled.
    for (int i = 0; i < 9; ++i) {
        m.p[i] = 11.0f + i;
        m.q[i] = 21.0f + i;
    }
    return m;
}

// The same y at both ends with slope 0 gives a flat line, so the result does not depend on the
// stress at which the curve is read.
StressSolverFunction Constant(float y) {
    StressSolverFunction f;
    f.points = {{-1000, y, 0}, {1000, y, 0}};
    f.pointCount = 2;
    return f;
}

// Triangles of the given materials, all active, each with three points.
void Triangles(StressProblem& p, const std::vector<int>& materials, const std::vector<int>& states) {
    p.analysisType = 1;
    p.nodes.resize(3);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        StressSolverElement e;
        // Node and material numbers count from 1, while the vectors that hold them count from 0.
        // All the triangles share the same three nodes.
        e.nodes[0] = 1;
        e.nodes[1] = 2;
        e.nodes[2] = 3;
        e.material = materials[i];
        e.integrationOrder = 3;
        // Read with the index of materials, so states must be at least as long.
        e.state = states[i];
        p.elements.push_back(e);
    }
}

}  // namespace

// Loads each model's parameters from numbered slots and compares all fourteen, including those the
// model leaves unused. For kCamClay the first value, 22, shows that slot 1 comes from Q2.
TEST(StressPointStateTest, MaterialSlotsFollowTheModelsOrder) {
    const struct {
        int model;
        std::vector<float> slots;  // P n as 10 + n, Q n as 20 + n
    } cases[] = {
        {kNoModel, {}},
        {kLinearElastic, {11, 21}},
        {kAnisotropicElastic, {11, 12, 13, 21, 22, 18, 28}},
        {kNonlinearElastic, {11, 12, 13, 14, 15, 21, 22, 23, 24, 16, 18, 28, 26, 27}},
        {kElasticPlastic, {11, 21, 12, 22, 18, 28, 27, 23, 16, 26}},
        {kStrainSoftening, {11, 21, 12, 13, 22, 23}},
        {kCamClay, {22, 12, 13, 23, 21, 11}},
        {kModifiedCamClay, {22, 12, 13, 23, 21, 11}},
        {kSlipSurface, {11, 21}},
    };
    for (const auto& c : cases) {
        StressProblem problem;
        problem.materials = {Numbered(c.model)};
        CurrentMaterialParameters parameters;
        // Dirties slot 14 before the load. Only kNonlinearElastic fills that slot, so for the
        // other models the 0 expected there proves that the load clears what it does not set.
        parameters.values[13] = -1;
        ASSERT_EQ(LoadMaterialParameters(problem, 1, parameters), 1) << c.model;
        for (int slot = 1; slot <= 14; ++slot) {
            const float expected = slot <= static_cast<int>(c.slots.size()) ? c.slots[slot - 1] : 0.0f;
            EXPECT_EQ(parameters.Slot(slot), expected) << "model " << c.model << " slot " << slot;
        }
    }
    StressProblem problem;
    // A model number the load does not accept returns 0, unlike kNoModel, which succeeds with
    // every slot at 0.
    problem.materials = {Numbered(9)};
    CurrentMaterialParameters parameters;
    EXPECT_EQ(LoadMaterialParameters(problem, 1, parameters), 0);
}

TEST(StressPointStateTest, RunStartsFromTheModelsStateValues) {
    StressTestRun run;
    StressProblem& p = run.problem;
    p.materials = {Numbered(kLinearElastic), Numbered(kStrainSoftening), Numbered(kSlipSurface),
                   Numbered(kCamClay), Numbered(kNoModel)};
    // The sixth triangle repeats material 1 but is inactive, so its zeros come from its state and
    // not from its model.
    Triangles(
        p, {1, 2, 3, 4, 5, 1},
        {kActiveElement, kPlacedElement, kActiveElement, kActiveElement, kActiveElement, kInactiveElement});
    StressEquationLayout layout;
    // Indexing comes first because it yields the point count that sizes the arrays, and the arrays
    // must exist before the state values are written.
    IndexGaussPoints(p, layout);
    run.run.points.Allocate(layout.gaussPointCount);
    ASSERT_EQ(InitializeModelState(run.job, layout), 1);
    const StressPointArrays& points = run.run.points;
    // One row per element: kLinearElastic and kSlipSurface start from Q1 = 21 and P1 = 11,
    // kStrainSoftening from P2 = 12 alone. The rows are read at 3 * e + g, three points to an
    // element.
    const float expected[6][2] = {{21, 11}, {12, 0}, {21, 11}, {0, 0}, {0, 0}, {0, 0}};  // state 1, state 2
    for (int e = 0; e < 6; ++e) {
        for (int g = 0; g < 3; ++g) {
            EXPECT_EQ(points.state1[3 * e + g], expected[e][0]) << e;
            EXPECT_EQ(points.state2[3 * e + g], expected[e][1]) << e;
        }
    }
}

// Checks du = B (ds3 + A (ds1 - ds3)). In the last case the larger change is in y, so ds1 = 40 and
// ds3 = 10 must be found as principal values: 0.9 * 10 + 0.8 * 0.9 * 30 = 30.6.
TEST(StressPointStateTest, UndrainedIncrementFollowsSkemptonsRule) {
    const float third = 1.0f / 3.0f;
    const struct {
        float b, a;
        float change[4];
        float expected;
    } cases[] = {
        {1.0f, third, {30, 30, 30, 0}, 30},                           // isotropic: du = B ds
        {1.0f, third, {30, 0, 0, 0}, 10},                             // A = 1/3: the mean stress alone
        {0.9f, 0.8f, {30, 0, 0, 0}, 0.8f * 0.9f * 30},                // triaxial ds1: A B ds1
        {0.9f, 0.8f, {10, 40, 10, 0}, 10 * 0.9f + 0.8f * 0.9f * 30},  // ds3 B + A B (ds1 - ds3)
    };
    for (const auto& c : cases) {
        StressTestRun run;
        StressProblem& p = run.problem;
        p.materials = {Numbered(kLinearElastic)};
        p.materials[0].parameterType = kUndrainedParameterStressType;
        p.materials[0].bFunction = 1;
        p.materials[0].aFunction = 1;
        p.bFunctions = {Constant(c.b)};
        p.aFunctions = {Constant(c.a)};
        Triangles(p, {1}, {kActiveElement});
        StressEquationLayout layout;
        IndexGaussPoints(p, layout);
        ASSERT_EQ(PrepareStressProblem(run.job, layout), 1);
        // A pressure already present separates the two arrays: after a change of 30 the pore
        // pressure is 35, but the excess is 30. Point 0 must stay at 0, since only the given point
        // is updated.
        run.run.points.porePressure[1] = 5;
        const float start[4] = {100, 60, 70, 0};
        const float du =
            ComputePorePressureChange(run.job, start, c.change, 0, 1, kUndrainedParameterStressType);
        EXPECT_NEAR(du, c.expected, 1e-4f * std::fabs(c.expected));
        EXPECT_NEAR(run.run.points.porePressure[1], 5 + c.expected, 1e-3f);
        EXPECT_NEAR(run.run.points.excessPorePressure[1], c.expected, 1e-3f);
        EXPECT_EQ(run.run.points.porePressure[0], 0);
    }
}

// The stress change is not zero, so each 0 returned comes from the stress type, the analysis type
// or the lack of a B function.
TEST(StressPointStateTest, OnlyUndrainedAndCoupledPointsChangeTheirPorePressure) {
    StressTestRun run;
    StressProblem& p = run.problem;
    p.materials = {Numbered(kLinearElastic)};
    p.materials[0].bFunction = 0;  // no B function: B and a are 0
    Triangles(p, {1}, {kActiveElement});
    StressEquationLayout layout;
    IndexGaussPoints(p, layout);
    ASSERT_EQ(PrepareStressProblem(run.job, layout), 1);
    StressPointArrays& points = run.run.points;
    // The current and saved pressures differ by 12 - 4 = 8, a value that can only appear if the
    // call reads them.
    points.porePressure[0] = 12;
    points.savedPorePressure[0] = 4;
    const float start[4] = {10, 10, 10, 0};
    const float change[4] = {5, 5, 5, 1};
    EXPECT_EQ(ComputePorePressureChange(run.job, start, change, 0, 0, kUndrainedParameterStressType), 0);
    EXPECT_EQ(ComputePorePressureChange(run.job, start, change, 0, 0, kEffectiveUndrainedStressType), 0);
    EXPECT_EQ(ComputePorePressureChange(run.job, start, change, 0, 0, kTotalStressType), 0);
    EXPECT_EQ(ComputePorePressureChange(run.job, start, change, 0, 0, kEffectiveStressType), 0);
    // With analysis type 4 the same effective-stress call returns the current minus the saved
    // pressure, where under type 1 it returned 0.
    p.analysisType = 4;
    EXPECT_EQ(ComputePorePressureChange(run.job, start, change, 0, 0, kEffectiveStressType), 8);
    // The 8 is reported but not added. The pressure already contains it, and adding it again would
    // give 20.
    EXPECT_EQ(points.porePressure[0], 12);
    EXPECT_EQ(points.excessPorePressure[0], 0);
}

TEST(StressPointStateTest, EffectiveStressAndPrincipalStresses) {
    StressPointArrays points;
    // Two points are allocated and the second is used, so reading the wrong point would give zeros
    // in place of the state values.
    points.Allocate(2);
    points.state1[1] = 0.3f;
    points.state2[1] = 1e4f;
    const float total[4] = {10, 2, 7, 3};
    for (int type : {0, 1, 2, 3}) {
        const PointStateVector state = BuildPointState(points, total, 4, 1, type);
        EXPECT_EQ(state.state1, 0.3f);
        EXPECT_EQ(state.state2, 1e4f);
        float effective[4], u = 0;
        EXPECT_EQ(GetEffectiveStress(state, effective, u), type);
        EXPECT_EQ(u, 4);
        // Types 1 and 3 take the pore pressure of 4 off the three normal stresses, giving 6, -2
        // and 3. Types 0 and 2 leave the total stresses as they are.
        const float off = type == 1 || type == 3 ? 4.0f : 0.0f;
        EXPECT_EQ(effective[0], 10 - off);
        EXPECT_EQ(effective[1], 2 - off);
        EXPECT_EQ(effective[2], 7 - off);
        EXPECT_EQ(effective[3], 3);  // shear is never touched
    }
    float s1 = 0, s3 = 0;
    // The circle has its centre at (10 + 2) / 2 = 6 and a radius of sqrt(4 * 4 + 3 * 3) = 5, hence
    // 11 and 1. The out-of-plane 7 plays no part.
    ComputePrincipalStresses(total, s1, s3);
    EXPECT_FLOAT_EQ(s1, 11);
    EXPECT_FLOAT_EQ(s3, 1);
    // Equal x and y stresses without shear have no principal difference. The 100 out of plane
    // would show up if it were counted.
    const float equal[4] = {6, 6, 100, 0};
    EXPECT_EQ(ComputePrincipalDifference(equal, s1, s3), 0);
    float iso[4];
    MakeIsotropicVector(2.5f, iso);
    EXPECT_EQ(iso[0], 2.5f);
    EXPECT_EQ(iso[2], 2.5f);
    EXPECT_EQ(iso[3], 0);
}

}  // namespace vh::stress::test
