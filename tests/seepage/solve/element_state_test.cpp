// Integration-point numbering, tensors and averaging, element coordinates of infinite elements, the
// element matrices' refusals, and the conductivity and water content kept per point.
#include <cmath>

#include "seepage/solve/engine/element_geometry.h"
#include "seepage/solve/engine/element_matrices.h"
#include "seepage/solve/engine/function_setup.h"
#include "seepage/solve/engine/gauss_points.h"
#include "seepage/solve/engine/gauss_state_update.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/property_functions.h"
#include "seepage/solve/engine/seepage_job.h"
#include "tests/seepage/solve/engine_test_support.h"

using namespace vh::seepage;

namespace {

class ElementStateTest : public SeepageEngineTest {
  protected:
    void LoadPreparedStrip() {
        ASSERT_EQ(Load("strip_quad4.wnd"), 1);
        ASSERT_EQ(PrepareRunTables(job_), 1);
        ASSERT_EQ(FitFunctionsAndSetNodeCodes(job_), 1);
    }
    void SetConductivity(int e, int g, float k) { GaussStateValue(job_, e, 0, g) = k; }
};

TEST_F(ElementStateTest, PointsAreNumberedAcrossTheMeshInElementOrder) {
    problem_.elements.resize(3);
    problem_.elements[0].integrationOrder = 4;
    problem_.elements[1].integrationOrder = 9;
    problem_.elements[2].integrationOrder = 3;
    ComputeGaussPointOffsets(job_);
    EXPECT_EQ(run_.gaussOffsets, (std::vector<int>{0, 4, 13}));
    EXPECT_EQ(run_.gaussPointTotal, 16);
}

TEST_F(ElementStateTest, TheTensorTurnsWithTheMaterialDirection) {
    LoadPreparedStrip();
    const struct {
        float direction;
        float xx, yy, xy;
    } cases[] = {
        {0.9f, 4, 1, 0},  // below one degree: not turned
        {90, 1, 4, 0},
        {30, 0.75f * 4 + 0.25f, 0.25f * 4 + 0.75f, std::sqrt(3.0f) / 4 * 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        problem_.materials[0].kRatio = 0.25f;
        problem_.materials[0].kDirection = c.direction;
        SetConductivity(0, 2, 4);
        float tensor[4];
        ASSERT_EQ(ComputeConductivityTensor(job_, tensor, 0, 2), 1);
        EXPECT_NEAR(tensor[0], c.xx, 1e-5f);
        EXPECT_NEAR(tensor[3], c.yy, 1e-5f);
        EXPECT_NEAR(tensor[1], c.xy, 1e-5f);
        EXPECT_EQ(tensor[1], tensor[2]);
    }
}

TEST_F(ElementStateTest, AStorageSlopeOfZeroOrLessIsHeldAtItsFloor) {
    LoadPreparedStrip();
    for (float slope : {0.0f, -0.2f}) {
        GaussStateValue(job_, 1, 3, 0) = slope;
        EXPECT_FLOAT_EQ(ComputeStorageCoefficient(job_, 1, 0), 9.807f * 1e-25f);
    }
    GaussStateValue(job_, 1, 3, 0) = 0.01f;
    EXPECT_FLOAT_EQ(ComputeStorageCoefficient(job_, 1, 0), 9.807f * 0.01f);
}

// Element 1 holds 2 at every point, element 2 holds 4: the shared nodes take the mean; once element 2 is
// null its own nodes keep what they held.
TEST_F(ElementStateTest, PointValuesAverageOntoTheNodesOfActiveElements) {
    LoadPreparedStrip();
    std::vector<float>& values = run_.gaussPointValues;
    values.assign(run_.gaussPointTotal, 0.0f);
    for (int g = 0; g < 4; ++g) values[g] = 2, values[4 + g] = 4;
    std::vector<float> nodal(6, -1.0f);
    ASSERT_EQ(AverageGaussValuesToNodes(job_, nodal.data()), 1);
    EXPECT_EQ(nodal, (std::vector<float>{2, 3, 4, 2, 3, 4}));

    problem_.materials.push_back(SolverMaterial{});
    problem_.elements[1].material = 2;
    nodal.assign(6, -1.0f);
    ASSERT_EQ(AverageGaussValuesToNodes(job_, nodal.data()), 1);
    EXPECT_EQ(nodal, (std::vector<float>{2, 2, -1, 2, 2, -1}));
}

TEST_F(ElementStateTest, InfiniteElementsMeasureTheirMappingNodesFromThePole) {
    LoadPreparedStrip();
    SolverProblem& p = problem_;
    p.poleX = 10;
    p.poleY = 0;
    p.nodes[3] = SolverNode{};  // node 4, slot 2 of element 1
    p.nodes[3].x = 12;
    p.nodes[3].y = 5;
    p.elements[0].infinityX = 1;
    float table[16];
    GetElementNodeCoordinates(job_, 0, table);
    EXPECT_FLOAT_EQ(table[2], 2);  // slot 2
    EXPECT_FLOAT_EQ(table[3], 5);
    EXPECT_FLOAT_EQ(table[8], 4);  // slot 5 stands for infinity: twice as far
    EXPECT_FLOAT_EQ(table[9], 5);
    EXPECT_FLOAT_EQ(table[0], 0);  // slot 1 lies at infinity

    // A corner element (1, -1) with node 3 at (a, b) = (-10, 0) + (13, 4) from the pole.
    p.nodes[0].x = 3;
    p.nodes[0].y = 4;
    p.elements[0].infinityY = -1;
    GetElementNodeCoordinates(job_, 0, table);
    EXPECT_FLOAT_EQ(table[4], -7);
    EXPECT_FLOAT_EQ(table[5], 4);
    EXPECT_FLOAT_EQ(table[10], -14);  // slot 6 = (2a, b)
    EXPECT_FLOAT_EQ(table[11], 4);
    EXPECT_FLOAT_EQ(table[12], -7);  // slot 7 = (a, 2b)
    EXPECT_FLOAT_EQ(table[13], 8);

    p.elements[0].infinityX = p.elements[0].infinityY = 0;
    GetElementNodeCoordinates(job_, 1, table);
    EXPECT_FLOAT_EQ(table[0], 2);  // node 6 at (2, 1)
    EXPECT_FLOAT_EQ(table[1], 1);
    EXPECT_FLOAT_EQ(table[8], 0);  // no mid-side nodes
}

TEST_F(ElementStateTest, AClockwiseElementReportsItsArea) {
    LoadPreparedStrip();
    int* nodes = problem_.elements[1].nodes;
    std::swap(nodes[0], nodes[1]);
    std::swap(nodes[2], nodes[3]);
    float k[64], m[64];
    EXPECT_EQ(ComputeSeepageElementMatrices(job_, 1, k, m, 0), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].id, 1194);
    EXPECT_EQ(Messages()[0].extra.substr(0, 1), "2");

    problem_.elements[1].infinityX = 1;
    EXPECT_EQ(ComputeSeepageElementMatrices(job_, 1, k, m, 0), 0);
    EXPECT_EQ(LastMessageId(), 1196);
}

// Conductivity function at log10 K = -8; the previous iteration had -5 at every point; a change limit of
// one order of magnitude holds iteration 2 at -6, while iteration 1 of a step is free and resets the limit
// to the maximum change.
TEST_F(ElementStateTest, TheConductivityChangeIsBoundedAfterTheFirstIteration) {
    const struct {
        int iteration;
        float limit;
        float expected;
    } cases[] = {{2, 1.0f, 1e-6f}, {1, 0.25f, 1e-8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iteration);
        SetUp();
        ASSERT_EQ(LoadWithReplacement("strip_quad4.wnd",
                                      " -1.0000e+002 +1.0000e-005\r\n +0.0000e+000 +1.0000e-005\r\n"
                                      " +1.0000e+002 +1.0000e-005",
                                      " -1.0000e+002 +1.0000e-008\r\n +0.0000e+000 +1.0000e-008\r\n"
                                      " +1.0000e+002 +1.0000e-008"),
                  1);
        ASSERT_EQ(PrepareRunTables(job_), 1);
        ASSERT_EQ(FitFunctionsAndSetNodeCodes(job_), 1);
        problem_.kChangeFactor = c.limit;
        run_.previousLogK.assign(8, -5.0f);
        run_.iteration = c.iteration;
        float n[8] = {0.25f, 0.25f, 0.25f, 0.25f}, tensor[4];
        ASSERT_EQ(UpdateGaussPointConductivity(job_, tensor, n, 0, 0), 1);
        EXPECT_NEAR(GaussStateValue(job_, 0, 0, 0), c.expected, 1e-4f * c.expected);
        EXPECT_FLOAT_EQ(tensor[0], GaussStateValue(job_, 0, 0, 0));
        EXPECT_FLOAT_EQ(problem_.kChangeFactor, 1.0f);
    }
}

// Heads 3 now and 1 before at every node; at the element's centre z = 0.5. A steady state uses the
// current pressure, a transient run the mean of the two; in plan view a suction counts as zero pressure.
TEST_F(ElementStateTest, ThePressureOfThePropertiesFollowsTheAnalysis) {
    const struct {
        int analysisType;
        int view;
        float pressure;
    } cases[] = {
        {kSteadyState, kTwoDimensional, 2.5f * 9.807f},
        {kTransient, kTwoDimensional, 1.5f * 9.807f},
        {kSteadyState, kPlanView, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.analysisType * 10 + c.view);
        SetUp();
        LoadPreparedStrip();
        problem_.analysisType = c.analysisType;
        problem_.view = c.view;
        for (NodeHeadRecord& heads : problem_.nodeHeads) heads.head = 3, heads.previousHead = 1;
        if (c.view == kPlanView) {
            for (NodeHeadRecord& heads : problem_.nodeHeads) heads.head = heads.previousHead = -2;
        }
        float n[8] = {0.25f, 0.25f, 0.25f, 0.25f}, tensor[4];
        ASSERT_EQ(UpdateGaussPointConductivity(job_, tensor, n, 0, 0), 1);
        EXPECT_NEAR(GaussStateValue(job_, 0, 1, 0), c.pressure, 1e-4f);
    }
}

TEST_F(ElementStateTest, AnActiveElementNeedsAWaterContentFunction) {
    LoadPreparedStrip();
    float n[8] = {0.25f, 0.25f, 0.25f, 0.25f};
    EXPECT_EQ(UpdateGaussPointWaterContent(job_, n, 0, 0), -1.0f);
    EXPECT_EQ(LastMessageId(), 1156);
}

// Water content 0.3 at -100 kPa rising to 0.4 at 0 and beyond. After a step the state follows the current
// heads: a null element keeps its water content and loses its conductivity and pressure.
TEST_F(ElementStateTest, TheStateAfterAStepFollowsTheCurrentHeads) {
    ASSERT_EQ(Load("strip_quad4.wnd"), 1);
    SolverProblem& p = problem_;
    SolverFunction waterContent;
    waterContent.points = {{-100, 0.3f}, {0, 0.4f}, {100, 0.4f}};
    waterContent.pointCount = 3;
    p.waterContentFunctions.push_back(waterContent);
    p.materials[0].waterContentFunction = 1;
    p.materials.push_back(SolverMaterial{});
    p.elements[1].material = 2;
    ASSERT_EQ(PrepareRunTables(job_), 1);
    ASSERT_EQ(FitFunctionsAndSetNodeCodes(job_), 1);
    p.analysisType = kTransient;
    // Pressure head -5 (u = -49 kPa) now and -5.001 before: within 1 %, so the slope is the tangent.
    for (int i = 0; i < 6; ++i) {
        p.nodeHeads[i].head = p.nodes[i].y - 5;
        p.nodeHeads[i].previousHead = p.nodes[i].y - 5.001f;
    }
    for (int g = 0; g < 4; ++g) {
        GaussStateValue(job_, 1, 0, g) = 7;
        GaussStateValue(job_, 1, 2, g) = 0.33f;
    }
    ASSERT_EQ(RefreshGaussPointState(job_), 1);
    const float u = -5 * 9.807f;
    EXPECT_NEAR(GaussStateValue(job_, 0, 1, 0), u, 1e-3f);
    EXPECT_NEAR(GaussStateValue(job_, 0, 0, 0), 1e-5f, 1e-10f);
    const std::vector<SolverFunctionPoint>& points = p.waterContentFunctions[0].points;
    EXPECT_NEAR(GaussStateValue(job_, 0, 2, 0), FunctionValue(points, u), 1e-6f);
    EXPECT_NEAR(GaussStateValue(job_, 0, 3, 0), FunctionSlope(points, u), 1e-7f);
    EXPECT_EQ(GaussStateValue(job_, 1, 0, 0), 0.0f);
    EXPECT_EQ(GaussStateValue(job_, 1, 1, 0), 0.0f);
    EXPECT_FLOAT_EQ(GaussStateValue(job_, 1, 2, 0), 0.33f);
}

}  // namespace
