// The slip-surface element: springs across its long side, turned with it, weakened in tension; and a
// column with an interface carrying its load through nonlinear steps, converged.
#include <gtest/gtest.h>

#include <cmath>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_material_preparation.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_slip_element.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/result_text.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

constexpr float kKn = 1e5f, kKt = 2e4f;

// One slip element of corners (x, y) with the stresses of its four points.
struct SlipFixture {
    SlipFixture(const float corners[4][2], float sx = 10, float sy = 10) {
        problem.view = 1;
        StressSolverMaterial m;
        m.model = kSlipSurface;
        m.p[0] = kKn;
        m.q[0] = kKt;
        problem.materials = {m};
        StressSolverElement e;
        for (int i = 0; i < 4; ++i) e.nodes[i] = AddNode(problem, corners[i][0], corners[i][1]);
        e.material = 1;
        e.integrationOrder = 4;
        e.thickness = 1;
        problem.elements = {e};
        points.Allocate(4);
        for (int g = 0; g < 4; ++g) {
            points.stress[4 * g] = sx;
            points.stress[4 * g + 1] = sy;
        }
    }
    void Stiffness(double* k) const { FormSlipElementStiffness(problem, points, 0, 0, k); }
    StressProblem problem;
    StressPointArrays points;
};

// K u for nodal displacements u (x, y of corners 1-4).
std::vector<double> Forces(const double* k, const double (&u)[8]) {
    std::vector<double> f(8, 0.0);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) f[static_cast<std::size_t>(i)] += k[16 * i + j] * u[j];
    return f;
}

}  // namespace

TEST(StressSlipElementTest, SpringsAcrossTheLongSideTurnedWithIt) {
    // Long side 1-2 along x (2 long, 0.01 thick): nodes 1 and 4, 2 and 3 face each other.
    const float flat[4][2] = {{0, 0}, {2, 0}, {2, 0.01f}, {0, 0.01f}};
    double k[256];
    SlipFixture(flat).Stiffness(k);
    // Moved together, the faces carry nothing.
    const double translation[8] = {0.3, -0.2, 0.3, -0.2, 0.3, -0.2, 0.3, -0.2};
    for (double f : Forces(k, translation)) EXPECT_NEAR(f, 0, 1e-9);
    // The upper face pressed down by d: a normal force Kn L / 2 d at each node.
    const double closing[8] = {0, 0, 0, 0, 0, -0.001, 0, -0.001};
    const std::vector<double> f = Forces(k, closing);
    EXPECT_NEAR(f[5], -kKn * 2 / 2 * 0.001, 1e-6);
    EXPECT_NEAR(f[1], kKn * 2 / 2 * 0.001, 1e-6);
    EXPECT_NEAR(f[4], 0, 1e-9);
    // The same element turned by 90 degrees (a vertical long side, gradient 1e200): x and y swap.
    const float upright[4][2] = {{0, 0}, {0, 2}, {-0.01f, 2}, {-0.01f, 0}};
    double turned[256];
    SlipFixture(upright).Stiffness(turned);
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            EXPECT_NEAR(turned[16 * (2 * a) + 2 * b], k[16 * (2 * a + 1) + 2 * b + 1], 1e-6);
            EXPECT_NEAR(turned[16 * (2 * a + 1) + 2 * b + 1], k[16 * (2 * a) + 2 * b], 1e-6);
        }
    }
}

TEST(StressSlipElementTest, AnInterfaceInTensionKeepsAThousandthOfItsStiffness) {
    const float flat[4][2] = {{0, 0}, {2, 0}, {2, 0.01f}, {0, 0.01f}};
    double pressed[256], pulled[256];
    SlipFixture(flat, 10, 10).Stiffness(pressed);
    SlipFixture(flat, 10, -10).Stiffness(pulled);
    for (int i = 0; i < 256; ++i) EXPECT_NEAR(pulled[i], pressed[i] * 0.001, 1e-9);
}

