// The stress solver's convergence check: its decisions on the two norms, the rows it leaves in the
// convergence file, the panel and the graph, and the graph's reading of that file back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solvecore/convergence_reader.h"
#include "stress/solve/stress_convergence.h"
#include "stress/solve/stress_messages.h"
#include "tests/stress/solve/result_text.h"
#include "tests/stress/solve/stress_solve_test_support.h"
#include "testsupport/test_folder.h"

namespace vh::stress::test {

// Keeps what the convergence check sends out, in order of arrival. Messages are recorded by the
// base class; panel lines, graph points and unconverged steps are added here.
class GraphChannel : public RecordingStressChannel {
  public:
    void PanelLine(std::string_view line) override { panel.emplace_back(line); }
    void GraphNorms(int step, int iteration, float displacement, float load) override {
        points.push_back({step, iteration, displacement, load});
    }
    void StepNotConverged(int step, int iterations) override { notConverged.push_back({step, iterations}); }
    struct Point {
        int step, iteration;
        float displacement, load;
    };
    std::vector<std::string> panel;
    std::vector<Point> points;
    std::vector<std::pair<int, int>> notConverged;
};

namespace {

// Tolerances are in percent: with a displacement tolerance of 1, an increment of 0.5 on a total of
// 100 converges and one of 1.5 does not. The default of 10 iterations keeps the iteration limit
// out of the way; the case for a step of one iteration passes 1.
StressProblem Criteria(int displacementCheck, int loadCheck, float displacementTolerance, float loadTolerance,
                       int maxIterations = 10) {
    StressProblem p;
    p.displacementCheck = displacementCheck;
    p.loadCheck = loadCheck;
    p.displacementTolerance = displacementTolerance;
    p.loadTolerance = loadTolerance;
    p.maxIterations = maxIterations;
    return p;
}

}  // namespace

TEST(StressConvergenceTest, DecisionsFollowTheCriteria) {
    using enum StressConvergence;
    // Norms: total, increment, entering unbalanced, unbalanced after the update, applied, internal.
    const struct {
        const char* name;
        StressProblem problem;
        float reference;  // the previous increment (or the step's first total)
        int iteration;
        // Rows that test divergence pair large norms with a tolerance of 1e-6: an increment of
        // 1000 on a total of 1e6 is 0.1 %, which a tolerance of 1 % would accept as converged, and
        // the limit of 1000 times would not be seen.
        StressIterationNorms norms;
        StressConvergence expected;
    } cases[] = {
        {"nothing unbalanced after the update", Criteria(1, 0, 1, 0), 1, 2, {10, 5, 3, 0, 10, 5}, Converged},
        {"no displacement at all", Criteria(1, 0, 1, 0), 1, 1, {0, 0, 0, 4, 10, 5}, Converged},
        {"0.5 % against 1 %", Criteria(1, 0, 1, 0), 1, 2, {100, 0.5f, 3, 2, 10, 5}, Converged},
        {"1.5 % against 1 %", Criteria(1, 0, 1, 0), 1, 2, {100, 1.5f, 3, 2, 10, 5}, Iterate},
        {"a first iteration's change is unknown",
         Criteria(1, 0, 1, 0),
         0,
         1,
         {100, 100, 0, 2, 10, 5},
         Iterate},
        {"1000 times the reference does not diverge",
         Criteria(1, 0, 1e-6f, 0),
         1,
         2,
         {1e6f, 1000.0f, 3, 2, 10, 5},
         Iterate},
        {"1000.1 times does", Criteria(1, 0, 1e-6f, 0), 1, 2, {1e6f, 1000.1f, 3, 2, 10, 5}, Diverged},
        {"no divergence test without the displacement criterion",
         Criteria(0, 1, 1, 0),
         1,
         2,
         {1e6f, 5000, 3, 2, 10, 5},
         Iterate},
        {"both criteria: loads balanced to the tolerance",
         Criteria(1, 1, 1, 1),
         1,
         2,
         {100, 0.5f, 3, 2, 10, 9.95f},
         Converged},
        {"both criteria: loads not balanced", Criteria(1, 1, 1, 1), 1, 2, {100, 0.5f, 3, 2, 10, 9}, Iterate},
        {"entering unbalanced load a 1e-5 of the applied",
         Criteria(1, 1, 1, 0),
         1,
         2,
         {100, 0.5f, 1e-5f, 2, 10, 9},
         Converged},
        {"without applied load: the internal force against the first",
         Criteria(0, 1, 1, 10),
         1,
         2,
         {100, 5, 1, 1, 0, 0.05f},
         Converged},
        {"at rest", Criteria(1, 0, 1, 0), 1, 2, {1e-9f, 1e-9f, 1, 1, 2, 2}, Converged},
        // Load only: a nonlinear step iterates from its first iteration on, since the load its update left
        // is known there; a step of one iteration is done with it.
        {"load only, loads out of balance after the first update",
         Criteria(0, 1, 1, 0),
         0,
         1,
         {100, 100, 0, 2, 10, 8},
         Iterate},
        {"load only, balanced after the first update",
         Criteria(0, 1, 1, 0),
         0,
         1,
         {100, 100, 0, 1e-5f, 10, 10},
         Converged},
        {"load only, one iteration allowed",
         Criteria(0, 1, 1, 0, 1),
         0,
         1,
         {100, 100, 0, 2, 10, 8},
         Converged},
    };
    for (const auto& c : cases) {
        // The state is made anew for each case, since the decision writes the reference increment
        // back into it; a shared one would make a result depend on the rows before.
        StressConvergenceState state;
        state.referenceIncrement = c.reference;
        // The case without applied load is measured against this force: its internal force of 0.05
        // is 5 % of 1, within the load tolerance of 10 %.
        state.firstInternalForce = 1.0f;
        EXPECT_EQ(DecideStressConvergence(c.problem, c.iteration, c.norms, state), c.expected) << c.name;
    }
}

TEST(StressConvergenceTest, TheReferenceIsTheStepsFirstTotalThenThePreviousIncrement) {
    const StressProblem p = Criteria(1, 0, 1e-6f, 0);
    StressConvergenceState state;
    EXPECT_EQ(DecideStressConvergence(p, 1, {2, 2, 0, 1, 10, 5}, state), StressConvergence::Iterate);
    EXPECT_EQ(state.referenceIncrement, 2.0f);
    EXPECT_EQ(DecideStressConvergence(p, 2, {2.5f, 1999, 1, 1, 10, 5}, state), StressConvergence::Iterate);
    EXPECT_EQ(state.referenceIncrement, 1999.0f);
    EXPECT_EQ(DecideStressConvergence(p, 3, {2.5f, 1999000, 1, 1, 10, 5}, state), StressConvergence::Iterate);
    EXPECT_EQ(DecideStressConvergence(p, 4, {2.5f, 1999000.0f * 1000.5f, 1, 1, 10, 5}, state),
              StressConvergence::Diverged);
}

// Runs the check against a real file in a test folder. Tests change the problem or the run between
// calls, and the job sees the change.
class StressConvergenceFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // The name holds two dots, so the path test shows that only the last extension gives way:
        // dam.old.stv becomes dam.old.cns.
        problem.dataFilePath = folder + "/dam.old.stv";
        problem.title = "Confined column";
        problem.comments = "Gravity";
        problem.date = "01/02/26";
        problem.time = "10:00:00";
        problem.timeSteps.resize(5);
        problem.maxIterations = 10;
        run.startStep = 1;
    }
    // Step `step` of `iterations` iterations, each halving the increment.
    int Step(StressConvergenceState& state, int step, int iterations) {
        run.currentStep = step;
        for (int i = 1; i <= iterations; ++i) {
            // The scale is the step number, halved at each further iteration: step 1 has 1, 0.5
            // and 0.25, step 2 starts at 2. The second iteration of step 1 thus has a total of 4,
            // an increment of 2 and an entering unbalanced load of 25.
            const float scale = static_cast<float>(step) / static_cast<float>(1 << (i - 1));
            // Nothing is unbalanced on entering the first iteration, so that norm is 0 there; the
            // file shows the applied load of 100 in its place.
            StressIterationNorms norms{8 * scale, 4 * scale, i == 1 ? 0 : 50 * scale, 40 * scale, 100, 60};
            StressConvergence decision{};
            // The decision is left unread, so the step runs through the iterations asked for even
            // where the norms would count as converged. A check that returns 0 ends the step, and
            // the caller's assertion fails.
            if (!CheckStressConvergence(job, state, i, norms, false, decision)) return 0;
        }
        return 1;
    }
    std::string folder = vh::test::MakeTestFolder("stress_cns_");
    StressProblem problem;
    StressRunState run;
    GraphChannel channel;
    // Declared after the three members it is built from, as members are initialised in order of
    // declaration. It is built before SetUp fills them, so it has to refer to them and not hold
    // copies.
    StressJob job{problem, run, channel};
};

