// A smooth rigid strip pushed into weightless ground in plane strain, by prescribed settlement of the
// surface nodes under it: on Tresca ground (Mohr-Coulomb of no friction) the mean pressure under the strip
// rises to the Prandtl plateau (2 + pi) c, on cohesionless frictional ground under a surcharge to
// Reissner's.
//
// The ground is of c 10 kPa and E 10 000 (E / c 1000, the footing's settlement the same as of c 1 and E
// 1000): the yield tolerance is a tenth of a kilopascal whatever the strength, so at c 1 the points may
// stand a tenth of the strength outside the surface and the plateau comes out 9.7 % high.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/base/format.h"
#include "solvecore/convergence_reader.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_convergence_file.h"
#include "stress/solve/stress_material_preparation.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/result_text.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

// The half model of the strip footing (B = 1), weightless.
class StripFooting : public MeshRun {
  public:
    StripFooting(int points, int steps, float settlement, float c, float phi = 0, float psi = 0, float e = 0,
                 float surcharge = 0)
        : surcharge_(surcharge) {
        problem.dataFilePath = folder + "/footing.stv";
        problem.analysisType = 1;
        problem.view = 1;
        problem.version = kStressDilationSince;
        problem.maxIterations = 100;
        problem.displacementTolerance = 0.001f;
        problem.materials = {ElasticPlasticMaterial(e > 0 ? e : 1000 * c, c, phi, psi)};
        for (int i = 1; i <= steps; ++i) {
            const bool save = i == 5 || i % 10 == 0;
            problem.timeSteps.push_back({1, static_cast<float>(i), save ? 1 : 0});
        }
        under = BuildStripFootingMesh(problem, points, steps, settlement);
    }
    bool Run() {
        if (!PrepareStressMaterial(job, 1) || !PrepareStressStart(job, work.layout)) return false;
        // Weightless ground under a surcharge all over: the same isotropic stress everywhere.
        for (std::size_t i = 0; i < run.points.stress.size(); ++i) {
            if (i % 4 != 3) run.points.stress[i] = surcharge_;
        }
        return RunStressAnalysis(job, work) == 1;
    }
    // The mean pressure under the half strip at a saved step: the supports' reactions over its width.
    double Pressure(int step) const {
        const std::vector<std::string> rows =
            ResultRows(folder + "/footing." + (step < 10 ? "d0" : "d") + std::to_string(step));
        double sum = 0;
        for (int n : under) {
            StressNodeResultRow row;
            EXPECT_TRUE(ParseStressNodeResultRow(rows.at(static_cast<std::size_t>(n - 1)).c_str(), row));
            sum += row.forceY;
        }
        return sum / 0.5;
    }
    StressRunWork work;
    std::vector<int> under;

  private:
    float surcharge_ = 0;
};

}  // namespace

TEST(StressBearingCapacityTest, ARigidStripOnTrescaGroundReachesThePrandtlPlateau) {
    constexpr float kC = 10;
    const double plateau = (2 + std::numbers::pi) * kC;
    EXPECT_NEAR(plateau / kC, 5.1416, 1e-4);
    // The 4-point rule within -2 % and +8 % (+3.1 %); the 9-point rule locks somewhat (+5.1 %).
    for (const int points : {4, 9}) {
        StripFooting t(points, 40, 0.04f, kC);
        ASSERT_TRUE(t.Run()) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
        EXPECT_TRUE(t.channel.messages.empty());
        // Compression is the supports' downward pull on the ground: the reactions point down.
        const double end = -t.Pressure(40), before = -t.Pressure(30);
        EXPECT_GT(end, 0.98 * plateau) << points;
        EXPECT_LT(end, (points == 4 ? 1.08 : 1.1) * plateau) << points;
        // A plateau: the last quarter of the settlement adds less than half a percent.
        EXPECT_NEAR(end, before, 0.005 * end) << points;
        // Far below it at the start, where the ground is still elastic.
        EXPECT_LT(-t.Pressure(5), 0.7 * plateau) << points;
    }
}

TEST(StressBearingCapacityTest, ARigidStripOnFrictionalGroundUnderASurchargeReachesReissnersPlateau) {
    // Weightless cohesionless ground of phi 20 (associated flow) under a surcharge q0 all round; the
    // strip's pressure rises to Reissner's q0 Nq, Nq = e^(pi tan phi) tan^2(45 + phi / 2).
    constexpr float kQ0 = 100;
    const double phi = 20 * std::numbers::pi / 180;
    const double nq =
        std::exp(std::numbers::pi * std::tan(phi)) * std::pow(std::tan(std::numbers::pi / 4 + phi / 2), 2);
    EXPECT_NEAR(nq, 6.399, 1e-3);
    StripFooting t(4, 40, 0.06f, 0, 20, 20, 1000 * kQ0, kQ0);
    t.problem.displacementTolerance = 0.1f;
    ASSERT_TRUE(t.Run()) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    // The supports hold the surcharge the ground started under as well.
    const double end = -t.Pressure(40) / kQ0, before = -t.Pressure(30) / kQ0;
    EXPECT_NEAR(end, nq, 0.1 * nq);
    EXPECT_NEAR(end, before, 0.02 * end);
    EXPECT_LT(-t.Pressure(5) / kQ0, 0.8 * nq);
}