TEST(StressSlipElementTest, ASquareElementPairsNodesOneTwoAndThreeFour) {
    const float square[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    double k[256];
    SlipFixture(square).Stiffness(k);
    // Side 1-4 is the long side (vertical): node 1 faces node 2, node 3 faces node 4.
    EXPECT_LT(k[16 * 0 + 2], 0);
    EXPECT_LT(k[16 * 4 + 6], 0);
    EXPECT_EQ(k[16 * 0 + 6], 0);
    EXPECT_EQ(k[16 * 0 + 4], 0);
}

TEST(StressSlipElementTest, AColumnWithAnInterfaceSettlesByItsSpringsAndConverges) {
    // Two 1 m blocks of Elastic-Plastic soil in their elastic range, an interface between them, 100 on top.
    MeshRun t;
    t.problem.dataFilePath = t.folder + "/interface.stv";
    t.problem.analysisType = 1;
    t.problem.view = 1;
    t.problem.unitScale = 1;
    t.problem.yieldTolerance = 0.1f;
    t.problem.maxIterations = 20;
    t.problem.timeSteps = {{1, 1, 1}};
    StressSolverMaterial soil;
    soil.model = kElasticPlastic;
    soil.parameterType = kTotalParameters;
    soil.p[0] = 1e4f;
    soil.q[0] = 0.3f;
    soil.p[1] = 1000;  // never yields
    soil.q[1] = 30;
    soil.q[2] = 30;
    StressSolverMaterial slip;
    slip.model = kSlipSurface;
    slip.p[0] = 1e5f;
    slip.q[0] = 1e5f;
    t.problem.materials = {soil, slip};
    const float levels[] = {0, 1, 1.001f, 2.001f};
    std::vector<int> left, right;
    for (float y : levels) {
        left.push_back(AddNode(t.problem, 0, y));
        right.push_back(AddNode(t.problem, 1, y));
    }
    for (int j = 0; j < 3; ++j) {
        StressSolverElement e;
        const int nodes[4] = {left[j], right[j], right[j + 1], left[j + 1]};
        std::copy(nodes, nodes + 4, e.nodes);
        e.material = j == 1 ? 2 : 1;
        e.integrationOrder = 4;
        e.thickness = 1;
        t.problem.elements.push_back(e);
    }
    for (StressSolverNode& node : t.problem.nodes) {
        node.xType = kDisplacementCondition;
        if (node.y == 0) node.yType = kDisplacementCondition;
        if (node.y == levels[3]) {
            node.yType = kForceCondition;
            node.yValue = -50;
        }
    }
    StressRunWork work;
    ASSERT_TRUE(PrepareStressMaterial(t.job, 1) && PrepareStressMaterial(t.job, 2));
    ASSERT_EQ(PrepareStressStart(t.job, work.layout), 1);
    ASSERT_EQ(RunStressAnalysis(t.job, work), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    const double m = 1e4 * 0.7 / (1.3 * 0.4);
    const double settlement = 2 * 100 / m + 100 / 1e5;
    EXPECT_NEAR(settlement, 1.5857e-2, 1e-6);
    const int top = left[3] - 1;
    const int q = t.run.numbering.nodes[static_cast<std::size_t>(top)].equation[1];
    EXPECT_NEAR(-t.run.totalDisplacement[static_cast<std::size_t>(q)], settlement, 1e-4 * settlement);
    // Converged at its second iteration, not at the iteration limit.
    const std::vector<std::string> lines = CrLfLines(FileText(t.folder + "/interface.cns"));
    EXPECT_EQ(lines.size(), 11u + 2u);
    EXPECT_EQ(t.channel.unconvergedSteps.load(), 0);
}

TEST(StressSlipElementTest, SupportsBesideAnInterfaceCarryTheLoadItsSpringsPassOn) {
    // A fixed block, an interface and a free block on it, pushed sideways on top by 2 x 5 in each of two
    // steps: the fixed nodes hold what the springs pass on, the whole load and no half of it.
    MeshRun t;
    t.problem.dataFilePath = t.folder + "/sliding.stv";
    t.problem.analysisType = 1;
    t.problem.view = 1;
    t.problem.unitScale = 1;
    t.problem.maxIterations = 10;
    t.problem.timeSteps = {{1, 1, 1}, {1, 2, 1}};
    StressSolverMaterial slip;
    slip.model = kSlipSurface;
    slip.p[0] = 1e5f;
    slip.q[0] = 2e4f;
    t.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0), slip};
    const float levels[] = {0, 1, 1.01f, 2.01f};
    std::vector<int> left, right;
    for (float y : levels) {
        left.push_back(AddNode(t.problem, 0, y));
        right.push_back(AddNode(t.problem, 1, y));
    }
    for (int j = 0; j < 3; ++j) {
        StressSolverElement e;
        const int nodes[4] = {left[j], right[j], right[j + 1], left[j + 1]};
        std::copy(nodes, nodes + 4, e.nodes);
        e.material = j == 1 ? 2 : 1;
        e.integrationOrder = 4;
        e.thickness = 1;
        t.problem.elements.push_back(e);
    }
    for (StressSolverNode& node : t.problem.nodes) {
        if (node.y <= 1) node.xType = node.yType = kDisplacementCondition;
        if (node.y == levels[3]) {
            node.xType = kForceCondition;
            node.xValue = 5;
        }
    }
    StressRunWork work;
    ASSERT_TRUE(PrepareStressMaterial(t.job, 1) && PrepareStressMaterial(t.job, 2));
    ASSERT_EQ(PrepareStressStart(t.job, work.layout), 1);
    ASSERT_EQ(RunStressAnalysis(t.job, work), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    double held = 0;
    for (const StressSolverNode& node : t.problem.nodes) {
        if (node.y > 1) continue;
        const std::size_t n = static_cast<std::size_t>(&node - t.problem.nodes.data());
        held += work.reactions[static_cast<std::size_t>(t.run.numbering.nodes[n].equation[0])];
    }
    EXPECT_NEAR(held, -20, 1e-4);
    // The upper block slides on the springs: Kt L / 2 at each of two nodes takes 20.
    const int top = left[3] - 1;
    const int q = t.run.numbering.nodes[static_cast<std::size_t>(top)].equation[0];
    EXPECT_GT(t.run.totalDisplacement[static_cast<std::size_t>(q)], 20 / 2e4 * 0.99);
}

}  // namespace vh::stress::test
