// A circular tunnel in one run: step 1 puts the ground under an all-round stress through its outer
// boundary, by a function constant in time; step 2 excavates the hole. The wall moves in as the closed form
// of a hole in a thick ring says, and the hoop stress at the wall doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fe/interpolation.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

TEST(StressTunnelTest, ExcavatingTheHoleOfAStressedRing) {
    constexpr double kA = 1, kR = 20, kE = 1e5, kNu = 0.25, kP0 = 1000;
    constexpr int kAround = 8, kRings = 24;
    MeshRun t;
    t.problem.dataFilePath = t.folder + "/tunnel.stv";
    t.problem.analysisType = 1;
    t.problem.view = 1;
    t.problem.timeSteps = {{1, 1, 1}, {1, 2, 1}};
    t.problem.materials = {ElasticMaterial(static_cast<float>(kE), static_cast<float>(kNu), 0)};
    // Rings graded geometrically from a to R, each with its nodes at 2 kAround + 1 angles; mid-ring nodes at
    // the kAround + 1 corner angles.
    const double ratio = std::pow(kR / kA, 1.0 / kRings);
    const auto node = [&](double r, double angle) {
        return AddNode(t.problem, static_cast<float>(r * std::cos(angle)),
                       static_cast<float>(r * std::sin(angle)));
    };
    const auto angleOf = [&](int k) { return std::numbers::pi / 2 * k / (2 * kAround); };
    std::vector<std::vector<int>> ring(kRings + 1), middle(kRings);
    for (int j = 0; j <= kRings; ++j) {
        const double r = kA * std::pow(ratio, j);
        for (int k = 0; k <= 2 * kAround; ++k) ring[j].push_back(node(r, angleOf(k)));
        if (j < kRings) {
            const double rm = (r + kA * std::pow(ratio, j + 1)) / 2;
            for (int k = 0; k <= kAround; ++k) middle[j].push_back(node(rm, angleOf(2 * k)));
        }
    }
    for (int j = 0; j < kRings; ++j) {
        for (int k = 0; k < kAround; ++k) {
            StressSolverElement e;
            // Counter-clockwise: outward along the ray, then round.
            const int ccw[8] = {ring[j][2 * k],     ring[j + 1][2 * k], ring[j + 1][2 * k + 2],
                                ring[j][2 * k + 2], middle[j][k],       ring[j + 1][2 * k + 1],
                                middle[j][k + 1],   ring[j][2 * k + 1]};
            std::copy(ccw, ccw + 8, e.nodes);
            e.material = 1;
            e.integrationOrder = 9;
            e.thickness = 1;
            t.problem.elements.push_back(e);
        }
    }
    // The hole: six-node triangles from its centre, excavated at step 2.
    const int centre = AddNode(t.problem, 0, 0);
    std::vector<int> spokes;
    for (int k = 0; k <= kAround; ++k) spokes.push_back(node(kA / 2, angleOf(2 * k)));
    for (int k = 0; k < kAround; ++k) {
        StressSolverElement e;
        const int nodes[8] = {centre,    ring[0][2 * k],     ring[0][2 * k + 2], 0,
                              spokes[k], ring[0][2 * k + 1], spokes[k + 1],      0};
        std::copy(nodes, nodes + 8, e.nodes);
        e.material = 1;
        e.integrationOrder = 3;
        e.thickness = 1;
        e.fillStep = -2;
        t.problem.elements.push_back(e);
    }
    for (StressSolverNode& n : t.problem.nodes) {
        if (std::fabs(n.x) < 1e-6f) n.xType = kDisplacementCondition;
        if (std::fabs(n.y) < 1e-6f) n.yType = kDisplacementCondition;
    }
    // The outer boundary loaded through a function constant in time: in step 2 it adds nothing.
    StressSolverFunction constant;
    constant.points = {{0, static_cast<float>(kP0), 0}, {10, static_cast<float>(kP0), 0}};
    constant.pointCount = 2;
    constant.boundaryKind = kEdgeNormalStress;
    t.problem.boundaryFunctions = {constant};
    for (int k = 0; k < kAround; ++k) {
        StressSolverPressureEdge edge;
        edge.node1 = ring[kRings][2 * k + 2];
        edge.node2 = ring[kRings][2 * k];
        edge.element1 = (kRings - 1) * kAround + k + 1;
        edge.kind = kNormalTangentialStress;
        edge.value1 = static_cast<float>(kP0);
        edge.function1 = 1;
        t.problem.pressureEdges.push_back(edge);
    }
    StressRunWork work;
    ASSERT_EQ(PrepareStressStart(t.job, work.layout), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    ASSERT_EQ(RunStressAnalysis(t.job, work), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);

    // The wall's displacement of step 2 alone: the ring's step-1 compression taken off.
    const double inward = kP0 * (1 + kNu) / kE * kA;
    EXPECT_NEAR(inward, 1.25e-2, 1e-9);
    const int wall = ring[0][0];
    const int q = t.run.numbering.nodes[static_cast<std::size_t>(wall - 1)].equation[0];
    const double step2 = -work.vectors.stepDisplacement[static_cast<std::size_t>(q)];
    EXPECT_NEAR(step2, 1.2547e-2, 0.01 * 1.2547e-2);
    // The hoop stress at the wall: p0 (1 + a^2 / r^2) at the points of the first ring, within 5 %.
    for (int k = 0; k < kAround; ++k) {
        const int e = k;
        const StressSolverElement& element = t.problem.elements[static_cast<std::size_t>(e)];
        vh::fe::DoubleIntegrationPoint rule[9];
        vh::fe::GetIntegrationPoints(rule, 9);
        for (int g = 0; g < 9; ++g) {
            double n[8], x = 0, y = 0;
            vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, element.nodes);
            for (int s = 0; s < 8; ++s) {
                const StressSolverNode& nd = t.problem.nodes[static_cast<std::size_t>(element.nodes[s] - 1)];
                x += n[s] * nd.x;
                y += n[s] * nd.y;
            }
            const double r = std::hypot(x, y), c = x / r, sn = y / r;
            const float* st =
                &t.run.points.stress[4 * static_cast<std::size_t>(work.layout.firstGaussPoint[e] + g)];
            const double hoop = st[0] * sn * sn + st[1] * c * c - 2 * st[3] * sn * c;
            const double expected = kP0 * (1 + kA * kA / (r * r));
            EXPECT_NEAR(hoop, expected, 0.05 * expected) << k << " " << g;
        }
    }
}

}  // namespace vh::stress::test
