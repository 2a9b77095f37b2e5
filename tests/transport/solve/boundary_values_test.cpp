// The boundary values of a step: the shares of a "qm" edge, boundary functions at the step's time, the
// kinds carried by the water and the exit review.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linalg/skyline.h"
#include "tests/transport/solve/transport_test_problem.h"
#include "transport/solve/transport_boundary_values.h"
#include "transport/solve/transport_run.h"

namespace vh::transport {
namespace {

using vh::linalg::NODE_FREE;
using vh::linalg::NODE_PRESCRIBED;
using vh::linalg::NODE_UNUSED;

using test::RecordingChannel;

// One square, 2 long and 1 high: corners 1 (2, 1), 2 (0, 1), 3 (0, 0), 4 (2, 0), and a second square of a
// null material beside it (corners 4, 3, 5 (0, -1), 6 (2, -1)) whose own nodes take no part.
struct Squares {
    explicit Squares(bool midside = false, int view = kTwoDimensional) {
        problem.view = view;
        for (const auto& [x, y] :
             std::vector<std::pair<float, float>>{{2, 1}, {0, 1}, {0, 0}, {2, 0}, {0, -1}, {2, -1}}) {
            TransportNode node;
            node.x = x;
            node.y = y;
            problem.nodes.push_back(node);
        }
        SolverElement first;
        first.thickness = 1;
        first.nodes[0] = 1;
        first.nodes[1] = 2;
        first.nodes[2] = 3;
        first.nodes[3] = 4;
        if (midside) {
            TransportNode middle;
            middle.x = 1;
            problem.nodes.push_back(middle);
            first.nodes[6] = 7;  // between corners 3 and 4
        }
        first.material = 1;
        first.integrationOrder = 4;
        SolverElement second = first;
        second.nodes[0] = 4;
        second.nodes[1] = 3;
        second.nodes[2] = 5;
        second.nodes[3] = 6;
        second.nodes[6] = 0;
        second.material = 2;
        problem.elements = {first, second};
        TransportMaterial active;
        active.conductivityFunction = 1;
        problem.materials = {active, TransportMaterial{}};
        problem.timeSteps = {{1, 1, 1}, {24, 25, 1}};
        channel.active.store(true);
    }
    int Prepare() { return FitTransportFunctionsAndSetNodeCodes(job) && PrepareTransportRun(job); }
    TransportNode& Node(int n) { return problem.nodes[static_cast<std::size_t>(n - 1)]; }
    int32_t Code(int n) const { return run.nodeCodes[static_cast<std::size_t>(n - 1)]; }

