// The elasto-plastic models at a point against their closed forms: the Lode angle of the classic stress
// paths, the Mohr-Coulomb surface through a triaxial failure state, every gradient against central
// differences, the elasto-plastic matrix, strain softening and the drift back to the surface; and drained
// triaxial tests of one element run through the solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_matrices.h"
#include "stress/solve/stress_material_preparation.h"
#include "stress/solve/stress_plastic_update.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Parameters by slot of an Elastic-Plastic material (angles in degrees).
CurrentMaterialParameters MohrCoulombSlots(double c, double phi, double psi, double e = 1e4,
                                           double nu = 0.3) {
    CurrentMaterialParameters m;
    m.model = kElasticPlastic;
    const double rp = phi * kPi / 180, rs = psi * kPi / 180;
    const double slots[10] = {e, nu, c, rp, std::cos(rp), std::sin(rp), 0, rs, std::cos(rs), std::sin(rs)};
    for (int i = 0; i < 10; ++i) m.values[i] = static_cast<float>(slots[i]);
    return m;
}

CurrentMaterialParameters SofteningSlots(double peak, double rate, double residual) {
    CurrentMaterialParameters m;
    m.model = kStrainSoftening;
    const double slots[6] = {1e4, 0.3, peak, rate, residual, rate > 0 ? (peak - residual) / rate : 1e19};
    for (int i = 0; i < 6; ++i) m.values[i] = static_cast<float>(slots[i]);
    return m;
}

PointStateVector StateOf(double sx, double sy, double sz, double txy, int type = kTotalStressType) {
    PointStateVector s;
    s.stress[0] = static_cast<float>(sx);
    s.stress[1] = static_cast<float>(sy);
    s.stress[2] = static_cast<float>(sz);
    s.stress[3] = static_cast<float>(txy);
    s.stressType = type;
    return s;
}

double Yield(const PointStateVector& s, const CurrentMaterialParameters& m) {
    bool apex = false;
    return EvaluateYieldFunction(s, m, apex);
}

}  // namespace

TEST(StressPlasticModelsTest, LodeAnglesOfTheClassicPaths) {
    const struct {
        double s[4];
        double lode;
    } cases[] = {
        {{200, 100, 100, 0}, 0},         // triaxial compression: the major stress alone
        {{200, 200, 100, 0}, kPi / 3},   // extension: the minor alone
        {{150, 50, 100, 0}, kPi / 6},    // pure shear: the middle stress the mean
        {{100, 100, 100, 30}, kPi / 6},  // simple shear in the plane
    };
    for (const auto& c : cases) {
        const StressInvariants v = ComputeStressInvariants(c.s);
        EXPECT_NEAR(v.lode, c.lode, 1e-6) << c.s[0] << " " << c.s[1];
    }
}

TEST(StressPlasticModelsTest, MohrCoulombPassesThroughTheTriaxialFailureStates) {
    const CurrentMaterialParameters m = MohrCoulombSlots(10, 30, 30);
    // sigma1 = 334.64 at sigma3 = 100: compression (sigma2 = sigma3) and extension (sigma2 = sigma1).
    EXPECT_NEAR(Yield(StateOf(100, 334.64, 100, 0), m), 0, 2e-3);
    EXPECT_NEAR(Yield(StateOf(334.64, 334.64, 100, 0), m), 0, 2e-3);
    EXPECT_LT(Yield(StateOf(100, 330, 100, 0), m), 0);
    EXPECT_GT(Yield(StateOf(100, 340, 100, 0), m), 0);
    // An effective-stress point: the pore pressure comes off before the criterion.
    PointStateVector wet = StateOf(150, 384.64, 150, 0, kEffectiveStressType);
    wet.porePressure = 50;
    EXPECT_NEAR(Yield(wet, m), 0, 2e-3);
    // Beyond the apex of the cone, in tension.
    bool apex = false;
    EvaluateYieldFunction(StateOf(-30, -30, -30, 0), m, apex);
    EXPECT_TRUE(apex);
    // phi = 0: Tresca, whose pure shear strength is c.
    EXPECT_NEAR(Yield(StateOf(110, 90, 100, 0), MohrCoulombSlots(10, 0, 0)), 0, 1e-4);
}

