// Whole load/deformation runs, headless, from the start of a run to its result files, against closed
// forms: a confined column under its own weight, its reactions against its weight and the tractions on
// it, and the run's steps, iterations and files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "fe/interpolation.h"
#include "framework/core/point_result_rows.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_initial_conditions.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/result_text.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

constexpr float kGamma = 20, kE = 1e4f, kNu = 0.3f;

class PanelRun : public StressTestRun {
  public:
    PanelRun() { problem.dataFilePath = folder + "/column.stv"; }
    int Start() { return PrepareStressStart(job, work.layout); }
    int Run() { return RunStressAnalysis(job, work); }
    std::string Base() const { return folder + "/column."; }
    StressRunWork work;
};

// The y of each integration point of element e.
std::vector<double> PointHeights(const StressProblem& problem, int e) {
    const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
    vh::fe::DoubleIntegrationPoint rule[9];
    vh::fe::GetIntegrationPoints(rule, element.integrationOrder);
    std::vector<double> heights;
    for (int g = 0; g < element.integrationOrder; ++g) {
        double n[8];
        vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, element.nodes);
        double y = 0;
        for (int slot = 0; slot < 8; ++slot) {
            if (element.nodes[slot] > 0)
                y += n[slot] * problem.nodes[static_cast<std::size_t>(element.nodes[slot] - 1)].y;
        }
        heights.push_back(y);
    }
    return heights;
}

}  // namespace

TEST(StressLoadRunTest, AConfinedColumnRunsToItsClosedFormAndItsFiles) {
    const double m = kE * (1 - kNu) / ((1 + kNu) * (1 - 2 * kNu));
    const double settlement = kGamma * 10 * 10 / (2 * m);
    EXPECT_NEAR(settlement, 7.4286e-2, 1e-6);
    const struct {
        bool quadratic;
        int points;
        double tolerance;  // of the settlement, relative
    } cases[] = {{true, 9, 1e-4}, {false, 4, 1e-2}};
    for (const auto& c : cases) {
        PanelRun t;
        t.problem.materials = {ElasticMaterial(kE, kNu, kGamma)};
        t.problem.timeSteps = {{1, 1, 1}, {1, 2, 0}, {1, 3, 1}};
        BuildColumn(t.problem, 10, c.quadratic, c.points);
        t.problem.maxIterations = 10;  // an elastic mesh still takes one iteration a step
        ASSERT_EQ(t.Start(), 1);
        ASSERT_EQ(t.Run(), 1) << t.MessageIds().size();
        EXPECT_TRUE(t.channel.messages.empty());

        // Quadratic elements hold the linear stress exactly at their points; four-node ones the element's
        // mean.
        const StressPointArrays& points = t.run.points;
        for (int e = 0; c.quadratic && e < t.problem.ElementCount(); ++e) {
            const std::vector<double> heights = PointHeights(t.problem, e);
            for (std::size_t g = 0; g < heights.size(); ++g) {
                const std::size_t p = static_cast<std::size_t>(t.work.layout.firstGaussPoint[e]) + g;
                const double sv = kGamma * (10 - heights[g]);
                EXPECT_NEAR(points.stress[4 * p + 1], sv, 1e-4 * sv + 1e-3);
                EXPECT_NEAR(points.stress[4 * p], 0.42857 * sv, 1e-4 * sv + 1e-3);
            }
        }
        // The top's settlement, from the displacement file of step 3 (step 2 is not saved).
        EXPECT_FALSE(std::filesystem::exists(t.Base() + "d02"));
        const std::vector<std::string> d = ResultRows(t.Base() + "d03");
        double top = 0, reactions = 0;
        for (int n = 0; n < t.problem.NodeCount(); ++n) {
            StressNodeResultRow row;
            ASSERT_TRUE(ParseStressNodeResultRow(d[static_cast<std::size_t>(n)].c_str(), row));
            const StressSolverNode& node = t.problem.nodes[static_cast<std::size_t>(n)];
            if (node.y == 10 && node.x == 0) top = -row.displacementY;
            if (node.yType == kDisplacementCondition) reactions += row.forceY;
        }
        EXPECT_NEAR(top, settlement, c.tolerance * settlement);
        // What the base gives is what the column weighs.
        EXPECT_NEAR(reactions, kGamma * 10 * 1, 1e-3);
        // One row a step in the convergence file: one iteration each.
        const std::vector<std::string> cns = CrLfLines(FileText(t.folder + "/column.cns"));
        ASSERT_EQ(cns.size(), 11u + 3u);
        EXPECT_EQ(cns[13].substr(0, 9), "3      1 ");
        EXPECT_TRUE(std::filesystem::exists(t.Base() + "lin"));
    }
}

