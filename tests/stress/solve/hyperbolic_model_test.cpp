// The Nonlinear-Elastic (hyperbolic) model: its tangent modulus at a point against Ei (1 - SL)^2 with the
// stress level capped, and a drained triaxial test of one element against the hyperbola it integrates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/core/point_result_rows.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_hyperbolic_model.h"
#include "stress/solve/stress_material_preparation.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/result_text.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

// K 300, n 0.5, Rf 0.9, c 0, phi 30, Pa 100, Kur 0, Kb 0, nu 0.3: the loose sand of the classic test.
StressSolverMaterial DuncanChangSand() {
    StressSolverMaterial m;
    m.model = kNonlinearElastic;
    m.parameterType = kTotalParameters;
    m.p[1] = 300;  // loading K
    m.p[3] = 100;  // atmospheric pressure
    m.q[0] = 0.3f;
    m.q[1] = 0.5f;  // n
    m.q[3] = 0.9f;  // Rf
    m.q[4] = 30;    // phi
    m.q[5] = 0.01f;
    return m;
}

}  // namespace

TEST(StressHyperbolicModelTest, TheTangentModulusFallsWithTheStressLevel) {
    StressTestRun t;
    t.problem.materials = {DuncanChangSand()};
    ASSERT_EQ(PrepareStressMaterial(t.job, 1), 1);
    CurrentMaterialParameters m;
    ASSERT_EQ(LoadMaterialParameters(t.problem, 1, m), 1);
    const auto at = [&](float axial) {
        PointStateVector state;
        state.stress[0] = state.stress[2] = 100;
        state.stress[1] = axial;
        return state;
    };
    const double ei = 300 * 100 * std::pow(100.0 / 100, 0.5);
    EXPECT_NEAR(ComputeHyperbolicModuli(m, at(100), true, false).tangent, ei, 1e-5 * ei);
    for (const float axial : {150.0f, 200.0f, 250.0f}) {
        const double level = HyperbolicStressLevel(m, at(axial), true);
        EXPECT_NEAR(level, 0.9 * (axial - 100) / 200, 1e-6);
        EXPECT_NEAR(ComputeHyperbolicModuli(m, at(axial), true, false).tangent,
                    ei * (1 - level) * (1 - level), 1e-5 * ei);
    }
    // At and past failure the level stops at 0.99: a ten-thousandth of the modulus is left.
    EXPECT_NEAR(ComputeHyperbolicModuli(m, at(400), true, false).tangent, 1e-4 * ei, 1e-5 * 1e-4 * ei);
}

TEST(StressHyperbolicModelTest, ADrainedTriaxialFollowsTheHyperbola) {
    MeshRun t;
    t.problem.dataFilePath = t.folder + "/sand.stv";
    t.problem.analysisType = 1;
    t.problem.view = 2;
    t.problem.unitScale = 1;
    t.problem.yieldTolerance = 0.1f;
    t.problem.maxIterations = 50;
    t.problem.displacementTolerance = 0.01f;
    t.problem.materials = {DuncanChangSand()};
    const int saved[] = {2, 4, 8, 16, 40};
    for (int i = 1; i <= 40; ++i) {
        const bool save = std::find(std::begin(saved), std::end(saved), i) != std::end(saved);
        t.problem.timeSteps.push_back({1, static_cast<float>(i), save ? 1 : 0});
    }
    const float xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    StressSolverElement e;
    for (int i = 0; i < 4; ++i) e.nodes[i] = AddNode(t.problem, xy[i][0], xy[i][1]);
    e.material = 1;
    e.integrationOrder = 4;
    e.thickness = 1;
    t.problem.elements = {e};
    t.problem.nodes[0].xType = t.problem.nodes[0].yType = kDisplacementCondition;
    t.problem.nodes[1].yType = kDisplacementCondition;
    t.problem.nodes[3].xType = kDisplacementCondition;
    for (int n : {2, 3}) {
        t.problem.nodes[static_cast<std::size_t>(n)].yType = kDisplacementCondition;
        t.problem.nodes[static_cast<std::size_t>(n)].yValue = -0.05f / 40;
    }
    StressRunWork work;
    ASSERT_EQ(PrepareStressMaterial(t.job, 1), 1);
    ASSERT_EQ(PrepareStressStart(t.job, work.layout), 1);
    for (std::size_t p = 0; p < 4; ++p) {
        for (int i = 0; i < 3; ++i) t.run.points.stress[4 * p + static_cast<std::size_t>(i)] = 100;
    }
    ASSERT_EQ(RunStressAnalysis(t.job, work), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    const double ei = 30000, qf = 200;
    const double expected[] = {56.07, 89.55, 127.66, 162.16, 193.55};
    for (int k = 0; k < 5; ++k) {
        const double strain = 0.05 / 40 * saved[k];
        EXPECT_NEAR(strain / (1 / ei + 0.9 * strain / qf), expected[k], 0.01);
        const std::string name = t.folder + "/sand.s" + (saved[k] < 10 ? "0" : "") + std::to_string(saved[k]);
        vh::framework::PointTensorRow row;
        ASSERT_TRUE(vh::framework::ParsePointTensorRow(ResultRows(name).at(0).c_str(), row));
        EXPECT_NEAR(row.y - row.x, expected[k], 0.01 * expected[k]) << "step " << saved[k];
        EXPECT_NEAR(row.x, 100, 0.5);
    }
}

}  // namespace vh::stress::test