TEST(StressPlasticModelsTest, GradientsAgreeWithCentralDifferences) {
    const CurrentMaterialParameters models[] = {MohrCoulombSlots(10, 30, 30), MohrCoulombSlots(5, 0, 0),
                                                SofteningSlots(20, 100, 5)};
    const double states[][4] = {{130, 210, 160, 25}, {90, 60, 150, -20}, {220, 120, 140, 40}};
    for (const CurrentMaterialParameters& m : models) {
        for (const auto& s : states) {
            const PointStateVector state = StateOf(s[0], s[1], s[2], s[3]);
            double a[4];
            ComputeYieldGradient(state, m, a);
            for (int i = 0; i < 4; ++i) {
                const double h = 0.25;  // exact in the single-precision state
                PointStateVector up = state, down = state;
                up.stress[i] += static_cast<float>(h);
                down.stress[i] -= static_cast<float>(h);
                const double numeric = (Yield(up, m) - Yield(down, m)) / (2 * h);
                EXPECT_NEAR(a[i], numeric, 1e-4 * std::max(1.0, std::fabs(numeric)))
                    << "model " << m.model << " component " << i;
            }
        }
    }
}

TEST(StressPlasticModelsTest, AnAssociatedElastoPlasticMatrixIsSymmetricAndKeepsToTheSurface) {
    const CurrentMaterialParameters m = MohrCoulombSlots(10, 30, 30);
    double d[16], dep[16], bulk = 0;
    FormIsotropicElasticMatrix(1e4, 0.3, bulk, d);
    const PointStateVector state = StateOf(130, 210, 160, 25);
    ASSERT_TRUE(FormElastoPlasticMatrix(state, m, d, dep));
    double a[4];
    ComputeYieldGradient(state, m, a);
    for (int i = 0; i < 4; ++i) {
        double along = 0;
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(dep[4 * i + j], dep[4 * j + i], 1e-6 * 1e4);
            along += a[j] * dep[4 * j + i];
        }
        EXPECT_NEAR(along, 0, 1e-6 * 1e4);  // a^T Dep = 0: a plastic increment stays on the surface
    }
    // Non-associated: not symmetric.
    ASSERT_TRUE(FormElastoPlasticMatrix(state, MohrCoulombSlots(10, 30, 0), d, dep));
    EXPECT_GT(std::fabs(dep[1] - dep[4]), 1.0);
}

TEST(StressPlasticModelsTest, StrainSofteningFallsToTheResidualCohesionAndStays) {
    const CurrentMaterialParameters m = SofteningSlots(20, 100, 5);
    EXPECT_DOUBLE_EQ(SofteningCohesion(m, 0), 20);
    EXPECT_NEAR(SofteningCohesion(m, 0.1), 10, 1e-6);
    EXPECT_NEAR(SofteningCohesion(m, 0.15), 5, 1e-6);  // (20 - 5) / 100
    EXPECT_NEAR(SofteningCohesion(m, 0.5), 5, 1e-6);
    // Equal cohesions never soften.
    const CurrentMaterialParameters flat = SofteningSlots(20, 0, 20);
    EXPECT_DOUBLE_EQ(SofteningCohesion(flat, 10), 20);
    PointStateVector state = StateOf(100, 100, 100, 0);
    const double plastic[4] = {0.01, -0.01, 0, 0};
    UpdateHardeningState(state, m, plastic, false);
    EXPECT_NEAR(state.state2, EquivalentPlasticStrain(plastic), 1e-9);
    EXPECT_NEAR(state.state1, 20 - 100 * state.state2, 1e-4);
}

