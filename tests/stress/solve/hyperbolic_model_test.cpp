// The Nonlinear-Elastic (hyperbolic) model: its tangent modulus at a point against Ei (1 - SL)^2 with the
// stress level capped, and drained triaxial tests of one element against the hyperbola it integrates and
// the unload-reload modulus.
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

namespace {

// One axisymmetric element of the sand at an all-round 100, its sides free and its top pushed down by
// the axial strain of each phase, in steps of equal strain; the steps listed are saved.
class SandTriaxial : public MeshRun {
  public:
    explicit SandTriaxial(const StressSolverMaterial& sand) {
        problem.dataFilePath = folder + "/sand.stv";
        problem.analysisType = 1;
        problem.view = 2;
        problem.unitScale = 1;
        problem.yieldTolerance = 0.1f;
        problem.maxIterations = 50;
        problem.displacementTolerance = 0.01f;
        problem.materials = {sand};
        const float xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        StressSolverElement e;
        for (int i = 0; i < 4; ++i) e.nodes[i] = AddNode(problem, xy[i][0], xy[i][1]);
        e.material = 1;
        e.integrationOrder = 4;
        e.thickness = 1;
        problem.elements = {e};
        problem.nodes[0].xType = problem.nodes[0].yType = kDisplacementCondition;
        problem.nodes[1].yType = kDisplacementCondition;
        problem.nodes[3].xType = kDisplacementCondition;
        for (int n : {2, 3}) problem.nodes[static_cast<std::size_t>(n)].yType = kDisplacementCondition;
    }
    // Runs `steps` more steps, each shortening the sample by `strain` / `steps`.
    bool Phase(int steps, double strain, const std::vector<int>& saved) {
        const int first = static_cast<int>(problem.timeSteps.size()) + 1;
        for (int i = first; i < first + steps; ++i) {
            const bool save = std::find(saved.begin(), saved.end(), i) != saved.end();
            problem.timeSteps.push_back({1, static_cast<float>(i), save ? 1 : 0});
        }
        for (int n : {2, 3})
            problem.nodes[static_cast<std::size_t>(n)].yValue = static_cast<float>(-strain / steps);
        if (first == 1) {
            if (!PrepareStressMaterial(job, 1) || !PrepareStressStart(job, work.layout)) return false;
            for (std::size_t p = 0; p < 4; ++p) {
                for (int i = 0; i < 3; ++i) run.points.stress[4 * p + static_cast<std::size_t>(i)] = 100;
            }
        }
        run.startStep = first;
        return RunStressAnalysis(job, work) == 1;
    }
    // The first point's stresses in the saved file of `step`.
    vh::framework::PointTensorRow Stresses(int step) const {
        vh::framework::PointTensorRow row;
        const std::string name = folder + "/sand.s" + (step < 10 ? "0" : "") + std::to_string(step);
        EXPECT_TRUE(vh::framework::ParsePointTensorRow(ResultRows(name).at(0).c_str(), row));
        return row;
    }
    StressRunWork work;
};

}  // namespace

TEST(StressHyperbolicModelTest, ADrainedTriaxialFollowsTheHyperbola) {
    SandTriaxial t(DuncanChangSand());
    const int saved[] = {2, 4, 8, 16, 40};
    ASSERT_TRUE(t.Phase(40, 0.05, {2, 4, 8, 16, 40})) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    const double ei = 30000, qf = 200;
    const double expected[] = {56.07, 89.55, 127.66, 162.16, 193.55};
    for (int k = 0; k < 5; ++k) {
        const double strain = 0.05 / 40 * saved[k];
        EXPECT_NEAR(strain / (1 / ei + 0.9 * strain / qf), expected[k], 0.01);
        const vh::framework::PointTensorRow row = t.Stresses(saved[k]);
        EXPECT_NEAR(row.y - row.x, expected[k], 0.01 * expected[k]) << "step " << saved[k];
        EXPECT_NEAR(row.x, 100, 0.5);
    }
}

TEST(StressHyperbolicModelTest, UnloadingAndReloadingFollowTheUnloadReloadModulus) {
    // Loaded to 2 %, unloaded by 0.05 % and reloaded by as much, then loaded on to 3 %. With Kur 600 the
    // unloading and reloading are elastic with Eur = Kur Pa (s3 / Pa)^n = 60 000 (s3 stays 100, so
    // dq = Eur de); back at the largest deviator reached, the sand goes on along its hyperbola as if it
    // had not been unloaded.
    StressSolverMaterial sand = DuncanChangSand();
    sand.p[5] = 600;
    SandTriaxial t(sand);
    const auto hyperbola = [](double strain) { return strain / (1 / 30000.0 + 0.9 * strain / 200); };
    ASSERT_TRUE(t.Phase(16, 0.02, {16})) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    const double peak = t.Stresses(16).y - t.Stresses(16).x;
    EXPECT_NEAR(peak, hyperbola(0.02), 0.01 * hyperbola(0.02));
    ASSERT_TRUE(t.Phase(4, -0.0005, {18, 20}));
    const double eur = 60000;
    EXPECT_NEAR(t.Stresses(18).y - t.Stresses(18).x, peak - eur * 0.00025, 0.005 * peak);
    EXPECT_NEAR(t.Stresses(20).y - t.Stresses(20).x, peak - eur * 0.0005, 0.005 * peak);
    ASSERT_TRUE(t.Phase(4, 0.0005, {22, 24}));
    EXPECT_NEAR(t.Stresses(22).y - t.Stresses(22).x, peak - eur * 0.00025, 0.005 * peak);
    EXPECT_NEAR(t.Stresses(24).y - t.Stresses(24).x, peak, 0.005 * peak);
    ASSERT_TRUE(t.Phase(8, 0.01, {32}));
    EXPECT_NEAR(t.Stresses(32).y - t.Stresses(32).x, hyperbola(0.03), 0.01 * hyperbola(0.03));
    for (const int step : {18, 20, 22, 24, 32}) EXPECT_NEAR(t.Stresses(step).x, 100, 0.5) << step;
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