namespace vh::stress::test {

TEST(StressHyperbolicModelTest, PorePressureParametersGenerateThePressureOnce) {
    // One axisymmetric element of constant moduli (E 1e4, nu 0.3), B = 1 and A = 1/3, under an all-round
    // total stress increment of 30 through the nodal forces of its top and outer side.
    MeshRun t;
    t.problem.dataFilePath = t.folder + "/undrained.stv";
    t.problem.analysisType = 1;
    t.problem.view = 2;
    t.problem.unitScale = 1;
    t.problem.yieldTolerance = 0.1f;
    t.problem.maxIterations = 50;
    t.problem.displacementTolerance = 0.01f;
    t.problem.timeSteps = {{1, 1, 1}};
    StressSolverMaterial m;
    m.model = kNonlinearElastic;
    m.parameterType = kTotalParameters;
    m.p[0] = 1e4f;  // initial E, loading K 0: constant
    m.p[3] = 100;
    m.q[0] = 0.3f;
    m.q[3] = 0.9f;
    m.q[4] = 30;
    m.q[5] = 0.01f;
    m.p[4] = 1e6f;  // cohesion: far from failure
    m.bFunction = 1;
    m.aFunction = 1;
    t.problem.materials = {m};
    const auto constant = [](float y) {
        StressSolverFunction f;
        f.points = {{-1e4f, y, 0}, {1e4f, y, 0}};
        f.pointCount = 2;
        return f;
    };
    t.problem.bFunctions = {constant(1)};
    t.problem.aFunctions = {constant(1.0f / 3)};
    const float xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    StressSolverElement e;
    for (int i = 0; i < 4; ++i) e.nodes[i] = AddNode(t.problem, xy[i][0], xy[i][1]);
    e.material = 1;
    e.integrationOrder = 4;
    e.thickness = 1;
    t.problem.elements = {e};
    std::vector<StressSolverNode>& n = t.problem.nodes;
    n[0].xType = n[0].yType = kDisplacementCondition;
    n[1].yType = kDisplacementCondition;
    n[3].xType = kDisplacementCondition;
    // 30 on the top (per radian: r/6 and r/3 of it at r = 0 and 1) and on the outer side (r L / 2 each).
    n[2].xType = n[2].yType = n[1].xType = n[3].yType = kForceCondition;
    n[2].yValue = -10;
    n[3].yValue = -5;
    n[1].xValue = n[2].xValue = -15;
    StressRunWork work;
    ASSERT_EQ(PrepareStressMaterial(t.job, 1), 1);
    ASSERT_EQ(PrepareStressStart(t.job, work.layout), 1);
    for (std::size_t p = 0; p < 4; ++p) {
        for (int i = 0; i < 3; ++i) t.run.points.stress[4 * p + static_cast<std::size_t>(i)] = 100;
    }
    ASSERT_EQ(RunStressAnalysis(t.job, work), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    const double bulk = 1e4 / (3 * (1 - 2 * 0.3));
    const StressPointArrays& a = t.run.points;
    for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_NEAR(a.porePressure[p] - 0, 30, 0.3) << p;
        EXPECT_NEAR(a.stress[4 * p + 1], 130, 0.3) << p;
        const double volumetric = a.strain[4 * p] + a.strain[4 * p + 1] + a.strain[4 * p + 2];
        EXPECT_NEAR(volumetric, 30 / bulk, 0.01 * 30 / bulk) << p;
    }
}

}  // namespace vh::stress::test