// Reissner's footing with no dilation (psi 0): the tangent matrices of the non-associated flow rule lead the
// iterations of an early step away, their corrections growing until they run away. That step is solved
// again from its start with the elastic matrices, as are the steps after it, each carrying on what the one
// before left unbalanced, and the pressure reaches a plateau near Reissner's (Davis' reduced angle for psi 0
// would give about 5.7 q0, the associated rule 6.6 on this mesh). The convergence file says so in a line
// between the rows, which the graph's reader passes over. Steps of 5 mm keep the run short.
TEST(StressBearingCapacityTest, NonAssociatedFlowGoesOnWithTheElasticMatricesWhereTheTangentDiverges) {
    constexpr float kQ0 = 100;
    const double nq = 6.399;
    StripFooting t(4, 12, 0.06f, 0, 20, 0, 1000 * kQ0, kQ0);
    t.problem.displacementTolerance = 0.1f;
    for (auto& step : t.problem.timeSteps) step.saveFlag = 1;
    ASSERT_TRUE(t.Run()) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    EXPECT_TRUE(t.channel.messages.empty());
    const double end = -t.Pressure(12) / kQ0, before = -t.Pressure(9) / kQ0;
    EXPECT_GT(end, 0.85 * nq);
    EXPECT_LT(end, 1.05 * nq);
    EXPECT_NEAR(end, before, 0.02 * end);
    EXPECT_LT(-t.Pressure(1) / kQ0, 0.8 * nq);

    const std::vector<std::string> lines = CrLfLines(FileText(t.folder + "/footing.cns"));
    const std::string tail =
        " is solved again with the elastic stiffness in every iteration, as are the steps after it.";
    const auto isNote = [&](const std::string& line) {
        return line.rfind(" Diverged: step ", 0) == 0 && line.size() > tail.size() &&
               line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    };
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(), isNote), 1);
    const auto at = std::find_if(lines.begin(), lines.end(), isNote);
    // The step's rows of the tangent before it, its rows from the first iteration again after it.
    const std::string step = std::to_string(std::atoi(at->c_str() + 16));
    EXPECT_EQ(std::prev(at)->rfind(step + " ", 0), 0u) << *std::prev(at);
    EXPECT_EQ(std::next(at)->rfind(vh::Format("%-5s  1     ", step.c_str()), 0), 0u) << *std::next(at);
    vh::solvecore::ConvergenceFileIndex index;
    ASSERT_EQ(vh::solvecore::ScanConvergenceFile(t.channel, t.folder + "/footing.cns",
                                                 vh::solvecore::ConvergenceFileKind::TimeSteps, 12, index,
                                                 StressConvergenceReading()),
              1);
    ASSERT_EQ(index.steps.size(), 12u);
    for (int s = 0; s < 12; ++s) EXPECT_EQ(index.steps[static_cast<std::size_t>(s)].step, s + 1);
}

// Steps of 4 mm are too large for the ground: the second step's corrections grow a few times at each
// iteration, which the check within the step lets pass, and it would end on its iteration limit with
// displacements of thousands of metres. It is not kept: the run stops there as divergent, the files of the
// step before it in place. Steps of 1 mm that merely run out of iterations are kept and the run goes on.
TEST(StressBearingCapacityTest, AStepWhoseCorrectionsRanAwayIsNotKept) {
    const struct {
        float settlement;
        int limit;
        bool ranAway;
    } cases[] = {{0.004f, 15, true}, {0.001f, 3, false}};
    for (const auto& c : cases) {
        StripFooting t(4, 3, 3 * c.settlement, 10);
        t.problem.maxIterations = c.limit;
        for (auto& step : t.problem.timeSteps) step.saveFlag = 1;
        const bool done = t.Run();
        EXPECT_EQ(done, !c.ranAway) << c.settlement;
        const auto exists = [&](const char* name) { return std::filesystem::exists(t.folder + "/" + name); };
        EXPECT_TRUE(exists("footing.d01")) << c.settlement;
        if (c.ranAway) {
            ASSERT_EQ(t.MessageIds(), std::vector<int>{kMsgSolutionDivergent});
            EXPECT_EQ(t.channel.messages[0].second, "2     Iteration: 15");
            for (const char* name :
                 {"footing.d02", "footing.s02", "footing.e02", "footing.u02", "footing.l02"})
                EXPECT_FALSE(exists(name)) << name;
        } else {
            EXPECT_TRUE(t.channel.messages.empty());
            EXPECT_GT(t.channel.unconvergedSteps.load(), 0);
            EXPECT_TRUE(exists("footing.d03"));
        }
    }
}

}  // namespace vh::stress::test
