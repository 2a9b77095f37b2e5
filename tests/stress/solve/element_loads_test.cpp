// Nodal weights, stress forces, extrapolation to nodes, the run-start element checks and side orientation.
#include <gtest/gtest.h>

#include <cmath>

#include "fe/interpolation.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_messages.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

// An 8-node quadrilateral from (r0, 0) to (r0 + 2, 1) with straight sides, and its points.
int Rectangle(StressProblem& problem, float r0, int pointCount, float thickness = 1) {
    // Corners 1 to 4 run counter-clockwise from (r0, 0); slots 5 to 8 are the middles of sides
    // 1-2, 2-3, 3-4 and 4-1. With the midsides centred the mapping stays linear, and the area is
    // exactly 2.
    const float xs[8] = {r0, r0 + 2, r0 + 2, r0, r0 + 1, r0 + 2, r0 + 1, r0};
    const float ys[8] = {0, 0, 1, 1, 0, 0.5f, 1, 0.5f};
    StressSolverElement element;
    for (int k = 0; k < 8; ++k) element.nodes[k] = AddNode(problem, xs[k], ys[k]);
    element.thickness = thickness;
    element.material = 1;
    element.integrationOrder = pointCount;
    problem.elements.push_back(element);
    // A material is made only when the list is empty, so a further rectangle keeps the materials
    // as they are. The returned index is zero-based, unlike the node and material numbers.
    if (problem.materials.empty()) problem.materials = {ElasticMaterial(1e4f, 0.3f, 20)};
    return problem.ElementCount() - 1;
}

}  // namespace

// Only the sum over the eight slots is checked, not its split between them. In view 2 the volume
// is per radian: area 2 at centroid radius 2 gives 4, with no factor of 2 pi.
TEST(StressElementLoadsTest, NodalWeightsIntegrateToVolume) {
    const struct {
        int view;
        float r0, thickness;
        double expected;  // area x thickness, or area x centroid radius (Pappus)
    } cases[] = {{1, 0, 1.5f, 3.0}, {2, 1, 1, 2.0 * 2.0}, {2, 0, 1, 2.0 * 1.0}};
    for (const auto& c : cases) {
        StressTestRun run;
        run.problem.view = c.view;
        Rectangle(run.problem, c.r0, 9, c.thickness);
        double w[8];
        ASSERT_EQ(ComputeElementNodalWeights(run.job, 0, false, w), 1);
        double sum = 0;
        for (double v : w) sum += v;
        EXPECT_NEAR(sum, c.expected, 1e-9) << c.view << " " << c.r0;
    }
}

TEST(StressElementLoadsTest, DisplacedWeightsFollowTheMovedNodes) {
    MeshRun run;
    run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 20)};
    BuildColumn(run.problem, 1, true, 9);
    // SetUp has to come first: the loop below reads the equation numbers and writes into the
    // displacement vector.
    ASSERT_TRUE(run.SetUp());
    // Every node moved up by half its height: the element is 1.5 high.
    for (std::size_t n = 0; n < run.problem.nodes.size(); ++n) {
        // Field 1 is the y unknown, and its equation number indexes totalDisplacement directly. A
        // node at y = 1 moves to 1.5, while the base at y = 0 stays where it is.
        const int q = run.run.numbering.nodes[n].equation[1];
        run.run.totalDisplacement[static_cast<std::size_t>(q)] = 0.5f * run.problem.nodes[n].y;
    }
    double w[8], sum = 0, still = 0;
    ASSERT_EQ(ComputeElementNodalWeights(run.job, 0, true, w), 1);
    for (double v : w) sum += v;
    ASSERT_EQ(ComputeElementNodalWeights(run.job, 0, false, w), 1);
    for (double v : w) still += v;
    EXPECT_NEAR(sum, 1.5, 1e-9);
    EXPECT_NEAR(still, 1.0, 1e-9);
}