TEST(StressLoadRunTest, TheSupportsCarryThePressureLoadsPutOnThem) {
    // A shear and a normal traction on the column's top: its two corners are held in x, so a third of the
    // shear goes straight into the side supports; all of it comes back as reactions.
    constexpr float kShear = 10, kNormal = -50;
    PanelRun t;
    t.problem.materials = {ElasticMaterial(kE, kNu, kGamma)};
    BuildColumn(t.problem, 10, true, 9);
    int left = 0, right = 0;
    for (int n = 1; n <= t.problem.NodeCount(); ++n) {
        const StressSolverNode& node = t.problem.nodes[static_cast<std::size_t>(n - 1)];
        if (node.y == 10 && node.x == 0) left = n;
        if (node.y == 10 && node.x == 1) right = n;
    }
    StressSolverPressureEdge edge;
    edge.node1 = right;
    edge.node2 = left;
    edge.element1 = 10;
    edge.kind = kXYStress;
    edge.value1 = kShear;
    edge.value2 = kNormal;
    t.problem.pressureEdges = {edge};
    ASSERT_EQ(t.Start(), 1);
    ASSERT_EQ(t.Run(), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    const std::vector<std::string> d = ResultRows(t.Base() + "d01");
    double x = 0, y = 0;
    for (int n = 0; n < t.problem.NodeCount(); ++n) {
        StressNodeResultRow row;
        ASSERT_TRUE(ParseStressNodeResultRow(d[static_cast<std::size_t>(n)].c_str(), row));
        const StressSolverNode& node = t.problem.nodes[static_cast<std::size_t>(n)];
        if (node.xType == kDisplacementCondition) x += row.forceX;
        if (node.yType == kDisplacementCondition) y += row.forceY;
    }
    EXPECT_NEAR(x, -kShear, 1e-3);
    EXPECT_NEAR(y, kGamma * 10 - kNormal, 1e-3);
}

TEST(StressLoadRunTest, ARunStartedAtALaterStepHoldsThePressureLoadsOfTheStepsBefore) {
    // The column's top sheared and pressed in each of two steps; the second solved again from the first's
    // files: its supports carry both steps' loads, as in the whole run.
    constexpr float kShear = 10, kNormal = -50;
    // Both runs in the test's one folder, each under its own name.
    const auto column = [](StressTestRun& t, const std::string& name) {
        t.problem.dataFilePath = t.folder + "/" + name + ".stv";
        t.problem.materials = {ElasticMaterial(kE, kNu, kGamma)};
        t.problem.timeSteps = {{1, 1, 1}, {1, 2, 1}};
        BuildColumn(t.problem, 4, true, 9);
        StressSolverPressureEdge edge;
        for (int n = 1; n <= t.problem.NodeCount(); ++n) {
            const StressSolverNode& node = t.problem.nodes[static_cast<std::size_t>(n - 1)];
            if (node.y == 4 && node.x == 0) edge.node2 = n;
            if (node.y == 4 && node.x == 1) edge.node1 = n;
        }
        edge.element1 = 4;
        edge.kind = kXYStress;
        edge.value1 = kShear;
        edge.value2 = kNormal;
        t.problem.pressureEdges = {edge};
    };
    const auto supports = [](const StressTestRun& t, double& x, double& y) {
        const std::string& path = t.problem.dataFilePath;
        const std::vector<std::string> d = ResultRows(path.substr(0, path.size() - 3) + "d02");
        x = y = 0;
        for (int n = 0; n < t.problem.NodeCount(); ++n) {
            StressNodeResultRow row;
            ASSERT_TRUE(ParseStressNodeResultRow(d.at(static_cast<std::size_t>(n)).c_str(), row));
            const StressSolverNode& node = t.problem.nodes[static_cast<std::size_t>(n)];
            if (node.xType == kDisplacementCondition) x += row.forceX;
            if (node.yType == kDisplacementCondition) y += row.forceY;
        }
    };
    PanelRun whole, later;
    column(whole, "column");
    ASSERT_EQ(whole.Start(), 1);
    ASSERT_EQ(whole.Run(), 1) << (whole.MessageIds().empty() ? 0 : whole.MessageIds()[0]);
    double x = 0, y = 0;
    supports(whole, x, y);
    EXPECT_NEAR(x, -2 * kShear, 1e-3);
    EXPECT_NEAR(y, kGamma * 4 - 2 * kNormal, 1e-3);

    column(later, "later");
    later.run.startStep = 2;
    ASSERT_EQ(later.Start(), 1);
    const std::string first = whole.folder + "/column.";
    StressInitialPorePressure source = StressInitialPorePressure::None;
    ASSERT_EQ(ReadStressInitialConditions(
                  later.job, later.work,
                  {first + "d01", first + "s01", first + "e01", first + "l01", first + "u01", ""}, source),
              1)
        << (later.MessageIds().empty() ? 0 : later.MessageIds()[0]);
    ASSERT_EQ(later.Run(), 1) << (later.MessageIds().empty() ? 0 : later.MessageIds()[0]);
    double laterX = 0, laterY = 0;
    supports(later, laterX, laterY);
    EXPECT_NEAR(laterX, x, 1e-3);
    EXPECT_NEAR(laterY, y, 1e-3);
    // The pressure edges' rows as the whole run's.
    const auto edges = [](const std::string& path) {
        const std::string text = FileText(path);
        return text.substr(std::min(text.size(), text.find("PRESSUREBOUNDARY")));
    };
    EXPECT_EQ(edges(later.folder + "/later.d02"), edges(whole.folder + "/column.d02"));
}

TEST(StressLoadRunTest, ARunWithNothingToSolveForStopsAtItsFirstIteration) {
    PanelRun t;
    t.problem.materials = {ElasticMaterial(kE, kNu, 0)};
    BuildColumn(t.problem, 2, false, 4);
    ASSERT_EQ(t.Start(), 1);
    EXPECT_EQ(t.Run(), 0);
    EXPECT_EQ(t.MessageIds(), std::vector<int>{kMsgNoLoadApplied});
}

TEST(StressLoadRunTest, AStartBeyondTheLastStepSolvesNothing) {
    PanelRun t;
    t.problem.materials = {ElasticMaterial(kE, kNu, kGamma)};
    BuildColumn(t.problem, 2, false, 4);
    t.run.startStep = 2;
    ASSERT_EQ(t.Start(), 1);
    EXPECT_EQ(t.Run(), 1);
    EXPECT_FALSE(std::filesystem::exists(t.folder + "/column.cns"));
}

}  // namespace vh::stress::test

