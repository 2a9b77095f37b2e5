// A hole in a plate under a uniaxial stress (Kirsch), and a circular tunnel in one run: step 1 puts the
// ground under an all-round stress through its outer boundary, by a function constant in time; step 2
// excavates the hole. The wall moves in as the closed form of a hole in a thick ring says, and the hoop
// stress at the wall doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "fe/interpolation.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_initial_conditions.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

// A quarter ring from radius a to R about the origin in the first quadrant: `around` 8-node elements round
// it, `rings` graded geometrically outwards; the nodes of each ring at twice as many angles.
struct QuarterRing {
    std::vector<std::vector<int>> ring, middle;
};

double AngleOf(int k, int around) {
    return std::numbers::pi / 2 * k / (2 * around);
}

int PolarNode(StressProblem& problem, double r, double angle) {
    return AddNode(problem, static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)));
}

QuarterRing BuildQuarterRing(StressProblem& problem, double kA, double kR, int kAround, int kRings) {
    QuarterRing q;
    std::vector<std::vector<int>>& ring = q.ring;
    std::vector<std::vector<int>>& middle = q.middle;
    ring.resize(static_cast<std::size_t>(kRings + 1));
    middle.resize(static_cast<std::size_t>(kRings));
    const double ratio = std::pow(kR / kA, 1.0 / kRings);
    const auto node = [&](double r, double angle) { return PolarNode(problem, r, angle); };
    const auto angleOf = [&](int k) { return AngleOf(k, kAround); };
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
            problem.elements.push_back(e);
        }
    }
    for (StressSolverNode& n : problem.nodes) {
        if (std::fabs(n.x) < 1e-6f) n.xType = kDisplacementCondition;
        if (std::fabs(n.y) < 1e-6f) n.yType = kDisplacementCondition;
    }
    return q;
}

// Each point of element e with its position.
struct PointAt {
    double x, y;
    const float* stress;
};
std::vector<PointAt> PointsOf(const MeshRun& t, const StressEquationLayout& layout, int e) {
    const StressSolverElement& element = t.problem.elements[static_cast<std::size_t>(e)];
    vh::fe::DoubleIntegrationPoint rule[9];
    vh::fe::GetIntegrationPoints(rule, element.integrationOrder);
    std::vector<PointAt> points;
    for (int g = 0; g < element.integrationOrder; ++g) {
        double n[8], x = 0, y = 0;
        vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, element.nodes);
        for (int s = 0; s < 8; ++s) {
            if (element.nodes[s] <= 0) continue;
            const StressSolverNode& nd = t.problem.nodes[static_cast<std::size_t>(element.nodes[s] - 1)];
            x += n[s] * nd.x;
            y += n[s] * nd.y;
        }
        points.push_back(
            {x, y, &t.run.points.stress[4 * static_cast<std::size_t>(layout.firstGaussPoint[e] + g)]});
    }
    return points;
}

// The hoop stress of a point about the origin.
double Hoop(const PointAt& p) {
    const double r = std::hypot(p.x, p.y), c = p.x / r, s = p.y / r;
    return p.stress[0] * s * s + p.stress[1] * c * c - 2 * p.stress[3] * s * c;
}

// The circular tunnel: a quarter ring of radius a = 1 to R = 20 (E 1e5, nu 0.25) round a hole of
// six-node triangles from its centre, its outer boundary under an all-round stress of 1000 through a
// function constant in time (so a step after the first adds nothing). The hole is excavated at
// `excavatedAt` (0: it stays filled); every step is saved.
constexpr double kTunnelA = 1, kTunnelE = 1e5, kTunnelNu = 0.25, kTunnelP0 = 1000;
constexpr int kTunnelAround = 8, kTunnelRings = 24;