TEST_F(StressConvergenceFileTest, HeaderRowsAndTheGraphsReading) {
    StressConvergenceState state;
    // Both steps share one state, which is what makes the second add its rows below the first's
    // instead of starting the file again.
    ASSERT_EQ(Step(state, 1, 3), 1);
    ASSERT_EQ(Step(state, 2, 2), 1);
    const std::string path = folder + "/dam.old.cns";
    EXPECT_EQ(StressConvergenceFilePath(problem), path);
    const std::vector<std::string> lines = CrLfLines(FileText(path));
    const std::vector<std::string> head = {
        "Confined column",
        "Gravity",
        "01/02/26",
        "10:00:00",
        "  ",
        "  ",
        "Convergence information.",
        "Step# Iter.#  Disp.Norm    %Change     Load Norm    Elm.Stress ",
        "                           Disp.Norm                    Norm ",
        std::string(63, '='),
        "  ",
    };
    ASSERT_EQ(lines.size(), head.size() + 5);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11), head);
    EXPECT_EQ(lines[11], "1      1     8.0000E+000               1.0000E+002  6.0000E+001 ");
    // The increment of 2 is 50 % of the step's 4.
    EXPECT_EQ(lines[12], "1      2     2.0000E+000  5.0000E+001  2.5000E+001  6.0000E+001 ");
    EXPECT_EQ(lines[14], "2      1     1.6000E+001               1.0000E+002  6.0000E+001 ");
    EXPECT_EQ(channel.panel[0], "    1\t1\t8.0000E+000\t\t1.0000E+002\t6.0000E+001");
    EXPECT_EQ(channel.panel[1], "    1\t2\t2.0000E+000\t5.0000E+001\t2.5000E+001\t6.0000E+001");
    ASSERT_EQ(channel.points.size(), 5u);
    EXPECT_EQ(channel.points[1].displacement, 2.0f);  // the increment after the first
    EXPECT_EQ(channel.points[1].load, 25.0f);         // the load left unbalanced when it began

    vh::solvecore::ConvergenceFileIndex index;
    ASSERT_EQ(vh::solvecore::ScanConvergenceFile(channel, path, vh::solvecore::ConvergenceFileKind::TimeSteps,
                                                 5, index, StressConvergenceReading()),
              1);
    ASSERT_EQ(index.steps.size(), 2u);
    EXPECT_EQ(index.steps[0].iterations, 3);
    EXPECT_EQ(index.steps[1].iterations, 2);
    std::vector<double> iterations;
    vh::solvecore::ConvergenceSeriesValues norms;
    // The 1 asks for the first step, the one held in index.steps[0], so three iterations come
    // back. The index must have been filled by the scan first.
    ASSERT_EQ(
        vh::solvecore::ReadConvergenceGraphData(channel, path, vh::solvecore::ConvergenceFileKind::TimeSteps,
                                                index, 1, iterations, norms, StressConvergenceReading()),
        1);
    EXPECT_EQ(iterations, (std::vector<double>{1, 2, 3}));
    // The displacement: the total first, the increments after; the load: the applied first, the entering
    // unbalanced after.
    EXPECT_EQ(norms[0], (std::vector<double>{8, 2, 1}));
    EXPECT_EQ(norms[1], (std::vector<double>{100, 25, 12.5}));
}

