// A flexible strip load on an elastic half-space (a 10B x 10B half model, smooth sides, fixed base): the
// vertical and horizontal stresses under the centre against the closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "fe/interpolation.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

TEST(StressStripTest, StressesUnderAFlexibleStripFollowTheClosedForm) {
    constexpr double kB = 2, kQ = 100, kH = 0.25;  // the strip's width, its load, the element size
    constexpr int kCount = 80;                     // elements across and down: 10 B
    MeshRun t;
    t.problem.dataFilePath = t.folder + "/strip.stv";
    t.problem.analysisType = 1;
    t.problem.view = 1;
    t.problem.timeSteps = {{1, 1, 1}};
    t.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
    // Nodes on a grid of half the element size; the centre of each element unused.
    std::vector<int> grid((2 * kCount + 1) * (2 * kCount + 1), 0);
    const auto at = [&](int i, int j) -> int& {
        return grid[static_cast<std::size_t>(j * (2 * kCount + 1) + i)];
    };
    const double depth = kCount * kH;
    for (int j = 0; j <= 2 * kCount; ++j) {
        for (int i = 0; i <= 2 * kCount; ++i) {
            if (i % 2 == 1 && j % 2 == 1) continue;
            at(i, j) =
                AddNode(t.problem, static_cast<float>(i * kH / 2), static_cast<float>(depth - j * kH / 2));
        }
    }
    for (int j = 0; j < kCount; ++j) {
        for (int i = 0; i < kCount; ++i) {
            StressSolverElement e;
            const int i0 = 2 * i, j0 = 2 * j;
            // Counter-clockwise from the lower left corner (j grows downwards).
            const int nodes[8] = {at(i0, j0 + 2),     at(i0 + 2, j0 + 2), at(i0 + 2, j0), at(i0, j0),
                                  at(i0 + 1, j0 + 2), at(i0 + 2, j0 + 1), at(i0 + 1, j0), at(i0, j0 + 1)};
            std::copy(nodes, nodes + 8, e.nodes);
            e.material = 1;
            e.integrationOrder = 9;
            e.thickness = 1;
            t.problem.elements.push_back(e);
        }
    }
    for (StressSolverNode& node : t.problem.nodes) {
        if (node.x == 0 || node.x == static_cast<float>(depth)) node.xType = kDisplacementCondition;
        if (node.y == 0) node.xType = node.yType = kDisplacementCondition;
    }
    // The half strip on the surface from the axis: a normal stress on each element side it covers.
    for (int i = 0; i < static_cast<int>(kB / 2 / kH); ++i) {
        StressSolverPressureEdge edge;
        edge.node1 = at(2 * i + 2, 0);
        edge.node2 = at(2 * i, 0);
        edge.element1 = i + 1;
        edge.kind = kNormalTangentialStress;
        edge.value1 = static_cast<float>(kQ);
        t.problem.pressureEdges.push_back(edge);
    }
    StressRunWork work;
    ASSERT_EQ(PrepareStressStart(t.job, work.layout), 1);
    ASSERT_EQ(RunStressAnalysis(t.job, work), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);

    // The points of the column of elements along the axis, nearest it, by depth.
    std::vector<std::pair<double, const float*>> column;
    for (int j = 0; j < kCount; ++j) {
        const int e = j * kCount;
        const StressSolverElement& element = t.problem.elements[static_cast<std::size_t>(e)];
        vh::fe::DoubleIntegrationPoint rule[9];
        vh::fe::GetIntegrationPoints(rule, 9);
        for (int g = 0; g < 9; ++g) {
            double n[8], x = 0, y = 0;
            vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, element.nodes);
            for (int k = 0; k < 8; ++k) {
                const StressSolverNode& node =
                    t.problem.nodes[static_cast<std::size_t>(element.nodes[k] - 1)];
                x += n[k] * node.x;
                y += n[k] * node.y;
            }
            if (x > 0.3 * kH) continue;
            column.push_back(
                {depth - y,
                 &t.run.points.stress[4 * static_cast<std::size_t>(work.layout.firstGaussPoint[e] + g)]});
        }
    }
    std::sort(column.begin(), column.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto stressAt = [&](double z, int component) {
        for (std::size_t k = 1; k < column.size(); ++k) {
            if (column[k].first < z) continue;
            const double z0 = column[k - 1].first, z1 = column[k].first;
            const double w = (z - z0) / (z1 - z0);
            return column[k - 1].second[component] * (1 - w) + column[k].second[component] * w;
        }
        return 0.0;
    };
    const struct {
        double z, vertical, horizontal, tolerance;
    } cases[] = {{kB / 4, 0.9595, 0.4502, 0.03},
                 {kB / 2, 0.8183, 0.1817, 0.03},
                 {kB, 0.5498, 0.0405, 0.03},
                 {2 * kB, 0.3058, 0.0062, 0.05}};
    for (const auto& c : cases) {
        // The closed form: under the centre 2 alpha is the angle the strip subtends.
        const double alpha = std::atan(kB / 2 / c.z);
        EXPECT_NEAR((2 * alpha + std::sin(2 * alpha)) / std::numbers::pi, c.vertical, 1e-4);
        EXPECT_NEAR((2 * alpha - std::sin(2 * alpha)) / std::numbers::pi, c.horizontal, 1e-4);
        EXPECT_NEAR(stressAt(c.z, 1) / kQ, c.vertical, c.tolerance * c.vertical) << "z " << c.z;
        // The box's sides and base take the horizontal stress near the surface 0.032 q below the closed form:
        // the finite box's, not the solution's, as a box twice as wide and deep halves it (0.015 to 0.018 q).
        EXPECT_NEAR(stressAt(c.z, 0) / kQ, c.horizontal, 0.035) << "z " << c.z;
    }
}

}  // namespace vh::stress::test