QuarterRing BuildTunnel(MeshRun& t, const std::string& name, int steps, int excavatedAt) {
    t.problem.dataFilePath = t.folder + "/" + name + ".stv";
    t.problem.analysisType = 1;
    t.problem.view = 1;
    for (int i = 1; i <= steps; ++i) t.problem.timeSteps.push_back({1, static_cast<float>(i), 1});
    t.problem.materials = {ElasticMaterial(static_cast<float>(kTunnelE), static_cast<float>(kTunnelNu), 0)};
    const QuarterRing mesh = BuildQuarterRing(t.problem, kTunnelA, 20, kTunnelAround, kTunnelRings);
    const std::vector<std::vector<int>>& ring = mesh.ring;
    const auto node = [&](double r, double angle) { return PolarNode(t.problem, r, angle); };
    const auto angleOf = [&](int k) { return AngleOf(k, kTunnelAround); };
    const int centre = AddNode(t.problem, 0, 0);
    std::vector<int> spokes;
    for (int k = 0; k <= kTunnelAround; ++k) spokes.push_back(node(kTunnelA / 2, angleOf(2 * k)));
    for (int k = 0; k < kTunnelAround; ++k) {
        StressSolverElement e;
        const int nodes[8] = {centre,    ring[0][2 * k],     ring[0][2 * k + 2], 0,
                              spokes[k], ring[0][2 * k + 1], spokes[k + 1],      0};
        std::copy(nodes, nodes + 8, e.nodes);
        e.material = 1;
        e.integrationOrder = 3;
        e.thickness = 1;
        e.fillStep = -excavatedAt;
        t.problem.elements.push_back(e);
    }
    for (StressSolverNode& n : t.problem.nodes) {
        if (std::fabs(n.x) < 1e-6f) n.xType = kDisplacementCondition;
        if (std::fabs(n.y) < 1e-6f) n.yType = kDisplacementCondition;
    }
    StressSolverFunction constant;
    constant.points = {{0, static_cast<float>(kTunnelP0), 0}, {10, static_cast<float>(kTunnelP0), 0}};
    constant.pointCount = 2;
    constant.boundaryKind = kEdgeNormalStress;
    t.problem.boundaryFunctions = {constant};
    for (int k = 0; k < kTunnelAround; ++k) {
        StressSolverPressureEdge edge;
        edge.node1 = ring[kTunnelRings][2 * k + 2];
        edge.node2 = ring[kTunnelRings][2 * k];
        edge.element1 = (kTunnelRings - 1) * kTunnelAround + k + 1;
        edge.kind = kNormalTangentialStress;
        edge.value1 = static_cast<float>(kTunnelP0);
        edge.function1 = 1;
        t.problem.pressureEdges.push_back(edge);
    }
    return mesh;
}

// The inward displacement of the wall at the x axis in the last step run.
double WallInward(const MeshRun& t, const StressRunWork& work, const QuarterRing& mesh) {
    const int wall = mesh.ring[0][0];
    const int q = t.run.numbering.nodes[static_cast<std::size_t>(wall - 1)].equation[0];
    return -work.vectors.stepDisplacement[static_cast<std::size_t>(q)];
}

}  // namespace

