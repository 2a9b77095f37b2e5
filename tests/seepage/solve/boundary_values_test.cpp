// Boundary values of a step (every node type, boundary functions of time, cycling, density) and the
// nodal loads of unit-flux boundaries, on the 4-node strip (nodes 1-3 at y = 0, 4-6 at y = 1).
#include "seepage/solve/engine/boundary_values.h"

#include <cmath>

#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/function_setup.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/seepage_job.h"
#include "tests/seepage/solve/engine_test_support.h"

using namespace vh::fe;
using namespace vh::linalg;
using namespace vh::seepage;

namespace {

class BoundaryValuesTest : public SeepageEngineTest {
  protected:
    // The strip as a transient problem at elapsed time 25 of a step of 2.
    void LoadTransientStrip() {
        ASSERT_EQ(Load("strip_quad4.wnd"), 1);
        SolverProblem& p = problem_;
        p.analysisType = kTransient;
        p.timeSteps = {TimeStepRecord{2.0f, 25.0f, 1}};
        p.timeStepCount = 1;
        run_.currentStep = 1;
    }

    void AddBoundaryFunction(int baseType, int cycle, std::vector<SolverFunctionPoint> points) {
        SolverBoundaryFunction function;
        function.baseType = baseType;
        function.cycleFlag = cycle;
        function.pointCount = static_cast<int>(points.size());
        function.endValue = points.back().x;
        function.points = std::move(points);
        problem_.boundaryFunctions.push_back(function);
    }

    void SetNode(int number, int type, int function = 0, float value = 0) {
        SolverNode& node = problem_.nodes[number - 1];
        node.boundaryType = type;
        node.boundaryFunction = function;
        node.boundaryValue = node.constantBoundaryValue = function ? 0 : value;
    }

    // A unit-flux edge along the top of element 1, from node 4 to node 5.
    void AddTopEdge(float unitFlux) {
        SolverEdgeBoundary edge;
        edge.lowerNode = 4;
        edge.higherNode = 5;
        edge.element1 = 1;
        edge.unitFlux = unitFlux;
        problem_.edgeBoundaries.push_back(edge);
    }