// A step's rows are matched by their iterations and read whole: a row doubled, or one short of a field
// (whose other norms would move into its column), refuses the step with its line.
TEST_F(StressConvergenceFileTest, TheGraphRefusesAStepWithARowDoubledOrAFieldLost) {
    StressConvergenceState state;
    ASSERT_EQ(Step(state, 1, 3), 1);
    const std::string path = StressConvergenceFilePath(problem);
    const std::string whole = FileText(path);
    const std::string second = "1      2     2.0000E+000  5.0000E+001  2.5000E+001  6.0000E+001 \r\n";
    struct Case {
        const char* name;
        std::string from, to;
        const char* refusedLine;
    } const cases[] = {
        {"row doubled", second, second + second, "1      2 "},
        {"change in percent deleted", "5.0000E+001  2.5000E+001", "2.5000E+001", "1      2 "},
        {"first row with a field too many", "8.0000E+000  ", "8.0000E+000  3.0000E+000", "1      1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = whole;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        // Binary mode keeps the CR LF ends as they are, and the temporary stream closes at the end
        // of the statement, so the scan that follows reads a complete file.
        std::ofstream(path, std::ios::binary) << text;
        channel.messages.clear();
        vh::solvecore::ConvergenceFileIndex index;
        // The scan still accepts the damaged file; the damage shows when the step's rows are read.
        ASSERT_EQ(
            vh::solvecore::ScanConvergenceFile(channel, path, vh::solvecore::ConvergenceFileKind::TimeSteps,
                                               5, index, StressConvergenceReading()),
            1);
        std::vector<double> iterations;
        vh::solvecore::ConvergenceSeriesValues norms;
        EXPECT_EQ(vh::solvecore::ReadConvergenceGraphData(
                      channel, path, vh::solvecore::ConvergenceFileKind::TimeSteps, index, 1, iterations,
                      norms, StressConvergenceReading()),
                  0);
        EXPECT_TRUE(iterations.empty());
        ASSERT_EQ(channel.messages.size(), 1u);
        EXPECT_EQ(channel.messages[0].first, kMsgCannotReadConvergenceFile);
        EXPECT_EQ(channel.messages[0].second.rfind(c.refusedLine, 0), 0u) << channel.messages[0].second;
    }
}

TEST_F(StressConvergenceFileTest, EveryRunReplacesTheFileOfTheRunBefore) {
    {
        StressConvergenceState state;
        ASSERT_EQ(Step(state, 1, 2), 1);
        ASSERT_EQ(Step(state, 2, 2), 1);
    }
    // A run going on from step 3 starts a file of its own: a second run's state knows no earlier file.
    run.startStep = 3;
    StressConvergenceState state;
    ASSERT_EQ(Step(state, 3, 2), 1);
    const std::vector<std::string> lines = CrLfLines(FileText(StressConvergenceFilePath(problem)));
    // Eleven header lines and two rows: the four rows of the first run are gone. Appending would
    // have left more than 15 lines.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[11].substr(0, 9), "3      1 ");
}

TEST_F(StressConvergenceFileTest, ADivergenceIsReportedAndEndsTheRun) {
    StressConvergenceState state;
    run.currentStep = 2;
    problem.displacementTolerance = 1e-6f;
    StressConvergence decision{};
    // The first call sets the reference to its total of 1, so the second's increment of 1000.5 is
    // over 1000 times it. The displacement criterion is not set here: the test depends on it being
    // on in a default StressProblem, as there is no divergence test without it.
    ASSERT_EQ(CheckStressConvergence(job, state, 1, {1, 1, 0, 1, 10, 5}, false, decision), 1);
    EXPECT_EQ(CheckStressConvergence(job, state, 2, {1, 1000.5f, 1, 1, 10, 5}, false, decision), 0);
    EXPECT_EQ(decision, StressConvergence::Diverged);
    ASSERT_EQ(channel.messages.size(), 1u);
    EXPECT_EQ(channel.messages[0].second, "2     Iteration: 2");
}

TEST_F(StressConvergenceFileTest, AStepOutOfIterationsIsSaidInThePanelAndToTheGraph) {
    // Step and iterations come from the arguments, so the test need not set run.currentStep or
    // leave any rows first.
    ReportStressStepNotConverged(job, 4, 10);
    EXPECT_EQ(channel.panel.back(),
              " Not converged: step 4 used its 10 iterations without reaching the tolerance.");
    EXPECT_EQ(channel.unconvergedSteps.load(), 1);
    EXPECT_EQ(channel.notConverged, (std::vector<std::pair<int, int>>{{4, 10}}));
}

}  // namespace vh::stress::test