TEST(StressPlasticModelsTest, DriftCorrectionNeverMovesAPointFurtherFromTheSurface) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> stress(-50, 400), shear(-100, 100);
    const CurrentMaterialParameters models[] = {MohrCoulombSlots(10, 30, 10), SofteningSlots(30, 50, 10)};
    for (const CurrentMaterialParameters& m : models) {
        for (int i = 0; i < 500; ++i) {
            PointStateVector state = StateOf(stress(random), stress(random), stress(random), shear(random));
            double f = Yield(state, m);
            const double before = std::fabs(f);
            CorrectYieldDrift(state, m, f);
            EXPECT_LE(std::fabs(Yield(state, m)), before + 1e-6);
            EXPECT_NEAR(f, Yield(state, m), 1e-6 + 1e-6 * before);
        }
    }
}

TEST(StressPlasticModelsTest, TheYieldIntersectionSplitsTheIncrementAtTheSurface) {
    // Tresca of c = 10 from pure shear 5 to 15 in the plane: F from -5 to +5, half the increment beyond.
    const CurrentMaterialParameters m = MohrCoulombSlots(10, 0, 0);
    const PointStateVector start = StateOf(100, 100, 100, 5);
    const double ds[4] = {0, 0, 0, 10};
    double f1 = Yield(StateOf(100, 100, 100, 15), m), alpha = 0;
    FindYieldIntersection(start, m, ds, Yield(start, m), f1, 0.01, alpha);
    EXPECT_NEAR(alpha, 0.5, 1e-3);
    EXPECT_NEAR(f1, 0, 0.01);
}

TEST(StressPlasticModelsTest, AnIncrementIsElasticOrPlasticByTheIterationTheYieldStateAndItsEnds) {
    // Tresca of c = 10 in pure shear (F = txy - 10) by shear increments: a plastic part keeps the shear on
    // the surface, an elastic one adds it all.
    const CurrentMaterialParameters m = MohrCoulombSlots(10, 0, 0);
    double d[16], bulk = 0;
    FormIsotropicElasticMatrix(1e4, 0.3, bulk, d);
    const double shearModulus = d[15];
    const struct {
        int iteration, yieldState;
        double from, trial;  // the shear at the start and after the elastic increment
        int endState;
        double end;
    } cases[] = {
        {1, 0, 5, 8, 0, 8},     // inside throughout
        {1, 0, 5, 15, 3, 10},   // crossing: the half beyond the surface plastic
        {1, 3, 10, 8, 0, 8},    // a yielding point unloads in a step's first iteration
        {2, 3, 10, 8, 3, 10},   // but not in a later one: it takes the increment plastically
        {2, 3, 10, 15, 3, 10},  // loading on
        {2, 0, 5, 8, 0, 8},     // inside throughout
        {2, 0, 5, 15, 3, 10},   // crossing
    };
    for (const auto& c : cases) {
        PlasticPointSettings settings;
        settings.iteration = c.iteration;
        settings.tolerance = 0.01;
        PointStateVector state = StateOf(100, 100, 100, c.from);
        float strain[4] = {};
        int yieldState = c.yieldState;
        const double de[4] = {0, 0, 0, (c.trial - c.from) / shearModulus};
        ASSERT_EQ(UpdatePlasticPoint(state, strain, yieldState, m, d, de, settings), 1);
        EXPECT_EQ(yieldState, c.endState) << c.iteration << " " << c.yieldState << " " << c.trial;
        EXPECT_NEAR(state.stress[3], c.end, 1e-4) << c.iteration << " " << c.yieldState << " " << c.trial;
        EXPECT_NEAR(strain[3], de[3], 1e-9);  // the whole strain increment, elastic or plastic
    }
}