// A uniform stress state is in equilibrium without any body force, so the nodal forces must cancel
// in x and in y.
TEST(StressElementLoadsTest, ConstantStressGivesSelfEquilibratedForces) {
    StressTestRun run;
    run.problem.view = 1;
    Rectangle(run.problem, 0, 4);
    float stresses[16];
    // Each point takes four consecutive values; index 1 is sigma_y, the 100 looked for on the top
    // side.
    for (int g = 0; g < 4; ++g) {
        stresses[4 * g] = 30;
        stresses[4 * g + 1] = 100;
        stresses[4 * g + 2] = 40;
        stresses[4 * g + 3] = -7;
    }
    double f[16];
    ASSERT_EQ(ComputeElementStressForces(run.job, 0, stresses, f), 1);
    double sx = 0, sy = 0, top = 0;
    for (int slot = 0; slot < 8; ++slot) {
        sx += f[2 * slot];
        sy += f[2 * slot + 1];
    }
    // Slots 3, 4 and 7 lie on the top side (y = 1): the side carries sigma_y times its length.
    for (int slot : {2, 3, 6}) top += f[2 * slot + 1];
    EXPECT_NEAR(sx, 0, 1e-9);
    EXPECT_NEAR(sy, 0, 1e-9);
    // The three top shape functions add up to a function of y alone, so only sigma_y enters this
    // sum: 100 over length 2 and thickness 1 gives 200. The absolute value leaves the sign of the
    // forces open.
    EXPECT_NEAR(std::fabs(top), 100 * 2, 1e-9);
}

// A rule can carry a field with no more terms than it has points: four points fix the four
// coefficients of the bilinear field, and nine are enough for the six terms of the quadratic one.
// The nodal values must then match up to float rounding.
TEST(StressElementLoadsTest, ExtrapolationReproducesTheRulesFields) {
    StressProblem problem;
    Rectangle(problem, 0, 4);
    Rectangle(problem, 0, 9);
    Rectangle(problem, 0, 1);
    const auto bilinear = [](double x, double y) { return 3 + 2 * x - y + 0.5 * x * y; };
    const auto quadratic = [](double x, double y) { return 1 + x * x - 2 * y * y + x * y + y; };
    const struct {
        int e;
        double (*field)(double, double);
    } cases[] = {{0, +bilinear}, {1, +quadratic}};
    for (const auto& c : cases) {
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(c.e)];
        // The field at the points, placed through the element's own shape functions.
        vh::fe::DoubleIntegrationPoint rule[9];
        vh::fe::GetIntegrationPoints(rule, element.integrationOrder);
        float values[9];
        for (int g = 0; g < element.integrationOrder; ++g) {
            double n[8], x = 0, y = 0;
            vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, element.nodes);
            for (int k = 0; k < 8; ++k) {
                x += n[k] * problem.nodes[static_cast<std::size_t>(element.nodes[k] - 1)].x;
                y += n[k] * problem.nodes[static_cast<std::size_t>(element.nodes[k] - 1)].y;
            }
            values[g] = static_cast<float>(c.field(x, y));
        }
        float nodal[8];
        ExtrapolateStressGaussValues(problem, c.e, values, nodal);
        // The four-point case compares the corners only, the nine-point case the midsides as well.
        const int slots = element.integrationOrder == 4 ? 4 : 8;
        for (int k = 0; k < slots; ++k) {
            const StressSolverNode& n = problem.nodes[static_cast<std::size_t>(element.nodes[k] - 1)];
            EXPECT_NEAR(nodal[k], c.field(n.x, n.y), 1e-4) << c.e << " slot " << k;
        }
    }
    // One point can only stand for a constant, so its value must reach all eight slots unchanged
    // and is compared exactly.
    const float one = 42;
    float nodal[8];
    ExtrapolateStressLowOrderGaussValues(problem, 2, &one, nodal);
    for (float v : nodal) EXPECT_EQ(v, 42);
}

