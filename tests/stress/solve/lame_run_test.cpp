// A thick cylinder under internal pressure (Lame), axisymmetric, loaded through a normal-stress edge and
// held in its axial direction: the radial displacements and the stresses at the points against the
// closed form, and extrapolated to the inner face.
#include <gtest/gtest.h>

#include <cmath>

#include "fe/interpolation.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

TEST(StressLameTest, AThickCylinderUnderInternalPressure) {
    constexpr double a = 1, b = 2, p = 100, e = 1e4, nu = 0.3, h = 0.125;
    MeshRun t;
    t.problem.dataFilePath = t.folder + "/lame.stv";
    t.problem.analysisType = 1;
    t.problem.view = 2;
    t.problem.timeSteps = {{1, 1, 1}};
    t.problem.materials = {ElasticMaterial(static_cast<float>(e), static_cast<float>(nu), 0)};
    // Eight 8-node elements from r = a to b, h high; every node held axially.
    std::vector<int> bottom, middle, top, bottomMid, topMid;
    for (int i = 0; i <= 8; ++i) {
        const float r = static_cast<float>(a + (b - a) * i / 8);
        bottom.push_back(AddNode(t.problem, r, 0));
        middle.push_back(AddNode(t.problem, r, static_cast<float>(h / 2)));
        top.push_back(AddNode(t.problem, r, static_cast<float>(h)));
        if (i < 8) {
            const float rm = static_cast<float>(a + (b - a) * (i + 0.5) / 8);
            bottomMid.push_back(AddNode(t.problem, rm, 0));
            topMid.push_back(AddNode(t.problem, rm, static_cast<float>(h)));
        }
    }
    for (int i = 0; i < 8; ++i) {
        StressSolverElement el;
        const int nodes[8] = {bottom[i],    bottom[i + 1], top[i + 1], top[i],
                              bottomMid[i], middle[i + 1], topMid[i],  middle[i]};
        std::copy(nodes, nodes + 8, el.nodes);
        el.material = 1;
        el.integrationOrder = 9;
        el.thickness = 1;
        t.problem.elements.push_back(el);
    }
    for (StressSolverNode& node : t.problem.nodes) node.yType = kDisplacementCondition;
    // The pressure on the inner face, normal to it.
    StressSolverPressureEdge edge;
    edge.node1 = bottom[0];
    edge.node2 = top[0];
    edge.element1 = 1;
    edge.kind = kNormalTangentialStress;
    edge.value1 = static_cast<float>(p);
    t.problem.pressureEdges = {edge};
    StressRunWork work;
    ASSERT_EQ(PrepareStressStart(t.job, work.layout), 1);
    ASSERT_EQ(RunStressAnalysis(t.job, work), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);

    const double A = p * a * a / (b * b - a * a), B = p * a * a * b * b / (b * b - a * a);
    const auto radial = [&](double r) { return (1 + nu) / e * ((1 - 2 * nu) * A * r + B / r); };
    EXPECT_NEAR(radial(1), 1.9067e-2, 1e-6);
    EXPECT_NEAR(radial(1.5), 1.4156e-2, 1e-6);
    EXPECT_NEAR(radial(2), 1.2133e-2, 1e-6);
    for (const int i : {0, 4, 8}) {
        const double r = a + (b - a) * i / 8;
        const int q = t.run.numbering.nodes[static_cast<std::size_t>(bottom[static_cast<std::size_t>(i)] - 1)]
                          .equation[0];
        EXPECT_NEAR(t.run.totalDisplacement[static_cast<std::size_t>(q)], radial(r), 0.003 * radial(r)) << r;
    }
    // At the points of the inner element: sigma r = B / r^2 - A, the hoop stress -(A + B / r^2), the
    // axial -2 nu A (compression positive); the radial displacement is outward.
    const StressSolverElement& inner = t.problem.elements[0];
    vh::fe::DoubleIntegrationPoint rule[9];
    vh::fe::GetIntegrationPoints(rule, 9);
    for (int g = 0; g < 9; ++g) {
        double n[8];
        vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, inner.nodes);
        double r = 0;
        for (int k = 0; k < 8; ++k)
            r += n[k] * t.problem.nodes[static_cast<std::size_t>(inner.nodes[k] - 1)].x;
        const float* s =
            &t.run.points.stress[4 * static_cast<std::size_t>(work.layout.firstGaussPoint[0] + g)];
        const double sr = B / (r * r) - A, hoop = -(A + B / (r * r)), axial = -2 * nu * A;
        EXPECT_NEAR(s[0], sr, 0.01 * std::fabs(sr)) << g;
        EXPECT_NEAR(s[2], hoop, 0.01 * std::fabs(hoop)) << g;
        // The axial stress is nu times the sum of the other two, a third of either in size, so it carries
        // their errors threefold: 1.6 % with eight elements across, 0.1 % with thirty-two (the mesh's own
        // error, falling as h squared).
        EXPECT_NEAR(s[1], axial, 0.02 * std::fabs(axial)) << g;
    }
    EXPECT_NEAR(B - A, 100, 1e-9);  // sigma r at r = a

    // Extrapolated from the points to the inner face's corner (slot 0), as the results are shown: +100 and
    // -166.67 within 3 %, the axial -20 (threefold error as above) within 4 %.
    const struct {
        int component;
        double expected, tolerance;
    } faces[] = {{0, 100, 0.03}, {2, -(A + B / (a * a)), 0.03}, {1, -2 * nu * A, 0.04}};
    EXPECT_NEAR(faces[1].expected, -166.67, 5e-3);
    EXPECT_NEAR(faces[2].expected, -20, 1e-9);
    for (const auto& f : faces) {
        float values[9], atNodes[8];
        for (int g = 0; g < 9; ++g)
            values[g] = t.run.points.stress[4 * static_cast<std::size_t>(work.layout.firstGaussPoint[0] + g) +
                                            static_cast<std::size_t>(f.component)];
        ExtrapolateStressGaussValues(t.problem, 0, values, atNodes);
        EXPECT_NEAR(atNodes[0], f.expected, f.tolerance * std::fabs(f.expected)) << f.component;
    }
}

}  // namespace vh::stress::test