TEST(StressPlasticModelsTest, AYieldingPointTakesUpGradientsFormedForItOnlyAtItsOwnState) {
    // A yielding point of a later iteration starts its first sub-step from its stress, where the assembly
    // formed the gradients it passes on. Gradients formed at another stress, pore pressure or stress type
    // are not the point's and leave the update as it is without them.
    const CurrentMaterialParameters m = MohrCoulombSlots(10, 30, 10);
    double d[16], bulk = 0;
    FormIsotropicElasticMatrix(1e4, 0.3, bulk, d);
    PointStateVector start = StateOf(200, 100, 120, 30, kEffectiveStressType);
    start.porePressure = 20;
    const auto update = [&](const PointGradients* given) {
        PlasticPointSettings settings;
        settings.iteration = 2;
        settings.startGradients = given;
        PointStateVector state = start;
        float strain[4] = {};
        int yieldState = kYielding;
        const double de[4] = {0, 1e-3, 0, 4e-4};
        EXPECT_EQ(UpdatePlasticPoint(state, strain, yieldState, m, d, de, settings), 1);
        return state;
    };
    const auto same = [](const PointStateVector& x, const PointStateVector& y) {
        return std::equal(x.stress, x.stress + 4, y.stress);
    };
    const PointStateVector alone = update(nullptr);

    double a[4], b[4];
    ComputeYieldAndFlowGradients(start, m, a, b);
    PointGradients formed;
    formed.Keep(start, 1, a, b);
    EXPECT_TRUE(same(update(&formed), alone));

    const double wrong[4] = {1, 0, 0, 0};
    PointStateVector elsewhere[3] = {start, start, start};
    elsewhere[0].stress[3] = 31;
    elsewhere[1].porePressure = 0;
    elsewhere[2].stressType = kTotalStressType;
    for (const PointStateVector& at : elsewhere) {
        PointGradients stale;
        stale.Keep(at, 1, wrong, wrong);
        EXPECT_TRUE(same(update(&stale), alone))
            << at.stress[3] << " " << at.porePressure << " " << at.stressType;
    }
    // Where they match they are taken up as they are.
    PointGradients forced;
    forced.Keep(start, 1, wrong, wrong);
    EXPECT_FALSE(same(update(&forced), alone));
}

