// The slope solver reads the stresses and pore pressures the stress solver writes: an in-situ column under
// a water table solved into its step files, then read by the slope solver's finite-element stress and
// pore-pressure readers onto the same mesh. The ground's stresses are linear in depth, so the values the
// slope solver carries to the nodes are the closed forms there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "slope/solve/porepressure/mesh_point_values.h"
#include "slope/solve/porepressure/stress_result_files.h"
#include "stress/files/stress_data_layout.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::contracts::test {

namespace {

using vh::stress::test::AddNode;

constexpr float kSoilWeight = 20, kWaterWeight = 9.807f, kKZero = 0.5f, kTop = 10;

class Shown : public vh::slope::SlopeMessageSink {
  public:
    void ShowMessage(int stringId, std::string_view) override { ids.push_back(stringId); }
    void ShowBox(std::string_view, std::string_view) override { ids.push_back(-1); }
    std::vector<int> ids;
};

// The stress problem's mesh as the slope solver's data file gives it.
vh::slope::SlopeSolverProblem SlopeMeshOf(const vh::stress::StressProblem& stress) {
    vh::slope::SlopeSolverProblem slope;
    for (const vh::stress::StressSolverNode& node : stress.nodes) slope.nodes.push_back({node.x, node.y});
    for (const vh::stress::StressSolverElement& element : stress.elements) {
        vh::slope::MeshElement e;
        for (int slot = 0; slot < 8; ++slot) e.nodes[static_cast<std::size_t>(slot)] = element.nodes[slot];
        e.integrationOrder = element.integrationOrder;
        slope.elements.push_back(e);
    }
    return slope;
}

}  // namespace

TEST(StressResultsToSlopeContract, TheSlopeSolverReadsTheStressesAndPorePressuresOfAStressRun) {
    for (const int points : {9, 4}) {
        SCOPED_TRACE(points);
        vh::stress::test::StressTestRun t;
        t.problem.dataFilePath = t.folder + "/ground.stv";
        vh::stress::StressSolverMaterial m = vh::stress::test::ElasticMaterial(1e4f, 0.3f, kSoilWeight);
        m.ko = kKZero;
        t.problem.materials = {m};
        vh::stress::test::BuildColumn(t.problem, 10, true, points);
        t.problem.analysisType = vh::stress::kInsituCode;
        t.problem.unitWeightWater = kWaterWeight;
        t.problem.waterTable = {{0, kTop}, {1, kTop}};
        vh::stress::StressRunWork work;
        ASSERT_EQ(vh::stress::PrepareStressStart(t.job, work.layout), 1);
        ASSERT_EQ(vh::stress::RunStressAnalysis(t.job, work), 1);

        vh::slope::SlopeSolverProblem slope = SlopeMeshOf(t.problem);
        Shown shown;
        ASSERT_EQ(vh::slope::LoadStressFile(slope, t.folder + "/ground.s01", shown), 1);
        ASSERT_EQ(vh::slope::LoadStressPorePressureFile(slope, t.folder + "/ground.u01", shown), 1);
        EXPECT_TRUE(shown.ids.empty());
        ASSERT_EQ(slope.nodeStresses.size(), slope.nodes.size());
        ASSERT_EQ(slope.nodePorePressures.size(), slope.nodes.size());
        for (std::size_t n = 0; n < slope.nodes.size(); ++n) {
            const double depth = kTop - slope.nodes[n].y;
            const double sv = kSoilWeight * depth, u = kWaterWeight * depth;
            EXPECT_NEAR(slope.nodeStresses[n].sy, sv, 1e-4 * sv + 1e-3) << n;
            EXPECT_NEAR(slope.nodeStresses[n].sx, kKZero * (sv - u) + u, 1e-4 * sv + 1e-3) << n;
            EXPECT_NEAR(slope.nodeStresses[n].txy, 0, 1e-3) << n;
            EXPECT_NEAR(slope.nodePorePressures[n], u, 1e-4 * u + 1e-3) << n;
        }
        // A point between the nodes, as a slice base asks for it.
        const vh::slope::PointStresses at = vh::slope::MeshStressesAt(slope, 0.3f, 6.7f, shown);
        EXPECT_NEAR(at.sy, kSoilWeight * 3.3, 1e-2);
        EXPECT_NEAR(vh::slope::MeshPorePressureAt(slope, 0.3f, 6.7f, shown), kWaterWeight * 3.3, 1e-2);
        EXPECT_TRUE(shown.ids.empty());
    }
}

}  // namespace vh::contracts::test
