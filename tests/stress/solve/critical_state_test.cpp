// Cam-Clay and Modified Cam-Clay: the initial state from the consolidation history, and isotropic
// compression and unloading of one element along the normal-consolidation and swelling lines, the same
// in kilopascals and in megapascals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/core/point_result_rows.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_material_preparation.h"
#include "stress/solve/stress_plastic_models.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/result_text.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

// lambda 0.2, kappa 0.05, M 1.2, nu 0.3, OCR 1, K0 1; Gamma puts e = 1 at p' = 200 kPa.
StressSolverMaterial CriticalStateClay(int model, double unit) {
    StressSolverMaterial m;
    m.model = model;
    m.parameterType = kEffectiveParameters;
    const double gamma = model == kCamClay ? 2.9097 : 2.9557;
    m.p[0] = 1;
    m.p[1] = 0.2f;
    m.p[2] = static_cast<float>(gamma + 0.2 * std::log(unit));  // the line at unit mean stress of the units
    m.q[0] = 0.3f;
    m.q[1] = 0.05f;
    m.q[2] = 1.2f;
    m.ko = 1;
    return m;
}

// One axisymmetric element loaded all round through the nodal forces of its top and outer side: `steps`
// steps of `increment` and as many back.
class IsotropicCell : public MeshRun {
  public:
    IsotropicCell(int model, double unit, int steps, double increment) {
        problem.dataFilePath = folder + "/cell.stv";
        problem.analysisType = 1;
        problem.view = 2;
        problem.unitScale = static_cast<float>(unit);
        problem.yieldTolerance = static_cast<float>(unit / 10);
        problem.maxIterations = 50;
        problem.displacementTolerance = 0.01f;
        problem.materials = {CriticalStateClay(model, unit)};
        const float xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        StressSolverElement e;
        for (int i = 0; i < 4; ++i) e.nodes[i] = AddNode(problem, xy[i][0], xy[i][1]);
        e.material = 1;
        e.integrationOrder = 4;
        e.thickness = 1;
        problem.elements = {e};
        std::vector<StressSolverNode>& n = problem.nodes;
        n[0].xType = n[0].yType = kDisplacementCondition;
        n[1].yType = kDisplacementCondition;
        n[3].xType = kDisplacementCondition;
        n[2].xType = n[2].yType = n[1].xType = n[3].yType = kForceCondition;
        // Per radian: a third and a sixth of the top's load at r = 1 and 0, half the side's at each end.
        SetLoad(static_cast<float>(increment));
        for (int i = 1; i <= 2 * steps; ++i) problem.timeSteps.push_back({1, static_cast<float>(i), 0});
        start_ = static_cast<float>(200 * unit);
        steps_ = steps;
    }
    void SetLoad(float increment) {
        std::vector<StressSolverNode>& n = problem.nodes;
        n[2].yValue = -increment / 3;
        n[3].yValue = -increment / 6;
        n[1].xValue = n[2].xValue = -increment / 2;
    }
    // Loads the cell for its steps; then, when asked, takes the load off again in as many steps, going on
    // from where the loading ended.
    bool Run(bool back) {
        if (!PrepareStressMaterial(job, 1) || !PrepareStressStart(job, work.layout)) return false;
        for (std::size_t p = 0; p < 4; ++p) {
            for (int i = 0; i < 3; ++i) run.points.stress[4 * p + static_cast<std::size_t>(i)] = start_;
        }
        const std::vector<TimeStepRecord> all = problem.timeSteps;
        problem.timeSteps.resize(static_cast<std::size_t>(steps_));
        if (RunStressAnalysis(job, work) != 1) return false;
        if (!back) return true;
        problem.timeSteps = all;
        SetLoad(problem.nodes[1].xValue * 2);
        run.startStep = steps_ + 1;
        return RunStressAnalysis(job, work) == 1;
    }
    double VoidRatio() const { return run.points.state1[0]; }
    StressRunWork work;

  private:
    float start_ = 0;
    int steps_ = 0;
};

}  // namespace

TEST(StressCriticalStateTest, TheInitialStateLiesOnTheYieldSurface) {
    for (const int model : {kCamClay, kModifiedCamClay}) {
        IsotropicCell t(model, 1, 1, 10);
        ASSERT_TRUE(PrepareStressMaterial(t.job, 1) && PrepareStressStart(t.job, t.work.layout));
        for (std::size_t i = 0; i < 3; ++i) t.run.points.stress[i] = 200;
        ASSERT_EQ(InitCriticalStateModels(t.job, t.work.layout), 1);
        EXPECT_NEAR(t.run.points.state1[0], 1.0, 1e-4) << model;
        EXPECT_NEAR(t.run.points.state2[0], model == kCamClay ? 200 * 0.36788 : 100, 1e-2) << model;
    }
}

