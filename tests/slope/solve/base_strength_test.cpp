/*
 * Checks the strength worked out at the base of a slice: cohesion force, tan phi, the stress at
 * which a second segment takes over, and the combined term cp. Most tests pass one hand-made slice
 * through Analyse, which runs the computation steps in order. ApplyShearNormalFunction and
 * ApplySecondSegment then work on that analysed slice, since they need a normal stress at the
 * base. The last two tests run a whole circle through TwoSoilSlope, to see that soils do not
 * affect each other and that a failing slice is reported for its surface.
 */
#include "slope/solve/base_strength.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "slope/solve/slice_analysis.h"
#include "slope/solve/slice_weight.h"
#include "slope/solve/trial_surfaces.h"
#include "tests/slope/solve/solve_test_support.h"
#include "testsupport/slope_test_problem.h"

namespace vh::slope {
namespace {

// In radians, unlike the friction angles of the soils, which are in degrees.
const float kAlpha = 0.2f;
// A round length instead of width / cos(alpha), about 2.04, so that a cohesion force is exactly
// twice the cohesion.
const float kBeta = 2;

float TanDeg(float degrees) {
    return std::tan(degrees * 0.0174532924f);
}

// A slice of weight 100 whose base of length 2 and angle 0.2 lies 3 below the top of its soil, at y = -3,
// with a pore pressure of 10.
SliceState StrengthSlice() {
    SliceState s;
    s.mid = 5;
    s.width = 2;
    s.weight = 100;
    s.baseY = -3;
    s.soil = 1;
    s.alpha = kAlpha;
    // Must stay the same angle as alpha, because both forms are fields of the slice.
    s.alphaDegrees = kAlpha * 57.29578f;
    s.baseLength = kBeta;
    s.shearArm = 12;
    s.u = 10;
    // Pore pressure times base length, 10 * 2; set by hand here, so a test that changes one has to
    // consider the other.
    s.waterForce = 20;
    return s;
}

// A function with the same value at both ends of the range from -90 to 90 degrees, so the base
// angle does not matter. The third number of a point is its slope, and pointCount has to match the
// points.
StrengthFunction Constant(float value) {
    StrengthFunction f;
    f.points = {{-90, value, 0}, {90, value, 0}};
    f.pointCount = 2;
    return f;
}

// Takes the slice by value and returns the analysed copy, so the caller's slice stays as it was.
// The order matters: modifiers scale the strength, and the coefficients come after the friction
// and cohesion they go with. A failed modifier is recorded as a test failure but does not stop the
// later steps.
SliceState Analyse(const SlopeSolverProblem& p, SliceState s) {
    EXPECT_EQ(ComputeModifiers(p, s), kSliceDone);
    ComputeStrengthAngles(p, s);
    ComputeCohesionForce(p, s);
    BuildSliceCoefficients(p, s);
    return s;
}

TEST(BaseStrength, EachStrengthModelGivesItsHandFormula) {
    struct Case {
        const char* what;
        std::function<void(SoilColumns&, SlopeSolverProblem&)> set;
        float cohesionForce;
        float tanPhi;
        float switchStress;
    };
    // Weights of the horizontal and vertical values in model 8, about 0.9605 and 0.0395. The angle
    // itself is blended, 0.9605 * 30 + 0.0395 * 10 = 29.21 degrees, before its tangent is taken.
    const float c2 = std::cos(kAlpha) * std::cos(kAlpha), s2 = std::sin(kAlpha) * std::sin(kAlpha);
    const Case cases[] = {
        {"1 Mohr-Coulomb",
         [](SoilColumns& s, SlopeSolverProblem&) { s.model = 1, s.cohesion = 10, s.phi = s.phi2 = 30; }, 20,
         TanDeg(30), 0},
        {"1 with an anisotropic modifier of 0.5",
         [](SoilColumns& s, SlopeSolverProblem& p) {
             // Function numbers start at 1. The modifier here halves tan phi, not the angle,
             // whereas model 10 below scales the angle: 30 * 0.8 = 24 degrees.
             s.model = 1, s.cohesion = 10, s.phi = s.phi2 = 30, s.function1 = 1;
             p.anisotropicFunctions = {Constant(0.5f)};
         },
         10, 0.5f * TanDeg(30), 0},
        {"2 undrained", [](SoilColumns& s, SlopeSolverProblem&) { s.model = 2, s.cohesion = 15; }, 30, 0, 0},
        {"3 no strength", [](SoilColumns& s, SlopeSolverProblem&) { s.model = 3; }, 0, 0, 0},
        {"4 bedrock", [](SoilColumns& s, SlopeSolverProblem&) { s.model = 4; }, 0, 0, 0},
        {"5 bilinear: the first segment and its normal stress",
         [](SoilColumns& s, SlopeSolverProblem&) {
             s.model = 5, s.cohesion = 5, s.phi = 30, s.phi2 = 10, s.normalBreak = 50;
         },
         10, TanDeg(30), 50},
        {"6 c with depth below the layer top",
         [](SoilColumns& s, SlopeSolverProblem&) { s.model = 6, s.cohesion = 5, s.cohesionRate = 2; }, 2 * 11,
         0, 0},
        {"6 held at C - Maximum",
         [](SoilColumns& s, SlopeSolverProblem&) {
             // The depth is 3, so c would be 5 + 2 * 3 = 11; the limit holds it at 8.
             s.model = 6, s.cohesion = 5, s.cohesionRate = 2, s.cohesionMax = 8;
         },
         2 * 8, 0, 0},
        {"6 a negative rate stops at C - Maximum",
         [](SoilColumns& s, SlopeSolverProblem&) {
             // With a falling c the limit acts as a floor: 5 - 3 = 2 is raised to 4.
             s.model = 6, s.cohesion = 5, s.cohesionRate = -1, s.cohesionMax = 4;
         },
         2 * 4, 0, 0},
        {"7 c with depth below the datum",
         [](SoilColumns& s, SlopeSolverProblem&) {
             // The depth is measured from the datum at y = 1, not from the layer top: 4, so c = 5
             // + 2 * 4 = 13.
             s.model = 7, s.cohesion = 5, s.cohesionRate = 2, s.datum = 1;
         },
         2 * 13, 0, 0},
        {"8 anisotropic strength by the base angle",
         [](SoilColumns& s, SlopeSolverProblem&) {
             s.model = 8, s.cohesion = 10, s.verticalCohesion = 20, s.phi = 30, s.verticalPhi = 10;
         },
         2 * (c2 * 10 + s2 * 20), TanDeg(c2 * 30 + s2 * 10), 0},
        {"10 anisotropic functions for c and phi",
         [](SoilColumns& s, SlopeSolverProblem& p) {
             s.model = 10, s.cohesion = 10, s.phi = s.phi2 = 30, s.function1 = 1, s.anisotropicFunction = 2;
             p.anisotropicFunctions = {Constant(0.5f), Constant(0.8f)};
         },
         10, TanDeg(24), 0},
        {"11 combined with depth, C below Cu",
         [](SoilColumns& s, SlopeSolverProblem&) {
             // At depth 3, C = 2 + 3 = 5 and Cu = 10 + 2 * 3 = 16. The frictional line reaches Cu
             // at a stress of (16 - 5) / tan 20.
             s.model = 11, s.phi = 20, s.cohesion = 2, s.cohesionRate = 1, s.undrainedTop = 10,
             s.undrainedRate = 2;
         },
         2 * 5, TanDeg(20), 11 / TanDeg(20)},
        {"11 C from the C/Cu ratio",
         [](SoilColumns& s, SlopeSolverProblem&) {
             // The ratio replaces the cohesion of 2: C = 0.5 * 16 = 8, which leaves 8 to be gained
             // by friction.
             s.model = 11, s.phi = 20, s.cohesion = 2, s.undrainedTop = 10, s.undrainedRate = 2,
             s.cohesionRatio = 0.5f;
         },
         2 * 8, TanDeg(20), 8 / TanDeg(20)},
        {"12 combined with datum",
         [](SoilColumns& s, SlopeSolverProblem&) {
             // Depth 4 below the datum gives C = 6 and Cu = 18, hence the 12 in the switch stress.
             s.model = 12, s.phi = 20, s.cohesion = 2, s.cohesionRate = 1, s.undrainedTop = 10,
             s.undrainedRate = 2, s.datum = 1;
         },
         2 * 6, TanDeg(20), 12 / TanDeg(20)},
        {"11 C above Cu: Cu and no switch",
         [](SoilColumns& s, SlopeSolverProblem&) {
             // C = 30 exceeds Cu = 16, so Cu is used from the start and the switch stress is 0;
             // tan phi is still reported as tan 20.
             s.model = 11, s.phi = 20, s.cohesion = 30, s.undrainedTop = 10, s.undrainedRate = 2;
         },
         2 * 16, TanDeg(20), 0},
        {"13 tau/sigma ratio of the overburden",
         [](SoilColumns& s, SlopeSolverProblem&) { s.model = 13, s.tauSigmaRatio = 0.4f; },
         (100 / (2 * std::cos(kAlpha)) - 10) * 0.4f * 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlopeSolverProblem p = test::MakeProblem({{{-100, 0}, {100, 0}}}, 20, 10);
        // The case holds a reference to soil 1 as well as the problem, so it must not resize the
        // soils.
        c.set(p.soils[1], p);
        const SliceState s = Analyse(p, StrengthSlice());
        EXPECT_NEAR(s.cohesionForce, c.cohesionForce, 1e-3f);
        EXPECT_NEAR(s.tanPhi, c.tanPhi, 1e-5f);
        EXPECT_NEAR(s.switchStress, c.switchStress, 1e-3f);
        // Friction acts on the effective stress, so the water force of 20 is taken off: for the
        // first case 20 - 0.577 * 20 = 8.45.
        EXPECT_NEAR(s.cp, c.cohesionForce - c.tanPhi * 20, 1e-3f);
        // The part of the weight normal to the base, about 98.0, from which the shear-normal test
        // derives its stress.
        EXPECT_NEAR(s.b[14], 100 * std::cos(kAlpha), 1e-3f);
    }
}

TEST(BaseStrength, ASliceWithoutWeightHasNoStrength) {
    SlopeSolverProblem p = test::MakeProblem({{{-100, 0}, {100, 0}}}, 20, 10);
    p.soils[1].cohesion = 10;
    p.soils[1].phi = 30;
    SliceState s = StrengthSlice();
    // Zero weight must override the soil's cohesion and friction, and the result is compared
    // exactly with 0.
    s.weight = 0;
    s = Analyse(p, s);
    EXPECT_EQ(s.cohesionForce, 0);
    EXPECT_EQ(s.tanPhi, 0);
}

TEST(BaseStrength, SuctionUsesPhiBAndThePoreAirPressure) {
    SlopeSolverProblem p = test::MakeProblem({{{-100, 0}, {100, 0}}}, 20, 10);
    SoilColumns& soil = p.soils[1];
    soil.cohesion = 10;
    soil.phi = soil.phi2 = 30;
    soil.phiB = 15;
    SliceState s = StrengthSlice();
    // A negative water force is suction. It adds strength through tan phi B, while the air force
    // takes off the difference between tan phi and tan phi B: 20 + 5.36 - 3.09 = 22.27.
    s.waterForce = -20;
    s.airForce = 10;
    s = Analyse(p, s);
    EXPECT_NEAR(s.cp, 20 + TanDeg(15) * 20 - (TanDeg(30) - TanDeg(15)) * 10, 1e-3f);
}

TEST(BaseStrength, TheShearNormalFunctionGivesItsTangentAtTheBaseStress) {
    // tau = 5 + sigma / 2 up to sigma = 20, continued with the end slope beyond it.
    struct Case {
        const char* what;
        std::vector<FunctionPoint> points;
        int result;
    };
    const Case cases[] = {
        {"within the data", {{0, 5, 0.5f}, {100, 55, 0.5f}}, kSliceDone},
        {"beyond the last point", {{0, 5, 0.5f}, {20, 15, 0.5f}}, kSliceDone},
        {"a falling function", {{0, 5, -0.5f}, {100, -45, -0.5f}}, kSliceUnanalysable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlopeSolverProblem p = test::MakeProblem({{{-100, 0}, {100, 0}}}, 20, 10);
        p.soils[1].model = 9;
        // Numbered from 1, like the anisotropic functions.
        p.soils[1].shearNormalFunction = 1;
        StrengthFunction f;
        f.points = c.points;
        f.pointCount = static_cast<int>(c.points.size());
        p.shearNormalFunctions = {f};
        SliceState s = Analyse(p, StrengthSlice());
        // The effective normal stress, (98.0 - 20) / 2 = 39.0. It lies inside the first case's
        // data, but beyond the last point at 20 in the second.
        const float sigma = (s.b[14] - s.waterForce) / kBeta;
        ASSERT_EQ(ApplyShearNormalFunction(p, s, sigma), c.result);
        // A falling function is refused, so there is no tangent to check for it.
        if (c.result != kSliceDone) continue;
        EXPECT_NEAR(s.tanPhi, 0.5f, 1e-5f);
        // The tangent is carried back to zero stress: tau is 24.5 at 39.0, and 24.5 - 0.5 * 39.0 =
        // 5 for both accepted cases.
        EXPECT_NEAR(s.cohesionForce, 5 * kBeta, 1e-3f);
        EXPECT_NEAR(s.phiAngle, std::atan(0.5f) * 57.29578f, 1e-3f);
        EXPECT_NEAR(s.cp, 10 - 0.5f * 20, 1e-3f);
    }
}

TEST(BaseStrength, TheSecondSegmentTakesOverBeyondTheSwitchStress) {
    SlopeSolverProblem p = test::MakeProblem({{{-100, 0}, {100, 0}}}, 20, 10);
    SoilColumns& soil = p.soils[1];
    soil.model = 5;
    soil.cohesion = 5;
    soil.phi = 30;
    soil.phi2 = 10;
    soil.normalBreak = 20;
    SliceState below = Analyse(p, StrengthSlice());
    ApplySecondSegment(p, below, 19);
    EXPECT_NEAR(below.tanPhi, TanDeg(30), 1e-6f);
    // Analysed afresh, because ApplySecondSegment changes the slice it is given.
    SliceState beyond = Analyse(p, StrengthSlice());
    ApplySecondSegment(p, beyond, 25);
    EXPECT_NEAR(beyond.tanPhi, TanDeg(10), 1e-6f);
    // The two lines meet at the switch stress: c2 = c + sigma* (tan phi - tan phi2).
    EXPECT_NEAR(beyond.cohesionForce, (5 + 20 * (TanDeg(30) - TanDeg(10))) * kBeta, 1e-3f);
    EXPECT_FLOAT_EQ(beyond.phiAngle, 10);
}

// A slope of two soils: a circle that stays in soil 1.
struct TwoSoilSlope {
    SlopeSolverProblem p = test::MakeProblem({{{-100, 0}, {100, 0}}, {{-100, -20}, {100, -20}}}, 20, 10);
    TrialSurface s;
    SurfaceWork work;
    SurfaceAnalysis a;
    TwoSoilSlope() {
        s.centre = {0, 10};
        // The circle cuts the ground at x = -5 and x = 5, and its lowest point is at y = -1.18,
        // far above the second soil at -20.
        s.radius = std::sqrt(125.0f);
        s.axis = s.centre;
    }
    // Prepares the work data and the surface, then analyses the slices. Changes to the problem or
    // the surface have to be made before this call. The code is checked to be 0 here, so a mark
    // found later comes from the analysis and not from the preparation.
    int Run() {
        test::MessageLog log;
        PrepareSurfaceWork(p, work);
        EXPECT_EQ(PrepareTrialSurface(p, s, work, log), 1);
        EXPECT_EQ(s.code, 0);
        return AnalyseSurfaceSlices({p, s, work}, a);
    }
};

TEST(BaseStrength, ASoilWithoutASecondSegmentKeepsItsFrictionBesideABilinearSoil) {
    TwoSoilSlope t;
    SoilColumns& aniso = t.p.soils[1];
    aniso.model = 8;
    // Equal horizontal and vertical values make the blend independent of the base angle, so one
    // tan phi holds for all slices of the circle.
    aniso.cohesion = aniso.verticalCohesion = 5;
    aniso.phi = aniso.verticalPhi = 30;
    SoilColumns& bilinear = t.p.soils[2];
    bilinear.model = 5;
    bilinear.phi = 30;
    // This angle belongs to soil 2, which the circle never enters; a slice of soil 1 that showed
    // tan 10 would have taken its second segment from the wrong soil.
    bilinear.phi2 = 10;
    ASSERT_EQ(t.Run(), kSliceDone);
    for (const SliceState& s : t.a.slices) {
        EXPECT_EQ(s.soil, 1);
        EXPECT_NEAR(s.tanPhi, TanDeg(30), 1e-5f);
    }
}

TEST(BaseStrength, ASliceThatCannotBeAnalysedMarksItsSurfaceAndTheSearchGoesOn) {
    struct Case {
        const char* what;
        std::function<void(TwoSoilSlope&)> set;
    };
    const Case cases[] = {
        {"a negative modifier",
         [](TwoSoilSlope& t) {
             t.p.soils[1].function1 = 1;
             t.p.anisotropicFunctions = {Constant(-0.5f)};
         }},
        {"a modifier from a function the problem lacks", [](TwoSoilSlope& t) { t.p.soils[1].function1 = 3; }},
        {"an axis below the base",
         [](TwoSoilSlope& t) {
             // The circle's lowest point is at -1.18, so an axis at -5 lies under all its slice
             // bases.
             t.s.axis = {0, -5};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh slope for each case, so that the count of unanalysable surfaces is exactly 1
        // afterwards.
        TwoSoilSlope t;
        t.p.soils[1].cohesion = 10;
        c.set(t);
        ASSERT_EQ(t.Run(), kSliceUnanalysable);
        // The analysis just returns its result; this call puts the code on the surface and adds to
        // the problem's count.
        MarkUnanalysableSurface(t.p, t.s);
        // The surface shares the code for no intersection, although this circle does cut the
        // ground.
        EXPECT_EQ(t.s.code, kCodeNoIntersection);
        EXPECT_EQ(t.p.unanalysableSurfaces, 1);
    }
}

}  // namespace
}  // namespace vh::slope
