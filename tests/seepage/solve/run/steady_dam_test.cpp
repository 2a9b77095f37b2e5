// Steady unconfined flow through a rectangular dam with a seepage face on its downstream side: the
// discharge against the exact K (H1^2 - H2^2) / (2 L) as the mesh is refined.
#include <cmath>

#include "seepage/solve/engine/seepage_job.h"
#include "tests/seepage/solve/run/run_test_support.h"

using namespace vh::fe;
using namespace vh::linalg;
using namespace vh::seepage;

namespace {

constexpr float kLength = 10, kUpstreamHead = 10, kDownstreamHead = 2;

// Saturated conductivity 1, falling by five orders of magnitude over 10 kPa of suction.
TestFunction DamConductivity() {
    return {{-1000.0f, 1e-6f}, {-4.0f, 1e-6f}, {-3.0f, 1e-5f}, {-2.0f, 1e-4f}, {-1.5f, 1e-3f}, {-1.0f, 1e-2f},
            {-0.5f, 1e-1f},    {0.0f, 1.0f},   {1.0f, 1.0f},   {10.0f, 1.0f},  {1000.0f, 1.0f}};
}

TestProblem DamProblem(int n) {
    TestProblem dam = RectangleProblem(n, n, kLength, kUpstreamHead);
    dam.maxIterations = 200;
    dam.tolerancePercent = 0.001f;
    dam.conductivityFunctions = {DamConductivity()};
    for (int j = 0; j <= n; ++j) {
        TestNode& upstream = dam.nodes[RectangleNode(n, 0, j) - 1];
        upstream.boundaryType = 1;
        upstream.boundaryValue = kUpstreamHead;
        TestNode& downstream = dam.nodes[RectangleNode(n, n, j) - 1];
        if (downstream.y <= kDownstreamHead) {
            downstream.boundaryType = 1;
            downstream.boundaryValue = kDownstreamHead;
        } else {
            downstream.boundaryType = 2;  // no flow until the review finds it on the seepage face
            downstream.reviewKind = 1;
        }
    }
    return dam;
}

class SteadyDamTest : public SeepageRunTest {};

TEST_F(SteadyDamTest, DischargeApproachesTheExactValueAndTheFaceStandsAtAtmosphericPressure) {
    const float exact = (kUpstreamHead * kUpstreamHead - kDownstreamHead * kDownstreamHead) / (2 * kLength);
    std::vector<float> errors;
    for (int n : {5, 10, 20, 40}) {
        ASSERT_TRUE(PrepareProblem(DamProblem(n))) << n;
        ASSERT_EQ(RunAnalysis(), 1) << n;
        float inflow = 0, outflow = 0;
        int faceNodes = 0;
        for (int j = 0; j <= n; ++j) {
            inflow += run_.rightHandSide[RectangleNode(n, 0, j) - 1];
            const int node = RectangleNode(n, n, j);
            outflow -= run_.rightHandSide[node - 1];
            const SolverNode& face = problem_.nodes[node - 1];
            if (face.reviewKind == 0) continue;
            if (run_.nodeCodes[node - 1] == NODE_PRESCRIBED) {
                ++faceNodes;
                EXPECT_EQ(Head(node), face.y) << "n " << n << " node " << node;
            } else {
                EXPECT_LT(Head(node), face.y) << "n " << n << " node " << node;
            }
        }
        errors.push_back(std::fabs(inflow - exact) / exact);
        EXPECT_GT(faceNodes, 0) << n;
        EXPECT_NEAR(outflow, inflow, 1e-4f * exact) << n;
        for (const std::string& line : PanelLines())
            EXPECT_EQ(line.find("Not converged"), std::string::npos) << n;
        TearDown();  // a clean solver for the next mesh
        SetUp();
    }
    // Past the coarsest mesh the discretisation error falls below the small flow the unsaturated zone
    // above the free surface carries, which the exact value leaves out. How far the coarsest mesh misses
    // depends on where its few iterations through the steep conductivity function settle, so the finer
    // meshes are only held to doing better than it.
    for (std::size_t k = 1; k < errors.size(); ++k) EXPECT_LT(errors[k], errors[0]) << k;
    EXPECT_LT(errors.back(), 0.005f);
}

}  // namespace
