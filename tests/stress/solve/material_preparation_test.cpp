// A material's parameters as the soil models take them, and the materials they cannot analyse.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_material_preparation.h"
#include "stress/solve/stress_messages.h"
#include "tests/stress/solve/stress_solve_test_support.h"

namespace vh::stress::test {

namespace {

// One preparation case: set fills a default material, PrepareStressMaterial rewrites it in place,
// and check reads the same object back. A row therefore states only the inputs its rule depends on
// and the slots that rule changes.
struct Case {
    const char* what;
    // The file version matters to the preparation: the two rows without a dilation angle differ
    // only in it and expect different results.
    float version;
    std::function<void(StressSolverMaterial&)> set;
    std::function<void(const StressSolverMaterial&)> check;
};

TEST(StressMaterialPreparationTest, DerivesEachModelsValues) {
    const std::vector<Case> cases = {
        {"a Poisson's ratio of 0.5", 4.23f,
         [](StressSolverMaterial& m) {
             m.model = kLinearElastic;
             m.p[0] = 1e4f;
             // At 0.5 the factor 1 - 2 nu in the elastic stiffness is zero and would be divided
             // by, so the ratio is held at 0.49.
             m.q[0] = 0.5f;
         },
         [](const StressSolverMaterial& m) { EXPECT_FLOAT_EQ(m.q[0], 0.49f); }},
        {"a Poisson's ratio of 0", 4.23f,
         [](StressSolverMaterial& m) {
             m.model = kLinearElastic;
             m.p[0] = 1e4f;
         },
         [](const StressSolverMaterial& m) { EXPECT_FLOAT_EQ(m.q[0], 0.01f); }},
        {"no dilation angle in a 4.0 file", 4.0f,
         [](StressSolverMaterial& m) {
             m.model = kElasticPlastic;
             m.p[0] = 1e4f;
             // The angle goes in as degrees and comes out in radians. With q[2] unset, a 4.0 file
             // takes the dilation angle equal to friction, so both sines checked are sin 30 = 0.5.
             m.q[1] = 30.0f;
         },
         [](const StressSolverMaterial& m) {
             EXPECT_FLOAT_EQ(m.q[2], 30.0f * kDegree);
             EXPECT_FLOAT_EQ(m.q[7], 0.5f);
             EXPECT_FLOAT_EQ(m.q[5], 0.5f);
         }},
        {"no dilation angle in a 4.1 file", 4.1f,
         [](StressSolverMaterial& m) {
             m.model = kElasticPlastic;
             m.p[0] = 1e4f;
             // The same input as the 4.0 row, but here the missing angle stays 0, whose cosine is
             // the 1 expected in p[5].
             m.q[1] = 30.0f;
         },
         [](const StressSolverMaterial& m) {
             EXPECT_FLOAT_EQ(m.q[2], 0.0f);
             EXPECT_FLOAT_EQ(m.p[5], 1.0f);
         }},
        {"equal peak and residual cohesion", 4.23f,
         [](StressSolverMaterial& m) {
             m.model = kStrainSoftening;
             m.p[0] = 1e4f;
             // With no drop from peak to residual, the softening rate of 0.1 is cleared and the
             // strain limit becomes 1e19, out of reach, instead of (20 - 20) / 0.1 = 0.
             m.p[1] = m.q[1] = 20.0f;
             m.p[2] = 0.1f;
         },
         [](const StressSolverMaterial& m) {
             EXPECT_FLOAT_EQ(m.p[2], 0.0f);
             EXPECT_FLOAT_EQ(m.q[2], 1e19f);
         }},
        {"Cam-Clay without Ko", 4.23f,
         [](StressSolverMaterial& m) {
             m.model = kCamClay;
             // Lambda 0.2 lies above kappa 0.05, as the preparation requires, so the case gets as
             // far as the Ko default.
             m.p[1] = 0.2f;
             m.q[1] = 0.05f;
             m.q[2] = 1.2f;
         },
         [](const StressSolverMaterial& m) { EXPECT_FLOAT_EQ(m.ko, 0.5f); }},
        {"a slip surface's normal stiffness of 1 kPa", 4.23f,
         [](StressSolverMaterial& m) {
             m.model = kSlipSurface;
             // The normal stiffness is raised to 10, while the 50 beside it must come through
             // unchanged.
             m.p[0] = 1.0f;
             m.q[0] = 50.0f;
         },
         [](const StressSolverMaterial& m) {
             EXPECT_FLOAT_EQ(m.p[0], 10.0f);
             EXPECT_FLOAT_EQ(m.q[0], 50.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StressTestRun run;
        run.problem.version = c.version;
        run.problem.unitScale = 1.0f;
        run.problem.materials.resize(1);
        c.set(run.problem.materials[0]);
        // Materials are numbered from 1, so number 1 is materials[0].
        ASSERT_EQ(PrepareStressMaterial(run.job, 1), 1);
        c.check(run.problem.materials[0]);
    }
}

TEST(StressMaterialPreparationTest, RefusesMaterialsNoModelCanAnalyse) {
    const struct {
        const char* what;
        int model;
        float p0, p1, q1;
        int message;
    } cases[] = {
        {"model 9", 9, 1e4f, 0, 0, kMsgInvalidModel},
        {"an elastic modulus of 0", kLinearElastic, 0, 0, 0, kMsgModulusNotPositive},
        {"an anisotropic material of one modulus", kAnisotropicElastic, 1e4f, 0, 0, kMsgModulusNotPositive},
        {"a swelling line of slope 0", kModifiedCamClay, 0, 0.2f, 0, kMsgSlopeNotPositive},
        {"kappa 0.05 and lambda 0.02", kCamClay, 0, 0.02f, 0.05f, kMsgKappaNotBelowLambda},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StressTestRun run;
        run.problem.version = 4.23f;
        run.problem.unitScale = 1.0f;
        // The bad material is the second of two, so the "2" expected below can only be its own
        // number, not a fixed first one.
        run.problem.materials.resize(2);
        StressSolverMaterial& m = run.problem.materials[1];
        m.model = c.model;
        m.p[0] = c.p0;
        m.p[1] = c.p1;
        m.q[1] = c.q1;
        EXPECT_EQ(PrepareStressMaterial(run.job, 2), 0);
        // Exactly one message is required, and this must hold before messages[0] is read.
        ASSERT_EQ(run.channel.messages.size(), 1u);
        EXPECT_EQ(run.channel.messages[0].first, c.message);
        EXPECT_EQ(run.channel.messages[0].second, "2");
    }
}

}  // namespace

}  // namespace vh::stress::test