TEST(StressCriticalStateTest, IsotropicCompressionFollowsTheConsolidationAndSwellingLines) {
    // 200 to 400 and back in steps of 10 kPa: e falls by lambda ln 2 and rises by kappa ln 2. The elastic
    // part is integrated with the bulk modulus v p / kappa at the start of each step, so over these steps
    // kappa ln 2 becomes kappa times the sum of 10 / p over the steps' starting pressures: 1.8 % less than
    // the closed form on the way back, 1.8 % more on the way down. That is the model's integration, not
    // an error of the run: the run meets it within 0.5 %.
    constexpr double kLambda = 0.2, kKappa = 0.05;
    double loadingSum = 0, unloadingSum = 0;
    for (int k = 0; k < 20; ++k) {
        loadingSum += 10 / (200 + 10.0 * k);
        unloadingSum += 10 / (400 - 10.0 * k);
    }
    EXPECT_NEAR(unloadingSum / std::log(2.0), 0.98219, 1e-5);
    const double expectedDown = -(kLambda - kKappa) * std::log(2.0) - kKappa * loadingSum;
    const double expectedUp = kKappa * unloadingSum;
    EXPECT_NEAR(expectedDown / (-kLambda * std::log(2.0)), 1.0046, 1e-4);
    for (const int model : {kCamClay, kModifiedCamClay}) {
        double inKilopascals[2] = {};
        for (const double unit : {1.0, 0.001}) {
            IsotropicCell loading(model, unit, 20, 10 * unit);
            ASSERT_TRUE(loading.Run(false)) << (loading.MessageIds().empty() ? 0 : loading.MessageIds()[0]);
            const double down = loading.VoidRatio() - 1;
            EXPECT_NEAR(down, expectedDown, 0.005 * std::fabs(expectedDown)) << model << " unit " << unit;
            IsotropicCell cycle(model, unit, 20, 10 * unit);
            ASSERT_TRUE(cycle.Run(true));
            const double up = cycle.VoidRatio() - loading.VoidRatio();
            EXPECT_NEAR(up, expectedUp, 0.005 * expectedUp) << model << " unit " << unit;
            // The same in megapascals as in kilopascals.
            if (unit == 1.0) {
                inKilopascals[0] = down;
                inKilopascals[1] = up;
            } else {
                EXPECT_NEAR(down, inKilopascals[0], 0.005 * std::fabs(inKilopascals[0])) << model;
                EXPECT_NEAR(up, inKilopascals[1], 0.005 * inKilopascals[1]) << model;
            }
        }
    }
}

namespace {

// One axisymmetric element from the isotropic state e = 1 at p' = 200 kPa, the cell pressure held, the top
// pushed down by `strain` in `steps` equal steps; the steps listed are saved.
class DrainedTriaxial : public MeshRun {
  public:
    DrainedTriaxial(int model, double unit, int steps, double strain, const std::vector<int>& saved)
        : unit_(unit) {
        problem.dataFilePath = folder + "/clay.stv";
        problem.analysisType = 1;
        problem.view = 2;
        problem.unitScale = static_cast<float>(unit);
        problem.yieldTolerance = static_cast<float>(unit / 10);
        problem.maxIterations = 50;
        problem.displacementTolerance = 0.01f;
        problem.materials = {CriticalStateClay(model, unit)};
        for (int i = 1; i <= steps; ++i) {
            const bool save = std::find(saved.begin(), saved.end(), i) != saved.end();
            problem.timeSteps.push_back({1, static_cast<float>(i), save ? 1 : 0});
        }
        const float xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        StressSolverElement e;
        for (int i = 0; i < 4; ++i) e.nodes[i] = AddNode(problem, xy[i][0], xy[i][1]);
        e.material = 1;
        e.integrationOrder = 4;
        e.thickness = 1;
        problem.elements = {e};
        std::vector<StressSolverNode>& n = problem.nodes;
        n[0].xType = n[0].yType = kDisplacementCondition;
        n[1].yType = kDisplacementCondition;
        n[3].xType = kDisplacementCondition;
        for (int k : {2, 3}) {
            n[static_cast<std::size_t>(k)].yType = kDisplacementCondition;
            n[static_cast<std::size_t>(k)].yValue = static_cast<float>(-strain / steps);
        }
    }
    bool Run() {
        if (!PrepareStressMaterial(job, 1) || !PrepareStressStart(job, work.layout)) return false;
        for (std::size_t p = 0; p < 4; ++p) {
            for (int i = 0; i < 3; ++i)
                run.points.stress[4 * p + static_cast<std::size_t>(i)] = static_cast<float>(200 * unit_);
        }
        return RunStressAnalysis(job, work) == 1;
    }
    // The first point's stresses in the saved file of `step`, in kilopascals.
    vh::framework::PointTensorRow Stresses(int step) const {
        vh::framework::PointTensorRow row;
        const std::string name = folder + "/clay.s" + (step < 10 ? "0" : "") + std::to_string(step);
        EXPECT_TRUE(vh::framework::ParsePointTensorRow(ResultRows(name).at(0).c_str(), row));
        row.x = static_cast<float>(row.x / unit_);
        row.y = static_cast<float>(row.y / unit_);
        row.z = static_cast<float>(row.z / unit_);
        return row;
    }
    StressRunWork work;