namespace vh::stress::test {

TEST(StressLoadRunTest, ExcavatedAndRefilledTheColumnIsAsBefore) {
    // The top 5 m excavated at step 2 and refilled at step 3 by elements of the same material on the same
    // nodes (as a hand-written file has them): the stresses of step 3 are those of step 1.
    PanelRun t;
    t.problem.materials = {ElasticMaterial(kE, kNu, kGamma)};
    t.problem.timeSteps = {{1, 1, 1}, {1, 2, 1}, {1, 3, 1}};
    BuildColumn(t.problem, 10, true, 9);
    for (int e = 5; e < 10; ++e) {
        StressSolverElement refill = t.problem.elements[static_cast<std::size_t>(e)];
        t.problem.elements[static_cast<std::size_t>(e)].fillStep = -2;
        refill.fillStep = 3;
        t.problem.elements.push_back(refill);
    }
    ASSERT_EQ(t.Start(), 1);
    ASSERT_EQ(t.Run(), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    const std::vector<std::string> first = ResultRows(t.Base() + "s01"), third = ResultRows(t.Base() + "s03");
    // The lower five elements, and the refill against the soil it replaced.
    for (int e = 0; e < 10; ++e) {
        for (int g = 0; g < 9; ++g) {
            const int now = e < 5 ? e : e + 5;
            vh::framework::PointTensorRow before, after;
            ASSERT_TRUE(vh::framework::ParsePointTensorRow(
                first.at(static_cast<std::size_t>(9 * e + g)).c_str(), before));
            ASSERT_TRUE(vh::framework::ParsePointTensorRow(
                third.at(static_cast<std::size_t>(9 * now + g)).c_str(), after));
            EXPECT_NEAR(after.y, before.y, 1e-3 * kGamma * 10) << e << " " << g;
            EXPECT_NEAR(after.x, before.x, 1e-3 * kGamma * 10) << e << " " << g;
        }
    }
}

}  // namespace vh::stress::test
