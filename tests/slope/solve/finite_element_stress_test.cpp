#include "slope/solve/finite_element_stress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "slope/solve/trial_surfaces.h"
#include "tests/slope/solve/solve_test_support.h"
#include "testsupport/slope_test_problem.h"

namespace vh::slope {
namespace {

using test::MessageLog;

constexpr float kPi = 3.14159265f;

TEST(StressRotation, TurnsTheStressesToTheSliceBaseByTheMohrCircle) {
    struct Case {
        PointStresses stresses;
        float alpha, sign;
        float normal, shear;
    };
    // By hand: 2θ = 2(α − 90°) for a slope moving from right to left, 2(90° − α) otherwise;
    // σn = (σx + σy)/2 + (σx − σy)/2·cos2θ + τxy·sin2θ, τ = τxy·cos2θ − (σx − σy)/2·sin2θ.
    const Case cases[] = {
        {{10, 20, 5}, 30, +1, 13.1699f, -6.8301f},  // 2θ = −120°
        {{10, 20, 5}, 30, -1, 21.8301f, 1.8301f},   // 2θ = 120°
        {{10, 20, 5}, 0, -1, 20.0f, -5.0f},         // a level base carries σy and −τxy
        {{10, 20, 5}, 0, +1, 20.0f, -5.0f},
        {{-7, -7, 0}, 37, -1, -7.0f, 0.0f},  // an isotropic stress is the same on every plane
        {{100, 200, 0}, 45, -1, 150.0f, 50.0f},
    };
    for (const Case& c : cases) {
        const BaseStress b = RotateStressToBase(c.stresses, c.alpha, c.sign);
        EXPECT_NEAR(b.normal, c.normal, 1e-3f) << c.alpha << " " << c.sign;
        EXPECT_NEAR(b.shear, c.shear, 1e-3f) << c.alpha << " " << c.sign;
    }
}

TEST(StressMethodStrength, TakesTheUnsaturatedFormOnlyUnderSuction) {
    SliceState s;
    s.tanPhi = 0.5f;
    s.tanPhiB = 0.2f;
    s.cohesionForce = 6;
    s.baseLength = 2;
    s.u = 5;
    s.waterForce = 10;
    EXPECT_FLOAT_EQ(FiniteElementBaseStrength(s, 100), 100 * 0.5f + 6 - 10 * 0.5f);
    s.u = -10;
    s.waterForce = -20;
    s.airForce = 4;  // ua = 2
    EXPECT_FLOAT_EQ(FiniteElementBaseStrength(s, 100), 6 + (100 - 4) * 0.5f + (4 + 20) * 0.2f);
}

// Two square elements side by side over x in −50..50, y in −50..50, with the same stresses at every node.
SlopeSolverProblem UniformField(float sx, float sy, float txy, int direction) {
    SlopeSolverProblem p;
    p.method = 8;
    p.direction = direction;
    p.directionSign = direction == 1 ? 1.0f : -1.0f;
    p.nodes = {{0, 50}, {-50, 50}, {-50, -50}, {0, -50}, {50, 50}, {50, -50}};
    MeshElement left, right;
    left.nodes = {1, 2, 3, 4, 0, 0, 0, 0};
    right.nodes = {5, 1, 4, 6, 0, 0, 0, 0};
    p.elements = {left, right};
    p.nodeStresses.assign(p.nodes.size(), NodeStress{sx, sy, 0, txy});
    return p;
}

SliceState Slice(float mid, float baseY, float alphaDegrees, float length, float tanPhi, float cohesion) {
    SliceState s;
    s.mid = mid;
    s.left = mid - 0.5f;
    s.right = mid + 0.5f;
    s.baseY = baseY;
    s.alphaDegrees = alphaDegrees;
    s.alpha = alphaDegrees * kPi / 180;
    s.baseLength = length;
    s.tanPhi = tanPhi;
    s.cohesionForce = cohesion * length;
    return s;
}

TEST(StressMethod, AUniformFieldOnAPlaneSurfaceGivesTheClosedFormRatio) {
    // Every base at 30°: σn = 175, τ = 43.30 in the field σx = 100, σy = 200; with c = 10 and φ = 30°,
    // F = (σn·tanφ + c)/τ whatever the base lengths and wherever the slices lie in the mesh.
    SlopeSolverProblem p = UniformField(100, 200, 0, 0);
    const float tanPhi = std::tan(30 * kPi / 180);
    SurfaceAnalysis a;
    for (int i = 0; i < 12; ++i)
        a.slices.push_back(Slice(-40.0f + 7 * i, -20.0f + 4 * i, 30, 1.0f + 0.1f * i, tanPhi, 10));
    MessageLog log;
    float factor = 0;
    std::vector<SliceRecord> records(a.slices.size());
    ASSERT_EQ(SolveFiniteElementStressMethod(p, a, log, factor, &records), kStressMethodDone);
    const float normal = 150 + 25, shear = 50 * std::sin(120 * kPi / 180);
    EXPECT_NEAR(factor, (normal * tanPhi + 10) / shear, 1e-4f);
    EXPECT_TRUE(log.shown.empty());
    // The slice-force pass keeps each base's stresses and forces.
    const SliceStressForces& r = records[3].stress;
    EXPECT_FLOAT_EQ(r.sigmaX, 100);
    EXPECT_FLOAT_EQ(r.sigmaY, 200);
    EXPECT_FLOAT_EQ(r.tauXY, 0);
    EXPECT_NEAR(r.normal, normal * 1.3f, 1e-3f);
    EXPECT_NEAR(r.shearMob, shear * 1.3f, 1e-3f);
    EXPECT_NEAR(r.strength, (normal * tanPhi + 10) * 1.3f, 1e-3f);
    EXPECT_NEAR(r.localFactor, factor, 1e-4f);
    EXPECT_EQ(p.lastFoundElement, 1);  // the last slice lies in the right element

    // The mirror image moving from right to left (base angles keep their sign, which follows the movement)
    // turns the plane and the shear round and gives the same factor.
    SlopeSolverProblem m = UniformField(100, 200, 0, 1);
    SurfaceAnalysis mirrored = a;
    for (SliceState& s : mirrored.slices) s.mid = -s.mid;
    float mirroredFactor = 0;
    ASSERT_EQ(SolveFiniteElementStressMethod(m, mirrored, log, mirroredFactor), kStressMethodDone);
    EXPECT_NEAR(mirroredFactor, factor, 1e-4f);
}

TEST(StressMethod, APointOutsideTheMeshIsExtrapolatedFromTheLastElementTried) {
    SlopeSolverProblem p = UniformField(100, 200, 0, 0);
    SurfaceAnalysis a;
    a.slices = {Slice(10, 0, 30, 1, 0.5f, 0), Slice(80, 0, 30, 1, 0.5f, 0), Slice(90, 0, 30, 1, 0.5f, 0)};
    MessageLog log;
    float factor = 0;
    ASSERT_EQ(SolveFiniteElementStressMethod(p, a, log, factor), kStressMethodDone);
    // The shape functions of the element reproduce a uniform field beyond it, and the user hears it once.
    EXPECT_NEAR(factor, 175 * 0.5f / (50 * std::sin(120 * kPi / 180)), 1e-4f);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].stringId, 1892);
}