TEST(StressElementLoadsTest, RunStartChecksNameTheElement) {
    // Slots 4 to 8 are left at 0, which is what makes the element a triangle.
    const auto triangle = [](StressProblem& p, int order) {
        StressSolverElement e;
        e.nodes[0] = AddNode(p, 0, 0);
        e.nodes[1] = AddNode(p, 1, 0);
        e.nodes[2] = AddNode(p, 0, 1);
        e.material = 1;
        e.thickness = 1;
        e.integrationOrder = order;
        p.elements.push_back(e);
    };
    {
        StressTestRun run;
        Rectangle(run.problem, 0, 4);
        // Four points suit the rectangle but not the triangle; the message names the refused
        // element by its one-based number, 2.
        triangle(run.problem, 4);
        EXPECT_EQ(CheckElementsBeforeRun(run.job), 0);
        EXPECT_EQ(run.channel.messages,
                  (std::vector<std::pair<int, std::string>>{{kMsgTrianglePoints, "2"}}));
    }
    {
        StressTestRun run;
        triangle(run.problem, 1);
        Rectangle(run.problem, 0, 3);
        EXPECT_EQ(CheckElementsBeforeRun(run.job), 0);
        EXPECT_EQ(run.channel.messages,
                  (std::vector<std::pair<int, std::string>>{{kMsgQuadrilateralPoints, "2"}}));
    }
    {
        StressTestRun run;
        Rectangle(run.problem, 0, 4);
        run.problem.materials[0].model = kElasticPlastic;
        // An infinite element with a material that is not elastic is refused. This message comes
        // with an empty text, so no element number is given.
        run.problem.elements[0].infinityX = 1;
        EXPECT_EQ(CheckElementsBeforeRun(run.job), 0);
        EXPECT_EQ(run.channel.messages,
                  (std::vector<std::pair<int, std::string>>{{kMsgInfiniteNotElastic, ""}}));
    }
    {
        // Two slip elements on one face are refused; a solid beside one is marked its neighbour.
        StressTestRun run;
        StressProblem& p = run.problem;
        // All three rectangles lie on the same place but have nodes of their own. Faces are
        // matched by node number, not by position, which is why the third is still no neighbour at
        // the end.
        Rectangle(p, 0, 4);
        Rectangle(p, 0, 4);
        Rectangle(p, 0, 4);
        p.materials.push_back(p.materials[0]);
        p.materials[1].model = kSlipSurface;
        p.elements[1].material = 2;
        run.run.counts.slip = 1;
        EXPECT_EQ(CheckElementsBeforeRun(run.job), 1);
        // The slip element's long face (its corners 1 and 2) on the first element's.
        p.elements[1].nodes[0] = p.elements[0].nodes[0];
        p.elements[1].nodes[1] = p.elements[0].nodes[1];
        EXPECT_EQ(CheckElementsBeforeRun(run.job), 1);
        EXPECT_EQ(p.elements[0].slipNeighbour, 1);
        EXPECT_EQ(p.elements[2].slipNeighbour, 0);
        p.elements[0].material = 2;
        EXPECT_EQ(CheckElementsBeforeRun(run.job), 0);
        EXPECT_EQ(run.channel.messages.back().first, kMsgSlipOnSlip);
    }
}

TEST(StressElementLoadsTest, SidesRunInTheElementsCornerOrder) {
    StressTestRun run;
    Rectangle(run.problem, 0, 4);
    const int* n = run.problem.elements[0].nodes;
    // The first pair runs against the corner order and is exchanged. The second shows the closing
    // side, which goes from corner 4 to corner 1, and the third is already in order and stays.
    const struct {
        int a, b;
        int wantA, wantB, wantMid;
    } cases[] = {
        {n[1], n[0], n[0], n[1], n[4]}, {n[0], n[3], n[3], n[0], n[7]}, {n[2], n[3], n[2], n[3], n[6]}};
    for (const auto& c : cases) {
        int a = c.a, b = c.b, mid = -1;
        ASSERT_EQ(OrientElementEdge(run.job, 0, a, b, mid, false), 1);
        EXPECT_EQ(a, c.wantA);
        EXPECT_EQ(b, c.wantB);
        EXPECT_EQ(mid, c.wantMid);
    }
    // A corner with a midside node makes no side, and neither do two opposite corners. The last
    // argument chooses the message: false reports a pressure edge, true a member.
    int a = n[0], b = n[4], mid = 0;
    EXPECT_EQ(OrientElementEdge(run.job, 0, a, b, mid, false), 0);
    a = n[0];
    b = n[2];
    EXPECT_EQ(OrientElementEdge(run.job, 0, a, b, mid, true), 0);
    EXPECT_EQ(run.MessageIds(), (std::vector<int>{kMsgPressureEdgeUndefined, kMsgMemberNodesNotFound}));
}

}  // namespace vh::stress::test
