// Transient conduction against the closed form of a semi-infinite column after a step of its surface
// temperature, and the drivers' handling of saved steps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/thermal/solve/thermal_test_problem.h"

namespace vh::thermal::test {

namespace {

constexpr float kColumnConductivity = 2.0f, kColumnCapacity = 2.0e6f;  // diffusivity 1e-6 m2/s
constexpr float kStepInitial = 5.0f, kStepSurface = -5.0f;
constexpr double kSecondsPerDay = 86400.0;

// A column 4 m deep of 0.02 m elements, its surface held at kStepSurface from t = 0, solved in `steps` equal
// steps up to `days`; no latent heat.
KldProblem Column(int steps, double days) {
    KldProblem kld;
    kld.analysis = {kTransient, kTwoDimensional, 0.0f, 1, 0.0f, 0};
    kld.converge = {20, 1e-5f, 10};
    for (int s = 1; s <= steps; ++s) {
        const double time = days * kSecondsPerDay * s / steps;
        kld.steps.push_back({static_cast<float>(days * kSecondsPerDay / steps), static_cast<float>(time)});
    }
    kld.MeshStrip(GradedPositions(4.0f, 200, 1.0f), 0.02f, kStepInitial);
    kld.materials = {{1, 1, kColumnCapacity, kColumnCapacity, 0.3f}};
    kld.conductivity = {{{-100.0f, kColumnConductivity}, {100.0f, kColumnConductivity}}};
    kld.unfrozen = {{{-100.0f, 1.0f}, {100.0f, 1.0f}}};
    kld.FixColumn(0, kStepSurface);
    return kld;
}

// The largest difference from (T - Ti) / (Ts - Ti) = erfc(x / 2 sqrt(alpha t)) over the column.
double ErfcError(int steps, double days) {
    ThermalTestRun run;
    EXPECT_EQ(run.Solve(Column(steps, days)), 1);
    const double alpha = kColumnConductivity / kColumnCapacity, t = days * kSecondsPerDay;
    double worst = 0;
    for (std::size_t i = 0; i < run.problem.nodes.size(); ++i) {
        const double x = run.problem.nodes[i].x;
        const double exact =
            kStepInitial + (kStepSurface - kStepInitial) * std::erfc(x / (2 * std::sqrt(alpha * t)));
        worst = std::max(worst, std::fabs(run.problem.temperatures[i].current - exact));
    }
    return worst;
}

// The implicit step is of the first order in time: halving the step halves the error.
TEST(ErfcColumnTest, TheErrorHalvesWithTheTimeStep) {
    std::vector<double> errors;
    for (int steps : {8, 16, 32, 64}) errors.push_back(ErfcError(steps, 2.0));
    for (std::size_t i = 1; i < errors.size(); ++i)
        EXPECT_NEAR(errors[i - 1] / errors[i], 2.0, 0.15) << errors[i - 1] << " then " << errors[i];
    EXPECT_LT(errors.back(), 0.05);
}

}  // namespace

}  // namespace vh::thermal::test