TEST(StressMethod, ShearsThatCancelGiveNoSolutionAndAZeroShearCountsAgainstTheSmallValue) {
    // In σx = 100, σy = 200 the shear on a base at +30° is the opposite of that on a base at −30°.
    SlopeSolverProblem p = UniformField(100, 200, 0, 0);
    SurfaceAnalysis a;
    a.slices = {Slice(-10, 0, 30, 1, 0.5f, 0), Slice(10, 0, -30, 1, 0.5f, 0)};
    MessageLog log;
    float factor = -1;
    EXPECT_EQ(SolveFiniteElementStressMethod(p, a, log, factor), kStressMethodNoSolution);
    EXPECT_EQ(factor, -1);

    // A level base in an isotropic field has no shear: its strength counts, its local factor is against 1e-5.
    SlopeSolverProblem iso = UniformField(50, 50, 0, 0);
    a.slices = {Slice(-10, 0, 0, 1, 0.5f, 2), Slice(10, 0, 0, 1, 0.5f, 2)};
    std::vector<SliceRecord> records(2);
    ASSERT_EQ(SolveFiniteElementStressMethod(iso, a, log, factor, &records), kStressMethodDone);
    EXPECT_NEAR(records[0].stress.strength, 50 * 0.5f + 2, 1e-4f);
    EXPECT_FLOAT_EQ(records[0].stress.shearMob, 1e-5f);
    EXPECT_NEAR(records[0].stress.localFactor, 27 / 1e-5f, 1);
    EXPECT_NEAR(factor, 54 / 2e-5f, 10);
}

TEST(StressMethod, AStrengthThatDependsOnTheNormalStressTakesItFromTheStressField) {
    // A bilinear soil turning to 10° above 1000: the weight of this shallow circle never reaches that,
    // the stress field of 5000 does.
    SlopeSolverProblem p = test::MakeProblem({{{-100, 0}, {100, 0}}}, 20, 10);
    p.method = 8;
    SoilColumns& soil = p.soils[1];
    soil.model = 5;
    soil.phi = 30;
    soil.phi2 = 10;
    soil.normalBreak = 1000;
    const SlopeSolverProblem field = UniformField(5000, 5000, 0, 0);
    p.nodes = field.nodes;
    p.elements = field.elements;
    p.nodeStresses = field.nodeStresses;
    TrialSurface s;
    s.centre = s.axis = {0, 10};
    s.radius = std::sqrt(325.0f);
    SurfaceWork work;
    MessageLog log;
    PrepareSurfaceWork(p, work);
    ASSERT_EQ(PrepareTrialSurface(p, s, work, log), 1);
    SurfaceAnalysis byWeight, byStress;
    ASSERT_EQ(AnalyseSurfaceSlices({p, s, work}, byWeight), kSliceDone);
    SlopeSolverProblem q = p;
    MeshBaseStressSource stresses(q, log);
    SliceAnalysisInput in{p, s, work};
    in.stresses = &stresses;
    ASSERT_EQ(AnalyseSurfaceSlices(in, byStress), kSliceDone);
    ASSERT_EQ(byStress.slices.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(byWeight.slices[i].phiAngle, 30) << i;
        EXPECT_EQ(byStress.slices[i].phiAngle, 10) << i;
        EXPECT_FLOAT_EQ(byStress.slices[i].tanPhi, std::tan(10 * kPi / 180)) << i;
    }
    EXPECT_TRUE(log.shown.empty());
}

TEST(StressMethod, AStopRequestEndsTheSurface) {
    SlopeSolverProblem p = UniformField(100, 200, 0, 0);
    SurfaceAnalysis a;
    a.slices = {Slice(-10, 0, 30, 1, 0.5f, 0)};
    MessageLog log;
    float factor = 0;
    std::atomic<bool> running{false};
    EXPECT_EQ(SolveFiniteElementStressMethod(p, a, log, factor, nullptr, &running), kStressMethodStopped);
}

}  // namespace
}  // namespace vh::slope
