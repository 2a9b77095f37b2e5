// In-situ runs, headless: the ground's stresses under its own weight with K0, in effective stress below a
// water table, the water table's pore pressures with the suction held at the maximum negative head, and
// the refusal of any model but Linear-Elastic before anything is solved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fe/interpolation.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_insitu.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/result_text.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

// At a depth of 10 these give a total vertical stress of 200 and a water pressure of 98.07.
constexpr float kSoilWeight = 20, kWaterWeight = 9.807f;

// A column of ten eight-node elements with nine points each, its surface at y = 10. Tests set the
// water table or materials, solve, and compare the point arrays with Heights(), whose entries run
// in the same order.
class InSituRun : public StressTestRun {
  public:
    explicit InSituRun(float k0) {
        problem.dataFilePath = folder + "/ground.stv";
        StressSolverMaterial m = ElasticMaterial(1e4f, 0.3f, kSoilWeight);
        // Elasticity alone would give a horizontal stress of 0.3 / 0.7 = 0.43 of the vertical. The
        // tests pass 0.5, so a result that came from Poisson's ratio would show.
        m.ko = k0;
        problem.materials = {m};
        BuildColumn(problem, 10, true, 9);
        problem.analysisType = kInsituCode;
        problem.unitWeightWater = kWaterWeight;
    }
    // The solve is entered only after a successful start, since it needs the layout. A 0 can come
    // from either stage; the message ids tell which.
    int Run() { return PrepareStressStart(job, work.layout) ? RunStressAnalysis(job, work) : 0; }
    // Each point's height, in the points' order.
    std::vector<double> Heights() const {
        std::vector<double> heights;
        for (const StressSolverElement& element : problem.elements) {
            vh::fe::DoubleIntegrationPoint rule[9];
            vh::fe::GetIntegrationPoints(rule, element.integrationOrder);
            for (int g = 0; g < element.integrationOrder; ++g) {
                double n[8];
                vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, element.nodes);
                double y = 0;
                for (int slot = 0; slot < 8; ++slot) {
                    // A node number of 0 marks a slot without a node. It has to be skipped, as
                    // subtracting 1 from it would index far outside the node list.
                    if (element.nodes[slot] > 0)
                        y += n[slot] * problem.nodes[static_cast<std::size_t>(element.nodes[slot] - 1)].y;
                }
                heights.push_back(y);
            }
        }
        return heights;
    }
    StressRunWork work;
};

}  // namespace

TEST(StressInSituTest, HorizontalStressesFollowKZeroInEffectiveStressBelowTheWaterTable) {
    for (const bool waterTable : {false, true}) {
        InSituRun t(0.5f);
        // The table lies at the ground surface, so each point is below water and no suction enters
        // this test.
        if (waterTable) t.problem.waterTable = {{0, 10}, {1, 10}};
        ASSERT_EQ(t.Run(), 1) << t.MessageIds().size();
        const std::vector<double> heights = t.Heights();
        const StressPointArrays& points = t.run.points;
        for (std::size_t g = 0; g < heights.size(); ++g) {
            const double sv = kSoilWeight * (10 - heights[g]);
            const double u = waterTable ? kWaterWeight * (10 - heights[g]) : 0;
            // The relative part of the tolerance suits the depths, and the fixed part keeps it
            // from vanishing near the surface, where the stress itself goes to zero.
            EXPECT_NEAR(points.stress[4 * g + 1], sv, 1e-4 * sv + 1e-3);
            // K0 acts on the effective stress and the water pressure is added back. At y = 5 the
            // total is 100 and the water 49.035, so the horizontal stress is 0.5 * 50.965 + 49.035
            // = 74.52.
            EXPECT_NEAR(points.stress[4 * g], 0.5 * (sv - u) + u, 1e-4 * sv + 1e-3);
            EXPECT_EQ(points.stress[4 * g], points.stress[4 * g + 2]);
            EXPECT_EQ(points.stress[4 * g + 3], 0.0f);
            EXPECT_NEAR(points.porePressure[g], u, 1e-4 * u + 1e-4);
        }
        // At the base: 200 and 98.07 give 149.04.
        EXPECT_NEAR(0.5 * (200 - 98.07) + 98.07, 149.035, 1e-9);
        // One solve, no iterations: no convergence file; the five files of step 1; no displacement.
        EXPECT_FALSE(std::filesystem::exists(t.folder + "/ground.cns"));
        // The file's rows are taken in node order, one to a node, starting with the first after
        // the header.
        const std::vector<std::string> d = ResultRows(t.folder + "/ground.d01");
        for (int n = 0; n < t.problem.NodeCount(); ++n) {
            StressNodeResultRow row;
            ASSERT_TRUE(ParseStressNodeResultRow(d[static_cast<std::size_t>(n)].c_str(), row));
            EXPECT_EQ(row.displacementX, 0.0f);
            EXPECT_EQ(row.displacementY, 0.0f);
        }
        for (const char* letter : {"s", "e", "u", "l"})
            EXPECT_TRUE(std::filesystem::exists(t.folder + "/ground." + letter + "01"));
    }
}