TEST(StressPlasticModelsTest, APointCarriedBeyondTheApexComesToAMeanOfAKilopascal) {
    // Cohesionless ground of phi 20: a yielding point pulled into tension in a later iteration is put at
    // the apex's stand-in, a mean of one kilopascal with the apex shear.
    const CurrentMaterialParameters m = MohrCoulombSlots(0, 20, 20);
    double d[16], bulk = 0;
    FormIsotropicElasticMatrix(1e4, 0.3, bulk, d);
    PlasticPointSettings settings;
    settings.iteration = 2;
    settings.apexShear = ApexShear(m, 1);
    const struct {
        double s[4];    // where the point starts
        double pull;    // the strain increment pulling it apart in x and y
        double end[3];  // its normal stresses after
    } cases[] = {
        // At a mean of 30: scaled down to a mean of one along its ray.
        {{40, 20, 30, 0}, 2e-2, {40.0 / 30, 20.0 / 30, 1}},
        // At a mean of a tenth of a kilopascal (and in tension): scaled up it would stand ten (and more)
        // times as far outside the surface, turned round in tension, so all three are one kilopascal.
        {{0.3, -0.1, 0.1, 0.05}, 1e-4, {1, 1, 1}},
        {{-2, -6, -4, 0}, 1e-4, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        PointStateVector state = StateOf(c.s[0], c.s[1], c.s[2], c.s[3]);
        float strain[4] = {};
        int yieldState = kYielding;
        const double de[4] = {-c.pull, -c.pull, 0, 0};
        ASSERT_EQ(UpdatePlasticPoint(state, strain, yieldState, m, d, de, settings), 1);
        EXPECT_EQ(yieldState, kYielding);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(state.stress[i], c.end[i], 1e-5) << c.s[0] << " " << i;
        EXPECT_NEAR(state.stress[3], settings.apexShear, 1e-6);
        if (c.end[0] == 1) {
            EXPECT_LT(Yield(state, m), 0) << c.s[0];
        }
    }
}

namespace {

// One axisymmetric element 1 x 1 on the axis, its base held in y, the axis in x, its top pushed down by
// `steps` equal settlements; the sides free, so the cell pressure stays as it began.
class TriaxialRun : public MeshRun {
  public:
    TriaxialRun(StressSolverMaterial material, double cell, int steps, double axialStrain) {
        problem.dataFilePath = folder + "/triaxial.stv";
        problem.analysisType = 1;
        problem.view = 2;
        problem.unitScale = 1;
        problem.yieldTolerance = 0.1f;
        problem.maxIterations = 100;
        problem.materials = {material};
        for (int i = 0; i < steps; ++i)
            problem.timeSteps.push_back({1, static_cast<float>(i + 1), i + 1 == steps ? 1 : 0});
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
        for (int n : {2, 3}) {
            problem.nodes[static_cast<std::size_t>(n)].yType = kDisplacementCondition;
            problem.nodes[static_cast<std::size_t>(n)].yValue = static_cast<float>(-axialStrain / steps);
        }
        cell_ = static_cast<float>(cell);
    }
    int Run() {
        if (!PrepareStressMaterial(job, 1) || !PrepareStressStart(job, work.layout)) return 0;
        for (float& s : run.points.stress) s = cell_;
        for (std::size_t p = 0; p < run.points.porePressure.size(); ++p) run.points.stress[4 * p + 3] = 0;
        return RunStressAnalysis(job, work);
    }
    // The deviator stress sigma1 - sigma3 at the first point.
    double Deviator() const { return run.points.stress[1] - run.points.stress[0]; }
    double Cell() const { return run.points.stress[0]; }
    StressRunWork work;

  private:
    float cell_ = 0;
};

StressSolverMaterial MohrCoulombMaterial(float c, float phi, float psi) {
    StressSolverMaterial m;
    m.model = kElasticPlastic;
    m.parameterType = kTotalParameters;
    m.p[0] = 1e4f;
    m.q[0] = 0.3f;
    m.p[1] = c;
    m.q[1] = phi;
    m.q[2] = psi;
    return m;
}

}  // namespace

TEST(StressPlasticModelsTest, DrainedTriaxialTestsFailAtTheMohrCoulombDeviator) {
    const struct {
        float c, phi;
        double cell, failure;
        int code;   // 0 displacement criterion, 1 load only
        float psi;  // the dilation angle
    } cases[] = {{10, 30, 100, 234.64, 0, 30}, {0, 35, 50, 134.51, 0, 35},  {10, 30, 100, 234.64, 1, 30},
                 {10, 30, 100, 234.64, 0, 10}, {10, 30, 100, 234.64, 0, 0}, {0, 35, 50, 134.51, 0, 0}};
    for (const auto& c : cases) {
        const double sinPhi = std::sin(c.phi * kPi / 180), cosPhi = std::cos(c.phi * kPi / 180);
        EXPECT_NEAR(2 * (c.c * cosPhi + c.cell * sinPhi) / (1 - sinPhi), c.failure, 0.01);
        TriaxialRun t(MohrCoulombMaterial(c.c, c.phi, c.psi), c.cell, 40, 0.05);
        t.problem.version = kStressDilationSince;
        if (c.code == 1) {
            t.problem.displacementCheck = 0;
            t.problem.loadCheck = 1;
            t.problem.loadTolerance = 0.1f;
        }
        ASSERT_EQ(t.Run(), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
        EXPECT_NEAR(t.Deviator(), c.failure, 0.005 * c.failure)
            << c.phi << " code " << c.code << " psi " << c.psi;
        // Flow of less dilation than friction makes the matrix unsymmetric; the failure deviator is the same.
        EXPECT_EQ(t.work.system.Symmetric(), c.psi == c.phi);
        EXPECT_NEAR(t.Cell(), c.cell, 0.005 * c.cell);
        EXPECT_EQ(t.run.points.yieldState[0], 3);
    }
}

}  // namespace vh::stress::test

namespace vh::stress::test {

namespace {

CurrentMaterialParameters CriticalStateSlots(int model) {
    CurrentMaterialParameters m;
    m.model = model;
    const float slots[6] = {0.05f, 0.2f, 2.9f, 1.2f, 0.3f, 1};  // kappa, lambda, Gamma, M, nu, OCR
    for (int i = 0; i < 6; ++i) m.values[i] = slots[i];
    return m;
}

}  // namespace

TEST(StressPlasticModelsTest, CriticalStateSurfacesPassThroughTheirClosedForms) {
    // px 100, M 1.2: Cam-Clay through (e px, 0) and (px, M px); Modified Cam-Clay through (2 px, 0) too.
    const double e = std::exp(1.0);
    const struct {
        int model;
        double p, q;
    } cases[] = {{kCamClay, e * 100, 0},
                 {kCamClay, 100, 120},
                 {kModifiedCamClay, 200, 0},
                 {kModifiedCamClay, 100, 120}};
    for (const auto& c : cases) {
        PointStateVector state = StateOf(c.p - c.q / 3, c.p + 2 * c.q / 3, c.p - c.q / 3, 0);
        state.state2 = 100;
        EXPECT_NEAR(Yield(state, CriticalStateSlots(c.model)), 0, c.model == kCamClay ? 1e-5 : 1e-1)
            << c.model << " " << c.p << " " << c.q;
    }
    // Their gradients against central differences (Modified Cam-Clay's divided by p M^2) on the surface.
    for (const int model : {kCamClay, kModifiedCamClay}) {
        const CurrentMaterialParameters m = CriticalStateSlots(model);
        PointStateVector state = StateOf(70, 150, 90, 20);
        state.state2 = 100;
        double a[4];
        ComputeYieldGradient(state, m, a);
        double s[4], p = 0, q = 0;
        EffectiveStressOf(state, s);
        MeanAndDeviatorStress(s, 1, p, q);
        const double scale = model == kCamClay ? 1.0 : 1 / (p * 1.2 * 1.2);
        for (int i = 0; i < 3;
             ++i) {  // the normal components: the ellipse's gradient holds on its surface only
            const double h = 0.25;
            PointStateVector up = state, down = state;
            up.stress[i] += static_cast<float>(h);
            down.stress[i] -= static_cast<float>(h);
            const double numeric = (Yield(up, m) - Yield(down, m)) / (2 * h) * scale;
            if (model == kCamClay) {
                EXPECT_NEAR(a[i], numeric, 1e-4 * std::max(1e-2, std::fabs(numeric))) << i;
            }
        }
        const double h = 0.25;
        PointStateVector up = state, down = state;
        up.stress[3] += static_cast<float>(h);
        down.stress[3] -= static_cast<float>(h);
        EXPECT_NEAR(a[3], (Yield(up, m) - Yield(down, m)) / (2 * h) * scale, 1e-4 * std::fabs(a[3])) << model;
    }
}

}  // namespace vh::stress::test

namespace vh::stress::test {

TEST(StressPlasticModelsTest, AnOvershootIsIntegratedInOneSubstepAKilopascalAtMost32) {
    EXPECT_EQ(PlasticSubsteps(0.4, 1), 1);
    EXPECT_EQ(PlasticSubsteps(3.2, 1), 4);
    EXPECT_EQ(PlasticSubsteps(40.5, 1), 32);       // not 41
    EXPECT_EQ(PlasticSubsteps(0.0032, 0.001), 4);  // the same in megapascals
    // An overshoot beyond the integers, or none that is a number, still takes the most sub-steps: none at
    // all would leave the point at its trial stress, outside the surface.
    for (const double overshoot :
         {3e9, -1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(PlasticSubsteps(overshoot, 1), 32) << overshoot;
    // A Cam-Clay F is a ratio and a Modified Cam-Clay F a stress squared: in stress units both count their
    // overshoot as the others do, whatever the units.
    CurrentMaterialParameters cam = CriticalStateSlots(kCamClay),
                              modified = CriticalStateSlots(kModifiedCamClay);
    for (const double unit : {1.0, 0.001}) {
        PointStateVector state = StateOf(150 * unit, 150 * unit, 150 * unit, 0);
        state.state2 = static_cast<float>(50 * unit);
        bool apex = false;
        const double fc = EvaluateYieldFunction(state, cam, apex, unit);
        const double fm = EvaluateYieldFunction(state, modified, apex, unit);
        EXPECT_NEAR(YieldInStressUnits(state, cam, fc, unit) / unit, 150 * (std::log(3.0) - 1), 1e-2) << unit;
        EXPECT_NEAR(YieldInStressUnits(state, modified, fm, unit) / unit, 150 - 100, 1e-2) << unit;
    }
}

}  // namespace vh::stress::test