TEST(StressTunnelTest, ExcavatingTheHoleOfAStressedRing) {
    constexpr double kA = kTunnelA, kE = kTunnelE, kNu = kTunnelNu, kP0 = kTunnelP0;
    constexpr int kAround = kTunnelAround;
    MeshRun t;
    const QuarterRing mesh = BuildTunnel(t, "tunnel", 2, 2);
    StressRunWork work;
    ASSERT_EQ(PrepareStressStart(t.job, work.layout), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    ASSERT_EQ(RunStressAnalysis(t.job, work), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);

    // The wall's displacement of step 2 alone: the ring's step-1 compression taken off.
    const double inward = kP0 * (1 + kNu) / kE * kA;
    EXPECT_NEAR(inward, 1.25e-2, 1e-9);
    EXPECT_NEAR(WallInward(t, work, mesh), 1.2547e-2, 0.01 * 1.2547e-2);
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

// The same tunnel in two problems, as a user runs it: A with the hole filled, solved for its one step; B,
// the hole excavated at step 2, started there from A's step-1 files as its initial conditions. B's wall
// moves as the one run's does.
TEST(StressTunnelTest, ExcavatingFromTheFilledProblemsStepGivesTheOneRunsWall) {
    // The runs share the test's folder, which each empties as it is made.
    MeshRun filled, oneRun, withoutStresses, excavated;
    const QuarterRing mesh = BuildTunnel(filled, "filled", 1, 0);
    StressRunWork filledWork;
    ASSERT_EQ(PrepareStressStart(filled.job, filledWork.layout), 1);
    ASSERT_EQ(RunStressAnalysis(filled.job, filledWork), 1) << testing::PrintToString(filled.MessageIds());
    const std::string a = filled.folder + "/filled.";

    BuildTunnel(oneRun, "tunnel", 2, 2);
    StressRunWork oneRunWork;
    ASSERT_EQ(PrepareStressStart(oneRun.job, oneRunWork.layout), 1);
    ASSERT_EQ(RunStressAnalysis(oneRun.job, oneRunWork), 1);
    const double expected = WallInward(oneRun, oneRunWork, mesh);

    // B, without a stress file and with one: the excavation needs the stresses it takes away.
    for (MeshRun* b : {&withoutStresses, &excavated}) {
        const bool withStresses = b == &excavated;
        BuildTunnel(*b, withStresses ? "excavated" : "bare", 2, 2);
        b->run.startStep = 2;
        StressRunWork work;
        ASSERT_EQ(PrepareStressStart(b->job, work.layout), 1);
        StressInitialConditionFiles files{a + "d01", a + "s01", a + "e01", a + "l01", a + "u01", ""};
        if (!withStresses) files.stress.clear();
        StressInitialPorePressure source = StressInitialPorePressure::None;
        const int read = ReadStressInitialConditions(b->job, work, files, source);
        if (!withStresses) {
            EXPECT_EQ(read, 0);
            EXPECT_EQ(b->MessageIds(), std::vector<int>{kMsgExcavationNeedsStresses});
            continue;
        }
        ASSERT_EQ(read, 1) << testing::PrintToString(b->MessageIds());
        ASSERT_EQ(RunStressAnalysis(b->job, work), 1) << testing::PrintToString(b->MessageIds());
        EXPECT_FALSE(std::filesystem::exists(b->folder + "/excavated.d01"));
        const double inward = WallInward(*b, work, mesh);
        EXPECT_NEAR(inward, 1.2547e-2, 0.01 * 1.2547e-2);
        EXPECT_NEAR(inward, expected, 1e-4 * expected);
    }
}

TEST(StressKirschTest, AHoleInAPlateUnderAUniaxialStress) {
    // A quarter of a plate of radius 20 a about a hole of radius a, the far-field stress sigma along x
    // applied on its outer boundary as the traction (sigma cos, 0) of each edge's middle.
    constexpr double kA = 1, kR = 20, kSigma = 100;
    constexpr int kAround = 16, kRings = 24;
    MeshRun t;
    t.problem.dataFilePath = t.folder + "/kirsch.stv";
    t.problem.analysisType = 1;
    t.problem.view = 1;
    t.problem.timeSteps = {{1, 1, 1}};
    t.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
    const QuarterRing mesh = BuildQuarterRing(t.problem, kA, kR, kAround, kRings);
    for (int k = 0; k < kAround; ++k) {
        StressSolverPressureEdge edge;
        edge.node1 = mesh.ring[kRings][2 * k + 2];
        edge.node2 = mesh.ring[kRings][2 * k];
        edge.element1 = (kRings - 1) * kAround + k + 1;
        edge.kind = kXYStress;
        // The traction pushing in along x: compression positive.
        edge.value1 = static_cast<float>(-kSigma * std::cos(AngleOf(2 * k + 1, kAround)));
        edge.value2 = 0;
        t.problem.pressureEdges.push_back(edge);
    }
    StressRunWork work;
    ASSERT_EQ(PrepareStressStart(t.job, work.layout), 1);
    ASSERT_EQ(RunStressAnalysis(t.job, work), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    // sigma theta = sigma / 2 (1 + a^2 / r^2) - sigma / 2 (1 + 3 a^4 / r^4) cos 2 theta.
    const auto kirsch = [&](double x, double y) {
        const double r2 = (x * x + y * y) / (kA * kA), c2 = (x * x - y * y) / (x * x + y * y);
        return kSigma / 2 * (1 + 1 / r2) - kSigma / 2 * (1 + 3 / (r2 * r2)) * c2;
    };
    EXPECT_NEAR(kirsch(0, kA), 3 * kSigma, 1e-9);
    EXPECT_NEAR(kirsch(kA, 0), -kSigma, 1e-9);
    EXPECT_NEAR(kirsch(0, 2 * kA), 1.21875 * kSigma, 1e-9);
    // The points of the first ring nearest the hole's top and its side against the closed form there.
    const auto nearest = [&](double x, double y, int firstElement, int lastElement) {
        PointAt best{0, 0, nullptr};
        double distance = 1e30;
        for (int e = firstElement; e <= lastElement; ++e) {
            for (const PointAt& p : PointsOf(t, work.layout, e)) {
                const double d = std::hypot(p.x - x, p.y - y);
                if (d < distance) {
                    distance = d;
                    best = p;
                }
            }
        }
        return best;
    };
    const PointAt top = nearest(0, kA, 0, kAround - 1);
    EXPECT_NEAR(Hoop(top), kirsch(top.x, top.y), 0.02 * 3 * kSigma);
    const PointAt side = nearest(kA, 0, 0, kAround - 1);
    EXPECT_NEAR(Hoop(side), kirsch(side.x, side.y), 0.02 * 3 * kSigma);
    const PointAt further = nearest(0, 2 * kA, 0, static_cast<int>(t.problem.elements.size()) - 1);
    EXPECT_NEAR(Hoop(further), kirsch(further.x, further.y), 0.03 * kirsch(further.x, further.y));

    // Extrapolated to the wall, as the results are shown: at the top (the last element round, slot 3) the
    // hoop stress is sigma x, 3 sigma within 5 %; at the side (the first, slot 0) it is sigma y, -sigma.
    const auto atWall = [&](int e, int slot, int component) {
        const StressSolverElement& element = t.problem.elements[static_cast<std::size_t>(e)];
        float values[9], atNodes[8];
        for (int g = 0; g < element.integrationOrder; ++g)
            values[g] = t.run.points.stress[4 * static_cast<std::size_t>(work.layout.firstGaussPoint[e] + g) +
                                            static_cast<std::size_t>(component)];
        ExtrapolateStressGaussValues(t.problem, e, values, atNodes);
        return atNodes[slot];
    };
    ASSERT_EQ(t.problem.elements[kAround - 1].nodes[3], mesh.ring[0][2 * kAround]);
    ASSERT_EQ(t.problem.elements[0].nodes[0], mesh.ring[0][0]);
    EXPECT_NEAR(atWall(kAround - 1, 3, 0), 3 * kSigma, 0.05 * 3 * kSigma);
    EXPECT_NEAR(atWall(0, 0, 1), -kSigma, 0.05 * 3 * kSigma);
}

}  // namespace vh::stress::test