TEST(StressInSituTest, SuctionAboveTheWaterTableIsHeldAtTheMaximumNegativeHead) {
    InSituRun t(0.5f);
    // Only the start is run: the pore pressures are computed by a direct call below, without a
    // solve.
    ASSERT_EQ(PrepareStressStart(t.job, t.work.layout), 1);
    const std::vector<double> heights = t.Heights();
    // Relies on the column being numbered upwards, so that the last point is among the highest.
    const std::size_t top = heights.size() - 1;
    // The water table 2 m below the top point, 1 m of suction at most.
    const float table = static_cast<float>(heights[top] - 2);
    t.problem.waterTable = {{0, table}};
    t.problem.maxNegativeHead = -1;
    ASSERT_EQ(ComputeWaterTablePorePressures(t.job, t.work.layout), 1);
    // Two metres above the table the suction would be 2 * 9.807 = 19.61; the limit of one metre
    // holds it at 9.807.
    EXPECT_NEAR(t.run.points.porePressure[top], -kWaterWeight, 1e-4);
    EXPECT_EQ(t.run.points.savedPorePressure[top], t.run.points.porePressure[top]);
    for (std::size_t g = 0; g < heights.size(); ++g) {
        // Pressure is linear up to one metre above the table and constant from there: 3 m below it
        // gives +29.42, 0.5 m above it -4.90, and 1 m or more above it -9.807.
        const double expected = heights[g] < table + 1 ? (table - heights[g]) * kWaterWeight : -kWaterWeight;
        EXPECT_NEAR(t.run.points.porePressure[g], expected, 1e-3) << g;
    }
}

TEST(StressInSituTest, AnyModelButLinearElasticIsRefusedBeforeTheSolve) {
    for (const int model : {kAnisotropicElastic, kElasticPlastic, kSlipSurface}) {
        InSituRun t(0.5f);
        StressSolverMaterial other = t.problem.materials[0];
        other.model = model;
        other.p[1] = other.p[2] = 1e4f;
        other.q[1] = 0.3f;
        t.problem.materials.push_back(other);
        // Materials are numbered from 1, so 2 is the one just added. Only the last of the ten
        // elements uses it, which shows that a single such element is enough for a refusal.
        t.problem.elements[9].material = 2;
        EXPECT_EQ(t.Run(), 0) << model;
        EXPECT_EQ(t.MessageIds(), std::vector<int>{kMsgInSituNotLinearElastic}) << model;
        // The missing stress file shows that the run stopped before it saved any result.
        EXPECT_FALSE(std::filesystem::exists(t.folder + "/ground.s01"));
    }
}

}  // namespace vh::stress::test