  private:
    double unit_;
};

}  // namespace

TEST(StressCriticalStateTest, DrainedTriaxialTestsHardenTowardsTheCriticalState) {
    // From the isotropic state e = 1 at p' = 200, the cell pressure held, the top pushed down to 20 %.
    const struct {
        int model;
        double q[3];  // at 5, 10 and 20 % axial strain
    } cases[] = {{kModifiedCamClay, {159.9, 239.1, 327.9}}, {kCamClay, {79.6, 152.6, 266.6}}};
    const int saved[] = {40, 80, 160};
    for (const auto& c : cases) {
        double inKilopascals[3] = {};
        for (const double unit : {1.0, 0.001}) {
            DrainedTriaxial t(c.model, unit, 160, 0.2, {40, 80, 160});
            ASSERT_TRUE(t.Run()) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
            for (int k = 0; k < 3; ++k) {
                const vh::framework::PointTensorRow row = t.Stresses(saved[k]);
                const double q = row.y - row.x;
                EXPECT_NEAR(q, c.q[k], 0.03 * c.q[k]) << c.model << " at " << saved[k] / 8 << " %";
                // The same in megapascals as in kilopascals.
                if (unit == 1.0)
                    inKilopascals[k] = q;
                else
                    EXPECT_NEAR(q, inKilopascals[k], 0.005 * inKilopascals[k]) << c.model << " in MPa";
            }
        }
    }
}

TEST(StressCriticalStateTest, DrainedTriaxialTestsEndAtTheCriticalState) {
    // Pushed on to 100 % axial strain, the point comes to rest near q = M p' on the line the cell pressure
    // allows, p' = 200 / (1 - M / 3) = 333.33 and q = 400, at the void ratio of the critical-state line
    // there (0.79386 and 0.74783 with the suite's Gamma). An update hardens the surface once, after its
    // sub-steps, so the stress runs ahead of it by an amount that goes with the strain step: with steps of
    // 1/8 % it settles 2.5 % high in q and 0.005 low in e, with steps four times smaller a quarter of that
    // or less; the limit is the critical state itself.
    constexpr double kM = 1.2, kLambda = 0.2;
    const double p = 200 / (1 - kM / 3), q = kM * p;
    EXPECT_NEAR(p, 333.33, 1e-2);
    for (const int model : {kModifiedCamClay, kCamClay}) {
        // Gamma is the specific volume of the critical-state line at unit mean stress.
        const double e = (model == kCamClay ? 2.9097 : 2.9557) - kLambda * std::log(p) - 1;
        EXPECT_NEAR(e, model == kCamClay ? 0.74783 : 0.79386, 1e-3) << model;
        double qAbove[2] = {}, eBelow[2] = {};
        const int steps[2] = {800, 3200};
        for (int k = 0; k < 2; ++k) {
            DrainedTriaxial t(model, 1, steps[k], 1.0, {steps[k]});
            ASSERT_TRUE(t.Run()) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
            const vh::framework::PointTensorRow row = t.Stresses(steps[k]);
            EXPECT_EQ(row.x, 200.0f) << model;
            EXPECT_NEAR((row.x + row.y + row.z) / 3, p, 0.015 * p) << model << " " << steps[k];
            qAbove[k] = row.y - row.x - q;
            eBelow[k] = e - t.run.points.state1[0];
        }
        EXPECT_GT(qAbove[0], 0) << model;
        EXPECT_LT(qAbove[0], 0.03 * q) << model;
        EXPECT_LT(eBelow[0], 0.0075) << model;
        EXPECT_LT(std::fabs(qAbove[1]), 0.3 * qAbove[0]) << model;
        EXPECT_LT(std::fabs(eBelow[1]), 0.3 * eBelow[0]) << model;
        EXPECT_NEAR(qAbove[1], 0, 0.01 * q) << model;
        EXPECT_NEAR(eBelow[1], 0, 0.0015) << model;
    }
}

}  // namespace vh::stress::test