    bool Prepare() {
        return PrepareRunTables(job_) == 1 && FitFunctionsAndSetNodeCodes(job_) == 1 &&
               FindEdgeBoundaryMidsideNodes(job_) == 1;
    }
};

// Points 0 to 10 of a straight line, repeated: elapsed time 25 reads the value at 5.
TEST_F(BoundaryValuesTest, ACyclingFunctionRepeatsOverItsEndValue) {
    LoadTransientStrip();
    AddBoundaryFunction(1, 1, {{0, 0}, {10, 10}});
    SetNode(1, 1, 1);
    ASSERT_TRUE(Prepare());
    ASSERT_EQ(SetStepBoundaryValues(job_), 1);
    EXPECT_EQ(run_.nodeCodes[0], NODE_PRESCRIBED);
    EXPECT_NEAR(problem_.nodes[0].boundaryValue, 5.0f, 1e-5f);
}

// Node 4 at elevation 1 follows an "H, Q = 0 below elevation" function.
TEST_F(BoundaryValuesTest, AHeadBelowItsNodeFreesTheNodeWithNoFlux) {
    const struct {
        float head;
        int code;
        float value;
    } cases[] = {{0.5f, NODE_FREE, 0.0f}, {3.0f, NODE_PRESCRIBED, 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        SetUp();
        LoadTransientStrip();
        AddBoundaryFunction(1, 0, {{0, c.head}, {100, c.head}});
        SetNode(4, 4, 1);
        ASSERT_TRUE(Prepare());
        ASSERT_EQ(SetStepBoundaryValues(job_), 1);
        EXPECT_EQ(run_.nodeCodes[3], c.code);
        EXPECT_NEAR(problem_.nodes[3].boundaryValue, c.value, 1e-5f);
    }
}

// Infiltration q on the top edge (length 1, so each end carries q / 2) against the saturated
// conductivity 1e-5: below it the flux goes in, above it the node becomes a zero-pressure head.
TEST_F(BoundaryValuesTest, InfiltrationBeyondSaturatedConductivityBecomesAZeroPressureHead) {
    const struct {
        float q;
        int code;
        float value;
    } cases[] = {{1e-6f, NODE_FREE, 5e-7f}, {1e-4f, NODE_PRESCRIBED, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.q);
        SetUp();
        LoadTransientStrip();
        SetNode(4, 5);
        SetNode(5, 5);
        AddTopEdge(c.q);
        ASSERT_TRUE(Prepare());
        ASSERT_EQ(SetStepBoundaryValues(job_), 1);
        EXPECT_EQ(run_.nodeCodes[4], c.code);
        EXPECT_FLOAT_EQ(problem_.nodes[4].boundaryValue, c.value);
    }
}

// A q(H=el) node on no unit-flux edge has no length to turn its flux into a rate.
TEST_F(BoundaryValuesTest, AnInfiltrationNodeWithoutLengthIsReported) {
    LoadTransientStrip();
    SetNode(5, 5);
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(SetStepBoundaryValues(job_), 0);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().id, 1028);
    EXPECT_EQ(Messages().back().extra, "\nNode #5");
    EXPECT_TRUE(std::isfinite(problem_.nodes[4].boundaryValue));
}

TEST_F(BoundaryValuesTest, ASteadyStateCannotFollowABoundaryFunction) {
    ASSERT_EQ(Load("strip_quad4.wnd"), 1);
    AddBoundaryFunction(1, 0, {{0, 10}, {10, 10}});
    SetNode(1, 1, 1);
    ASSERT_TRUE(Prepare());
    EXPECT_EQ(SetStepBoundaryValues(job_), 0);
    EXPECT_EQ(LastMessageId(), 1029);
}

// rho = (relative density - 1) / reference concentration x concentration + 1 scales the pressure head.
TEST_F(BoundaryValuesTest, DensityScalesThePressureHeadOfAHeadNode) {
    const struct {
        float concentration;
        float value;
    } cases[] = {{0.0f, 10.0f}, {0.5f, 11.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.concentration);
        SetUp();
        LoadTransientStrip();
        problem_.relativeDensity = 1.2f;
        problem_.nodes[0].concentration = c.concentration;
        ASSERT_TRUE(Prepare());
        ASSERT_EQ(SetStepBoundaryValues(job_), 1);
        EXPECT_FLOAT_EQ(problem_.nodes[0].boundaryValue, c.value);
    }
}

// In a transient system a prescribed head stands in the right-hand side as itself, not times dt.
TEST_F(BoundaryValuesTest, TransientAssemblyKeepsPrescribedHeadsAndLoadsStorage) {
    LoadTransientStrip();
    SolverFunction waterContent;
    waterContent.points = {{-100, 0.3f}, {0, 0.4f}, {100, 0.4f}};
    waterContent.pointCount = 3;
    problem_.waterContentFunctions.push_back(waterContent);
    problem_.materials[0].waterContentFunction = 1;
    ASSERT_TRUE(Prepare());
    for (NodeHeadRecord& heads : problem_.nodeHeads) heads.head = heads.previousHead = 9.0f;
    ASSERT_EQ(AllocateSkylineStorage(job_), 1);
    ASSERT_EQ(SetStepBoundaryValues(job_), 1);
    ASSERT_EQ(AssembleTransientSeepageSystem(job_), 1);
    EXPECT_FLOAT_EQ(run_.rightHandSide[0], 10.0f);
    EXPECT_FLOAT_EQ(run_.rightHandSide[2], 8.0f);
    // A free node carries M h_prev: positive storage times the previous heads.
    EXPECT_GT(run_.rightHandSide[1], 0.0f);
}

using UnitFluxTest = BoundaryValuesTest;

// An edge of length 2 and thickness 1: the ends take 1 and 1; with a mid-side node 1/3, 1/3 and 4/3.
TEST_F(UnitFluxTest, EdgeWeightsAreTheLineIntegralsOfTheEdgeShapeFunctions) {
    const struct {
        bool midside;
        float endWeight;
        float midWeight;
    } cases[] = {{false, 1.0f, 0.0f}, {true, 1.0f / 3, 4.0f / 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.midside);
        SetUp();
        LoadTransientStrip();
        SolverProblem& p = problem_;
        p.nodes[3].x = -1;  // the top edge of element 1 runs from (-1, 1) to (1, 1)
        if (c.midside) {
            p.nodes.push_back(SolverNode{});
            p.nodes.back().x = 0;
            p.nodes.back().y = 1;
            p.nodeHeads.emplace_back();
            p.elements[0].nodes[4] = 7;
        }
        SetNode(4, 3);
        SetNode(5, 3);
        AddTopEdge(3.0f);
        ASSERT_TRUE(Prepare());
        ASSERT_EQ(ComputeUnitFluxBoundaryFluxes(job_), 1);
        EXPECT_FLOAT_EQ(p.nodes[3].qWeight, c.endWeight);
        EXPECT_FLOAT_EQ(p.nodes[4].qWeight, c.endWeight);
        EXPECT_FLOAT_EQ(p.nodes[4].qFlux, 3 * c.endWeight);
        if (c.midside) {
            EXPECT_EQ(p.edgeBoundaries[0].midsideNode, 7);
            EXPECT_FLOAT_EQ(p.nodes[6].qWeight, c.midWeight);
        }
        // Computed afresh each step, not accumulated.
        ASSERT_EQ(ComputeUnitFluxBoundaryFluxes(job_), 1);
        EXPECT_FLOAT_EQ(p.nodes[3].qWeight, c.endWeight);
    }
}

// Axisymmetric: the weights carry the radius, which runs linearly from 1 to 3 along the edge.
TEST_F(UnitFluxTest, AxisymmetricEdgeWeightsCarryTheRadius) {
    LoadTransientStrip();
    SolverProblem& p = problem_;
    p.view = kAxisymmetric;
    p.nodes[3].x = 1;
    p.nodes[4].x = 3;
    SetNode(4, 3);
    SetNode(5, 3);
    AddTopEdge(1.0f);
    ASSERT_TRUE(Prepare());
    ASSERT_EQ(ComputeUnitFluxBoundaryFluxes(job_), 1);
    EXPECT_FLOAT_EQ(p.nodes[3].qWeight, 10.0f / 6);
    EXPECT_FLOAT_EQ(p.nodes[4].qWeight, 14.0f / 6);
}

// Plan view: each element's lumped area goes to its q nodes; the strip sheared into two parallelograms
// of area 1 gives a quarter to the outer corners and a half to the shared ones.
TEST_F(UnitFluxTest, PlanViewNodesShareTheirElementsAreas) {
    LoadTransientStrip();
    SolverProblem& p = problem_;
    p.view = kPlanView;
    for (int node = 4; node <= 6; ++node) p.nodes[node - 1].x += 0.5f;
    for (int node : {1, 2, 4, 5}) SetNode(node, 3, 0, 2.0f);
    ASSERT_TRUE(Prepare());
    ASSERT_EQ(ComputePlanViewNodeAreas(job_), 1);
    EXPECT_NEAR(p.nodes[0].planArea, 0.25f, 1e-6f);
    EXPECT_NEAR(p.nodes[3].planArea, 0.25f, 1e-6f);
    EXPECT_NEAR(p.nodes[1].planArea, 0.5f, 1e-6f);
    EXPECT_NEAR(p.nodes[4].planArea, 0.5f, 1e-6f);
    ASSERT_EQ(ComputeUnitFluxBoundaryFluxes(job_), 1);
    EXPECT_NEAR(p.nodes[1].qFlux, 1.0f, 1e-6f);
}

}  // namespace
