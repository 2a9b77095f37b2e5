// A step's boundary values: the shares of a q edge's flux at its nodes, the modifier of a temperature that
// follows a function, the refusal of functions in a steady state, and the plan view's nodal areas.
#include <gtest/gtest.h>

#include "linalg/skyline.h"
#include "tests/thermal/solve/thermal_test_problem.h"
#include "thermal/solve/thermal_boundary_values.h"
#include "thermal/solve/thermal_messages.h"
#include "thermal/solve/thermal_run_setup.h"

namespace vh::thermal::test {

namespace {

// One 8-node square of side 2 (corners at x, y = 0 or 2) with a q edge along x = 0, or a first-order
// triangle when `triangle`; the corner at the origin may be moved along x to put the edge off the axis.
struct OneElement {
    ThermalProblem problem;
    ThermalRunState run;
    RecordingChannel channel;
    ThermalJob job{problem, run, channel};

    OneElement(int view, bool midsides, float x0 = 0.0f) {
        problem.view = view;
        problem.analysisKind = kTransient;
        const float xy[8][2] = {{2, 2}, {x0, 2}, {x0, 0}, {2, 0}, {1, 2}, {x0, 1}, {1, 0}, {2, 1}};
        for (const auto& p : xy) problem.nodes.push_back({p[0], p[1]});
        problem.temperatures.assign(8, {});
        SolverElement element;
        element.thickness = 1;
        for (int k = 0; k < (midsides ? 8 : 4); ++k) element.nodes[k] = k + 1;
        element.material = 1;
        element.integrationOrder = midsides ? 9 : 4;
        problem.elements.push_back(element);
        problem.materials.push_back({1, 0});
        problem.conductivityFunctions.push_back({2, 0, 1.5f, {{-1, 1}, {1, 1}}});
        for (int node : {2, 3, 6})
            problem.nodes[static_cast<std::size_t>(node - 1)].boundaryKind = kUnitFluxBoundary;
        problem.edges.push_back({2, 0, 3, 1, 0, 0, 0, 1.0f});
        EXPECT_EQ(FitFunctionsAndSetNodeCodes(job), 1);
        EXPECT_EQ(PrepareThermalSystem(job), 1);
    }
    float Flux(int node) const { return problem.nodes[static_cast<std::size_t>(node - 1)].boundaryFlux; }
};

struct EdgeCase {
    const char* name;
    int view;
    bool midsides;
    float x0;
    float first, second, middle;  // node 2, node 3, node 6
};

class EdgeFluxTest : public ::testing::TestWithParam<EdgeCase> {};

// q = 1 on an edge of length 2: halves without a mid-side node, L/6, L/6 and 2L/3 with one; about the
// axis each share takes its radius, and an edge on the axis takes nothing.
TEST_P(EdgeFluxTest, SharesTheEdgesFluxAmongItsNodes) {
    const EdgeCase& c = GetParam();
    OneElement one(c.view, c.midsides, c.x0);
    ASSERT_EQ(ComputeEdgeBoundaryFluxes(one.job), 1);
    EXPECT_FLOAT_EQ(one.Flux(2), c.first);
    EXPECT_FLOAT_EQ(one.Flux(3), c.second);
    EXPECT_FLOAT_EQ(one.Flux(6), c.middle);
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeFluxTest,
                         ::testing::Values(EdgeCase{"Plane", kTwoDimensional, false, 0, 1, 1, 0},
                                           EdgeCase{"PlaneWithMidside", kTwoDimensional, true, 0, 2.0f / 6,
                                                    2.0f / 6, 4.0f / 3},
                                           EdgeCase{"OnTheAxis", kAxisymmetric, true, 0, 0, 0, 0},
                                           EdgeCase{"OffTheAxis", kAxisymmetric, false, 0.5f, 0.5f, 0.5f, 0},
                                           EdgeCase{"OffTheAxisWithMidside", kAxisymmetric, true, 0.5f,
                                                    0.5f / 3, 0.5f / 3, 2.0f / 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A temperature that follows a function is scaled about the phase-change temperature by its modifier.
TEST(BoundaryValuesTest, AModifierScalesTheTemperatureAboutThePhaseChangeTemperature) {
    for (const auto& [tf, expected] : {std::pair{0.0f, 4.0f}, std::pair{-2.0f, 3.0f}}) {
        OneElement one(kTwoDimensional, false);
        ThermalProblem& p = one.problem;
        p.phaseChangeTemperature = tf;
        p.boundaryFunctions.push_back({1, 0, 2, 0, 10, 0, 1.5f, {{0, 8}, {10, 8}}});
        p.modifierFunctions.push_back({2, 0, 1.5f, {{-100, 0.5f}, {100, 0.5f}}});
        SolverNode& node = p.nodes[0];
        node.boundaryKind = kTemperatureBoundary;
        node.boundaryFunction = 1;
        node.modifierFunction = 1;
        ASSERT_EQ(FitFunctionsAndSetNodeCodes(one.job), 1);
        ASSERT_EQ(UpdateThermalBoundaryValues(one.job), 1);
        EXPECT_FLOAT_EQ(node.boundaryValue, expected) << "Tf " << tf;
        EXPECT_EQ(one.run.nodeCodes[0], vh::linalg::NODE_PRESCRIBED);
    }
}

TEST(BoundaryValuesTest, ASteadyStateRefusesABoundaryFunction) {
    OneElement one(kTwoDimensional, false);
    one.problem.analysisKind = kSteadyState;
    one.problem.boundaryFunctions.push_back({2, 0, 2, 0, 10, 0, 1.5f, {{0, 1}, {10, 1}}});
    one.problem.nodes[0].boundaryKind = kNodalFluxBoundary;
    one.problem.nodes[0].boundaryFunction = 1;
    ASSERT_EQ(FitFunctionsAndSetNodeCodes(one.job), 1);
    EXPECT_EQ(UpdateThermalBoundaryValues(one.job), 0);
    ASSERT_EQ(one.channel.messages.size(), 1u);
    EXPECT_EQ(one.channel.messages[0].first, kMsgSteadyBoundaryFunction);
}

// A repeating function takes the time within its cycle: the flag must be 0 or 1, and a repeating one needs
// a cycle longer than 0.
TEST(BoundaryValuesTest, ABoundaryFunctionWithoutAUsableCycleIsRefused) {
    struct Case {
        const char* what;
        int cycle;
        float first, last;
    };
    for (const Case& c :
         {Case{"ending at 0", 1, -10, 0}, Case{"ending below 0", 1, -20, -10}, Case{"flag 2", 2, 0, 10}}) {
        OneElement one(kTwoDimensional, false);
        one.problem.boundaryFunctions.push_back(
            {1, 0, 2, c.cycle, c.last, 0, 1.5f, {{c.first, 8}, {c.last, 8}}});
        one.problem.nodes[0].boundaryKind = kTemperatureBoundary;
        one.problem.nodes[0].boundaryFunction = 1;
        one.channel.messages.clear();
        EXPECT_EQ(FitFunctionsAndSetNodeCodes(one.job), 0) << c.what;
        ASSERT_EQ(one.channel.messages.size(), 1u) << c.what;
        EXPECT_EQ(one.channel.messages[0].first, kMsgFunctionInvalid) << c.what;
    }
}

// In plan view a first-order triangle gives each of its flux nodes a third of its area.
TEST(BoundaryValuesTest, APlanViewTriangleGivesEachCornerAThirdOfItsArea) {
    OneElement one(kPlanView, false);
    SolverElement& triangle = one.problem.elements[0];
    triangle.nodes[3] = 0;
    triangle.integrationOrder = 3;
    for (SolverNode& node : one.problem.nodes) node.boundaryKind = kAreaFluxBoundary;
    ASSERT_EQ(PrepareThermalSystem(one.job), 1);
    ASSERT_EQ(ComputePlanViewNodalAreas(one.job), 1);
    for (int node : {1, 2, 3})
        EXPECT_NEAR(one.problem.nodes[static_cast<std::size_t>(node - 1)].planArea, 2.0f / 3, 1e-6f);
    EXPECT_EQ(one.problem.nodes[3].planArea, 0.0f);
}

}  // namespace

}  // namespace vh::thermal::test
