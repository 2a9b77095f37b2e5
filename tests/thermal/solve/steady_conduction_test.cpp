// Steady conduction against closed forms: a slab between a fixed temperature and an applied flux, and
// radial conduction through an axisymmetric annulus as its mesh is halved.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/thermal/solve/thermal_test_problem.h"

namespace vh::thermal::test {

namespace {

Points Constant(float value) {
    return {{-100.0f, value}, {100.0f, value}};
}

struct SlabCase {
    const char* name;
    float ratio;  // growth of the element widths
    int integrationOrder;
};

class SlabTest : public ::testing::TestWithParam<SlabCase> {};

// T fixed at x = L, a flux q into the face x = 0: T(x) = T0 + q (L - x) / k, exact on any mesh of the
// slab; the heat entering at one face leaves at the other.
TEST_P(SlabTest, TemperaturesAreExactAndTheEndReactionsBalance) {
    constexpr float kLength = 2.0f, kHeight = 0.5f, kConductivity = 2.5f, kFixed = 5.0f, kFlux = 10.0f;
    KldProblem kld;
    const std::vector<float> xs = GradedPositions(kLength, 7, GetParam().ratio);
    kld.MeshStrip(xs, kHeight);
    for (auto& element : kld.elements) element.integrationOrder = GetParam().integrationOrder;
    kld.materials = {{1, 0, 0, 0, 0}};
    kld.conductivity = {Constant(kConductivity)};
    const int last = static_cast<int>(xs.size()) - 1;
    kld.FixColumn(last, kFixed);
    kld.FluxOnEnd(0, kFlux);
    ThermalTestRun run;
    ASSERT_EQ(run.Solve(kld), 1) << (run.channel.messages.empty() ? "" : run.channel.messages[0].second);
    for (std::size_t i = 0; i < run.problem.nodes.size(); ++i) {
        const float x = run.problem.nodes[i].x;
        const float exact = kFixed + kFlux * (kLength - x) / kConductivity;
        EXPECT_NEAR(run.problem.temperatures[i].current, exact, 1e-5f * exact) << "node " << i + 1;
    }
    const std::vector<float>& q = run.run.rightHandSide;
    const float in = q[0] + q[1];
    const float out = q[static_cast<std::size_t>(2 * last)] + q[static_cast<std::size_t>(2 * last + 1)];
    EXPECT_NEAR(in, kFlux * kHeight, 1e-5f * kFlux);
    EXPECT_NEAR(out, -in, 1e-5f * kFlux);
    for (std::size_t i = 2; i < static_cast<std::size_t>(2 * last); ++i)
        EXPECT_EQ(q[i], 0.0f) << "inner node";
    EXPECT_TRUE(run.channel.notConverged.empty());
}

INSTANTIATE_TEST_SUITE_P(Meshes, SlabTest,
                         ::testing::Values(SlabCase{"Uniform", 1.0f, 4}, SlabCase{"Graded", 1.4f, 4},
                                           SlabCase{"NinePoints", 1.4f, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The largest nodal error of radial conduction between r1 and r2 on n equal elements.
float AnnulusError(int n) {
    constexpr float kR1 = 0.5f, kR2 = 2.0f, kT1 = 10.0f, kT2 = 0.0f;
    KldProblem kld;
    kld.analysis.view = kAxisymmetric;
    std::vector<float> xs;
    for (int i = 0; i <= n; ++i)
        xs.push_back(kR1 + (kR2 - kR1) * static_cast<float>(i) / static_cast<float>(n));
    kld.MeshStrip(xs, 0.1f);
    kld.materials = {{1, 0, 0, 0, 0}};
    kld.conductivity = {Constant(1.7f)};
    kld.FixColumn(0, kT1);
    kld.FixColumn(n, kT2);
    ThermalTestRun run;
    EXPECT_EQ(run.Solve(kld), 1);
    float worst = 0;
    for (std::size_t i = 0; i < run.problem.nodes.size(); ++i) {
        const double r = run.problem.nodes[i].x;
        const double exact = kT1 + (kT2 - kT1) * std::log(r / kR1) / std::log(kR2 / kR1);
        worst = std::max(worst, static_cast<float>(std::fabs(run.problem.temperatures[i].current - exact)));
    }
    return worst;
}

// Linear elements converge at the second order: each halving of the mesh quarters the error.
TEST(AnnulusTest, TheErrorFallsAtTheSecondOrderAsTheMeshIsHalved) {
    std::vector<float> errors;
    for (int n : {4, 8, 16, 32}) errors.push_back(AnnulusError(n));
    for (std::size_t i = 1; i < errors.size(); ++i) {
        const double order = std::log2(errors[i - 1] / errors[i]);
        EXPECT_NEAR(order, 2.0, 0.25) << "errors " << errors[i - 1] << " then " << errors[i];
    }
    EXPECT_GT(errors[0], 1e-4f);  // the coarse mesh is not exact: the order is measured, not assumed
}

}  // namespace

}  // namespace vh::thermal::test
