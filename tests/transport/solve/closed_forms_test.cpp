// The engine's runs against the closed forms of one-dimensional transport along strips of squares with a
// given concentration at the inlet.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/transport/solve/transport_test_problem.h"

namespace vh::transport::test {
namespace {

// v = 1, D = 0.1 (longitudinal dispersivity alone), c at x = 1, t = 1.4 against Ogata and Banks: each
// scheme within its own time error.
TEST(TransportClosedForms, AdvectionDispersionFollowsOgataBanks) {
    const double exact = OgataBanks(1.0, 1.4, 1.0, 0.1);
    ASSERT_NEAR(exact, 0.838422, 1e-6);
    struct Case {
        double weight;
        double tolerance;
    };
    for (const Case c : {Case{kBackwardDifference, 0.01}, Case{kCentralDifference, 0.005}}) {
        SCOPED_TRACE(c.weight);
        Strip s;
        s.columns = EvenColumns(4.0, 0.05);
        s.timeWeight = c.weight;
        s.steps = 140;
        TransportProblem p = MakeStripProblem(s);
        UniformFlow flow = FlowOf(s, p);
        TransportRunChannel channel;
        ASSERT_EQ(RunProblem(p, flow, channel), 1);
        EXPECT_NEAR(ConcentrationAt(p, 1.0), exact, c.tolerance);
        EXPECT_EQ(flow.loads, 1);  // a steady flow is read once
    }
}

// With decay, run to the steady state: c = exp[(v - sqrt(v^2 + 4 lambda D)) x / 2D].
TEST(TransportClosedForms, SteadyAdvectionDispersionDecay) {
    Strip s;
    s.columns = EvenColumns(8.0, 0.05);
    s.halfLife = std::log(2.0) / 0.5;
    s.dt = 0.5;
    s.steps = 80;
    TransportProblem p = MakeStripProblem(s);
    UniformFlow flow = FlowOf(s, p);
    TransportRunChannel channel;
    ASSERT_EQ(RunProblem(p, flow, channel), 1);
    const double exponent = (1 - std::sqrt(1 + 4 * 0.5 * 0.1)) / (2 * 0.1);
    for (const double x : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(x);
        const double exact = std::exp(exponent * x);
        EXPECT_NEAR(ConcentrationAt(p, x) / exact, 1.0, 0.01);
    }
}

// Decay alone in a closed strip, lumped: each scheme's own closed form, (1 + k)^-n backward and
// ((1 - k/2) / (1 + k/2))^n central, with k = lambda dt.
TEST(TransportClosedForms, DecayWithoutFlowFollowsEachSchemesClosedForm) {
    const double lambda = std::log(2.0) / 10;
    struct Case {
        double weight;
        double expected;
    };
    for (const Case c : {Case{kBackwardDifference, std::pow(1 / (1 + lambda), 10)},
                         Case{kCentralDifference, std::pow((1 - lambda / 2) / (1 + lambda / 2), 10)}}) {
        SCOPED_TRACE(c.weight);
        Strip s;
        s.columns = EvenColumns(0.5, 0.1);
        s.inlet = false;
        s.darcyVelocity = 0;
        s.halfLife = 10;
        s.dt = 1;
        s.steps = 10;
        s.timeWeight = c.weight;
        TransportProblem p = MakeStripProblem(s);
        for (NodeConcentration& n : p.concentrations) n.current = n.previous = 1;
        UniformFlow flow = FlowOf(s, p);
        TransportRunChannel channel;
        ASSERT_EQ(RunProblem(p, flow, channel), 1);
        for (const NodeConcentration& n : p.concentrations) EXPECT_NEAR(n.current / c.expected, 1.0, 1e-6);
    }
    EXPECT_NEAR(std::pow(1 / (1 + lambda), 10), 0.511617, 1e-6);
    EXPECT_NEAR(std::pow((1 - lambda / 2) / (1 + lambda / 2), 10), 0.499861, 1e-6);
}

// Linear adsorption retards the solute by R = 1 + dry density Kd / theta = 3.5: the column's
// concentrations are Ogata and Banks' of v / R and D / R, and the half-concentration point stands where
// theirs does, within an element.
TEST(TransportClosedForms, AdsorptionRetardsTheFront) {
    Strip s;
    s.columns = EvenColumns(4.0, 0.05);
    s.waterContent = 0.32;
    s.darcyVelocity = 0.32;  // v = 1
    s.dryDensity = 1.6;
    s.distribution = 0.5;
    s.timeWeight = kCentralDifference;
    s.dt = 0.02;
    s.steps = 175;  // t = 3.5: v t / R = 1
    TransportProblem p = MakeStripProblem(s);
    UniformFlow flow = FlowOf(s, p);
    TransportRunChannel channel;
    ASSERT_EQ(RunProblem(p, flow, channel), 1);
    const double r = 3.5, t = 3.5;
    const auto halfPoint = [](auto concentration) {
        for (double x = 0; x < 4; x += 0.001) {
            if (concentration(x) < 0.5) return x;
        }
        return -1.0;
    };
    const double exact = halfPoint([&](double x) { return OgataBanks(x, t, 1 / r, 0.1 / r); });
    EXPECT_NEAR(halfPoint([&](double x) { return ConcentrationAt(p, x); }), exact, 0.05);
    for (const double x : {0.5, 1.0, 1.5})
        EXPECT_NEAR(ConcentrationAt(p, x), OgataBanks(x, t, 1 / r, 0.1 / r), 0.01) << x;
    EXPECT_EQ(channel.unconvergedSteps.load(), 0);
}

// An outlet at x = 1 whose dispersive flux leaves with the water ("Qd>0") keeps the infinite column's
// concentration there whatever the last element's length; one where only the water carries mass out
// ("Qd=0") piles the solute up against it.
TEST(TransportClosedForms, ExitSideLetsTheDispersiveFluxOut) {
    const double exact = OgataBanks(1.0, 1.4, 1.0, 0.1);
    std::vector<double> dispersive;
    for (const double last : {0.05, 0.1, 0.2}) {
        SCOPED_TRACE(last);
        for (const int review : {kDispersiveExit, kAdvectiveExit}) {
            Strip s;
            s.columns = EvenColumns(1.0, 0.05, last);
            s.timeWeight = kCentralDifference;
            s.dt = 0.005;
            s.steps = 280;
            s.exitReview = review;
            TransportProblem p = MakeStripProblem(s);
            UniformFlow flow = FlowOf(s, p);
            TransportRunChannel channel;
            ASSERT_EQ(RunProblem(p, flow, channel), 1);
            const double c = ConcentrationAt(p, 1.0);
            if (review == kDispersiveExit) {
                EXPECT_NEAR(c, exact, 0.01);
                dispersive.push_back(c);
            } else {
                EXPECT_GT(c, 0.88);
            }
        }
    }
    ASSERT_EQ(dispersive.size(), 3u);
    EXPECT_NEAR(dispersive[1], dispersive[0], 0.003);
    EXPECT_NEAR(dispersive[2], dispersive[0], 0.003);
}

// Zheng and Wang's first problem: a 1000 m column of 10 m elements, theta 0.25, q 0.06 m/d, alphaL 10 m,
// 2000 days of central steps of 20 days; (b) advection and dispersion, (c) with linear adsorption (R = 5),
// (d) with decay of 0.002 per day in both phases (van Genuchten and Alves). The backward step needs steps
// of 10 days for (b): at 20 its time error reaches 0.03 at 400 m.
TEST(TransportClosedForms, ZhengAndWangsFirstProblem) {
    struct Point {
        double x, c, tolerance;
    };
    struct Case {
        const char* name;
        double dryDensity, distribution, halfLife, weight, dt;
        std::vector<Point> points;
    };
    const std::vector<Point> b = {
        {300, 0.97603, 0.02}, {400, 0.82434, 0.02}, {500, 0.45781, 0.02}, {600, 0.12729, 0.02}};
    const Case cases[] = {
        {"(b)", 0, 0, 0, kCentralDifference, 20, b},
        {"(b) backward", 0, 0, 0, kBackwardDifference, 10, b},
        {"(c)", 1, 1, 0, kCentralDifference, 20, {{100, 0.54855, 0.02}, {200, 0.01227, 0.02}}},
        {"(d)",
         1,
         1,
         std::log(2.0) / 0.002,
         kCentralDifference,
         20,
         {{100, 0.03931, 0.005}, {200, 3.4e-4, 0.005}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strip s;
        s.columns = EvenColumns(1000, 10);
        s.height = 10;
        s.waterContent = 0.25;
        s.darcyVelocity = 0.06;
        s.longitudinal = 10;
        s.transverse = 1;
        s.dryDensity = c.dryDensity;
        s.distribution = c.distribution;
        s.halfLife = c.halfLife;
        s.timeWeight = c.weight;
        s.dt = c.dt;
        s.steps = static_cast<int>(std::lround(2000 / c.dt));
        TransportProblem p = MakeStripProblem(s);
        UniformFlow flow = FlowOf(s, p);
        TransportRunChannel channel;
        ASSERT_EQ(RunProblem(p, flow, channel), 1);
        for (const Point& point : c.points)
            EXPECT_NEAR(ConcentrationAt(p, point.x), point.c, point.tolerance) << point.x;
    }
}

}  // namespace
}  // namespace vh::transport::test