    TransportProblem problem;
    TransportRunState run;
    RecordingChannel channel;
    TransportJob job{problem, run, channel};
};

TEST(TransportBoundaryValues, AnEdgesUnitMassFluxIsSharedOutByItsWeights) {
    struct Case {
        bool midside;
        int view;
        float x0;                     // the edge runs from (x0, 0) to (x0 + 2, 0)
        std::vector<float> expected;  // corners 3, 4 and the mid-side node
    };
    const Case cases[] = {
        {false, kTwoDimensional, 0, {3, 3, 0}},
        {true, kTwoDimensional, 0, {1, 1, 4}},
        {false, kAxisymmetric, 1, {5, 7, 0}},
        {true, kAxisymmetric, 1, {1, 3, 8}},  // 12 in all: q times the integral of x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.midside) + " " + std::to_string(c.view));
        Squares s(c.midside, c.view);
        for (TransportNode& node : s.problem.nodes) node.x += c.x0;
        s.problem.edges.push_back({3, 4, 0, 1, 0, 1, 3.0f, 0});
        s.Node(3).boundaryKind = s.Node(4).boundaryKind = kUnitMassFluxBoundary;
        ASSERT_EQ(s.Prepare(), 1);
        s.run.currentStep = 1;
        ASSERT_EQ(UpdateTransportBoundaryConditions(s.job), 1);
        EXPECT_FLOAT_EQ(s.Node(3).boundaryValue, c.expected[0]);
        EXPECT_FLOAT_EQ(s.Node(4).boundaryValue, c.expected[1]);
        if (c.midside) {
            EXPECT_FLOAT_EQ(s.Node(7).appliedFlux, c.expected[2]);
        }
        EXPECT_EQ(s.Code(3), NODE_FREE);
    }
}

// An edge whose element does not hold it ends the run, naming the edge.
TEST(TransportBoundaryValues, AnEdgeOutsideItsElementIsNamed) {
    Squares s;
    s.problem.edges.push_back({3, 4, 0, 1, 0, 1, 3.0f, 0});
    s.problem.edges.push_back({1, 3, 0, 1, 0, 1, 3.0f, 0});  // a diagonal
    EXPECT_EQ(s.Prepare(), 0);
    ASSERT_EQ(s.channel.messages.size(), 1u);
    EXPECT_NE(s.channel.messages[0].extra.find("2"), std::string::npos);
}

TEST(TransportBoundaryValues, FunctionsAtTheStepsTimeAndTheKindsTheWaterCarries) {
    Squares s;
    BoundaryFunction cycling;
    cycling.points = {{0, 0, 0}, {5, 2, 0}, {10, 1, 0}};
    cycling.cycle = 1;
    BoundaryFunction rising;
    rising.points = {{0, 1, 0}, {10, 11, 0}};
    s.problem.boundaryFunctions = {cycling, rising};
    s.Node(1).boundaryKind = kConcentrationBoundary;
    s.Node(1).boundaryFunction = 1;
    s.Node(2).boundaryKind = kSourceConcentration;
    s.Node(2).sourceConcentration = 2;
    s.Node(2).waterFlux = 3;
    s.Node(3).boundaryKind = kConcentrationWhileFlowing;
    s.Node(3).boundaryFunction = 2;
    s.Node(4).boundaryKind = kConcentrationOfMass;
    s.Node(4).boundaryFunction = 2;
    s.Node(5).boundaryKind = kConcentrationBoundary;  // in the null material only
    s.Node(5).storedValue = 4;
    ASSERT_EQ(s.Prepare(), 1);
    s.problem.concentrations[3].sumMass = 3;
    EXPECT_EQ(s.Code(5), NODE_UNUSED);

    // Step 0 is the start time of the table, 0.
    s.run.currentStep = 0;
    ASSERT_EQ(UpdateTransportBoundaryConditions(s.job), 1);
    EXPECT_FLOAT_EQ(s.Node(1).boundaryValue, 0);
    EXPECT_EQ(s.Code(1), NODE_PRESCRIBED);
    EXPECT_FLOAT_EQ(s.Node(2).boundaryValue, 6);  // Cs times Q
    EXPECT_EQ(s.Code(2), NODE_FREE);
    EXPECT_FLOAT_EQ(s.Node(3).boundaryValue, 0);  // no water: free, without a flux
    EXPECT_EQ(s.Code(3), NODE_FREE);
    EXPECT_FLOAT_EQ(s.Node(4).boundaryValue, 4);  // at the mass summed, 3
    EXPECT_EQ(s.Code(4), NODE_PRESCRIBED);
    EXPECT_EQ(s.Code(5), NODE_UNUSED);

    // Step 2 at t = 25: the cycling function's value at 5; water now flows at node 3 and leaves at 2.
    s.Node(2).waterFlux = -3;
    s.Node(3).waterFlux = 0.5f;
    s.run.currentStep = 2;
    ASSERT_EQ(UpdateTransportBoundaryConditions(s.job), 1);
    EXPECT_FLOAT_EQ(s.Node(1).boundaryValue, 2);
    EXPECT_FLOAT_EQ(s.Node(2).boundaryValue, -6);
    EXPECT_FLOAT_EQ(s.Node(3).boundaryValue, 11);
    EXPECT_EQ(s.Code(3), NODE_PRESCRIBED);
    EXPECT_FLOAT_EQ(s.Node(1).previousBoundaryValue, 2);
}

TEST(TransportBoundaryValues, AnExitSideOpensWhereTheWaterLeavesAtBothCorners) {
    struct Case {
        const char* name;
        float q1, q4;
        bool nullCorner;  // the side runs to a node in no active element
        int opened;
    };
    const Case cases[] = {
        {"both outflow", -1, -1, false, kDispersiveExit},
        {"one outflows", -1, 0.5f, false, 0},
        {"a corner in no active element", 1, -1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Squares s;
        // The right side of the first square: corners 4 and 1; of the second, 6 and 4.
        s.Node(1).exitReview = s.Node(4).exitReview = kDispersiveExit;
        s.Node(1).waterFlux = c.q1;
        s.Node(4).waterFlux = c.q4;
        s.Node(1).boundaryKind = kMassFluxBoundary;
        s.Node(1).storedValue = 5;
        if (c.nullCorner) {
            // The second square's side from node 6 (in no active element) to node 4 outflows at both ends.
            s.Node(6).exitReview = kDispersiveExit;
            s.Node(6).waterFlux = -1;
        }
        ASSERT_EQ(s.Prepare(), 1);
        s.run.currentStep = 1;
        ASSERT_EQ(UpdateTransportBoundaryConditions(s.job), 1);
        EXPECT_EQ(s.run.exitKind[0], c.opened);
        EXPECT_EQ(s.run.exitKind[1], 0);
        if (c.opened) {
            EXPECT_EQ(s.Node(1).exitFlag, 1);
            EXPECT_FLOAT_EQ(s.Node(1).boundaryValue, 0);  // a "Qm" on an opened side has no flux
            EXPECT_EQ(s.Code(1), NODE_FREE);
        }
        EXPECT_FALSE(ExitReviewChanged(s.job));
        // Once the water turns the exit review changes; the next update closes the side again.
        if (c.opened) {
            s.Node(1).waterFlux = 2;
            EXPECT_TRUE(ExitReviewChanged(s.job));
            ASSERT_EQ(UpdateTransportBoundaryConditions(s.job), 1);
            EXPECT_EQ(s.run.exitKind[0], 0);
            EXPECT_FLOAT_EQ(s.Node(1).boundaryValue, 5);
        }
    }
}

}  // namespace
}  // namespace vh::transport
