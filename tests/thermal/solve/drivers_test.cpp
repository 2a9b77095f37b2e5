// The drivers' course through a run: saved steps, Halt Iteration and Stop, a step that runs out of
// iterations, a run continued from a later step, and the convergence file they leave.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/string_table.h"
#include "tests/thermal/solve/thermal_test_problem.h"
#include "testsupport/failing_allocation.h"
#include "thermal/solve/thermal_convergence.h"
#include "thermal/solve/thermal_drivers.h"
#include "thermal/solve/thermal_element_matrices.h"
#include "thermal/solve/thermal_messages.h"
#include "thermal/solve/thermal_run_setup.h"

extern const vh::StringTable g_kaldor2StringTable;

namespace vh::thermal::test {

namespace {

// A short column with a conductivity that follows the temperature, so each step takes a few iterations.
KldProblem ShortColumn(int steps, float tolerance) {
    KldProblem kld;
    kld.analysis = {kTransient, kTwoDimensional, 0.0f, 1, 0.0f, 0};
    kld.converge = {6, tolerance, 10};
    for (int s = 1; s <= steps; ++s) kld.steps.push_back({3600.0f, 3600.0f * static_cast<float>(s)});
    kld.MeshStrip(GradedPositions(1.0f, 10, 1.0f), 0.1f, 5.0f);
    kld.materials = {{1, 1, 2e6f, 2e6f, 0.3f}};
    kld.conductivity = {{{-20.0f, 1.0f}, {20.0f, 3.0f}}};
    kld.unfrozen = {{{-20.0f, 1.0f}, {20.0f, 1.0f}}};
    kld.FixColumn(0, -5.0f);
    return kld;
}

class StepsWritten final : public ThermalStepResults {
  public:
    int Write(const ThermalJob& job) override {
        steps.push_back(job.run.currentStep);
        return 1;
    }
    std::vector<int> steps;
};

// The step and iteration of a panel row "step\titeration\tnorm...".
std::pair<int, int> StepAndIteration(const std::string& row) {
    std::istringstream in(row);
    int step = -1, iteration = -1;
    in >> step >> iteration;
    return {step, iteration};
}

int IterationsOf(const RecordingChannel& channel, int step) {
    int count = 0;
    for (const std::string& row : channel.panel) {
        if (row.find('\t') != std::string::npos && StepAndIteration(row).first == step) ++count;
    }
    return count;
}

TEST(ThermalDriversTest, OnlyStepsWithSaveFlagOneAreWritten) {
    KldProblem kld = ShortColumn(5, 1e-3f);
    std::string text = kld.Text();
    ThermalTestRun run;
    StepsWritten written;
    run.job.results = &written;
    for (int s : {2, 3, 4}) {
        const std::string row = FormatThermalTimeRow({s, 3600.0f, 3600.0f * static_cast<float>(s), 1});
        text.replace(text.find(row), row.size(),
                     FormatThermalTimeRow({s, 3600.0f, 3600.0f * static_cast<float>(s), 0}));
    }
    ASSERT_EQ(run.Read(text), 1);
    ASSERT_EQ(FitFunctionsAndSetNodeCodes(run.job), 1);
    EXPECT_EQ(RunTransientThermal(run.job), 1);
    EXPECT_EQ(written.steps, (std::vector<int>{1, 5}));
    EXPECT_TRUE(run.channel.notConverged.empty());
}

// With a tolerance no iteration meets every step runs out of iterations and says so; Halt Iteration ends
// only its own step's iterations, whose results are written, and the run goes on.
TEST(ThermalDriversTest, HaltEndsOneStepAndUnconvergedStepsAreMarked) {
    ThermalTestRun run;
    StepsWritten written;
    run.job.results = &written;
    run.channel.onPanelLine = [](RecordingChannel& channel, std::string_view line) {
        if (StepAndIteration(std::string(line)) == std::pair{3, 2}) channel.haltRequested.store(1);
    };
    EXPECT_EQ(run.Solve(ShortColumn(5, 0.0f)), 1);
    EXPECT_EQ(written.steps, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(run.channel.notConverged, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(IterationsOf(run.channel, 3), 2);
    EXPECT_EQ(IterationsOf(run.channel, 4), 6);
}

// A Halt pressed once the run has begun but before the driver's first iteration is not lost: it ends the
// iterations of the first step after one, as a Halt pressed during that iteration would.
TEST(ThermalDriversTest, AHaltPressedBeforeTheFirstIterationHolds) {
    struct Case {
        const char* what;
        int kind;
        std::vector<int> written, notConverged;
    };
    const Case cases[] = {
        {"a steady state", kSteadyState, {0}, {}},
        {"a transient run", kTransient, {1, 2, 3}, {2, 3}},
    };
    for (const Case& c : cases) {
        KldProblem kld = ShortColumn(c.kind == kTransient ? 3 : 0, 0.0f);
        kld.analysis.kind = c.kind;
        if (c.kind == kSteadyState) kld.FixColumn(10, 15.0f);
        ThermalTestRun run;
        StepsWritten written;
        run.job.results = &written;
        run.channel.haltRequested.store(1);
        EXPECT_EQ(run.Solve(kld), 1) << c.what;
        EXPECT_EQ(written.steps, c.written) << c.what;
        EXPECT_EQ(run.channel.notConverged, c.notConverged) << c.what;
        const int first = c.kind == kTransient ? 1 : 0;
        EXPECT_EQ(IterationsOf(run.channel, first), 1) << c.what;
        if (c.kind == kTransient) {
            EXPECT_EQ(IterationsOf(run.channel, 2), 6) << c.what;
        }
    }
}

TEST(ThermalDriversTest, StopEndsTheRunWithoutTheStepsResults) {
    ThermalTestRun run;
    StepsWritten written;
    run.job.results = &written;
    run.channel.onPanelLine = [](RecordingChannel& channel, std::string_view line) {
        if (StepAndIteration(std::string(line)).first == 2) channel.active.store(false);
    };
    EXPECT_EQ(run.Solve(ShortColumn(5, 1e-3f)), 0);
    EXPECT_EQ(written.steps, (std::vector<int>{1}));
    EXPECT_TRUE(run.channel.messages.empty());
}

// A steady state that runs out of iterations is marked and still gives its results.
TEST(ThermalDriversTest, AnUnconvergedSteadyStateIsMarkedAndWritten) {
    KldProblem kld = ShortColumn(0, 0.0f);
    kld.analysis.kind = kSteadyState;
    kld.FixColumn(10, 15.0f);
    ThermalTestRun run;
    StepsWritten written;
    run.job.results = &written;
    EXPECT_EQ(run.Solve(kld), 1);
    EXPECT_EQ(written.steps, (std::vector<int>{0}));
    EXPECT_EQ(run.channel.notConverged, (std::vector<int>{0}));
    ASSERT_FALSE(run.channel.panel.empty());
    EXPECT_NE(run.channel.panel.back().find("Not converged"), std::string::npos);
}

// A run continued from step 4 solves steps 4 and 5, its convergence file begun again at step 4.
TEST(ThermalDriversTest, ARunFromALaterStepStartsTheConvergenceFileThere) {
    ThermalTestRun run;
    StepsWritten written;
    run.job.results = &written;
    run.run.startStep = 4;
    run.run.currentStep = 3;
    EXPECT_EQ(run.Solve(ShortColumn(5, 1e-3f)), 1);
    EXPECT_EQ(written.steps, (std::vector<int>{4, 5}));
    std::ifstream in(run.problem.basePath + ".cnp", std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    const std::string text = file.str();
    EXPECT_EQ(text.find("Test problem\r\n"), 0u);
    EXPECT_NE(text.find("Convergence information.\r\n" + std::string(77, '=') +
                        "\r\n   \r\n StepNum:     4 ItNum:     1"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n   \r\n StepNum:     5 ItNum:     1"), std::string::npos);
    EXPECT_EQ(text.find("StepNum:     3"), std::string::npos);
}

// Without room for the convergence graph's points the run ends as a failure, not as an iteration that has
// merely not converged.
TEST(ThermalDriversTest, AGraphThatCannotGrowEndsTheRun) {
    ThermalTestRun run;
    ASSERT_EQ(run.Read(ShortColumn(2, 1e-3f).Text()), 1);
    ASSERT_EQ(FitFunctionsAndSetNodeCodes(run.job), 1);
    ASSERT_EQ(PrepareThermalSystem(run.job), 1);
    run.run.currentStep = 1;
    run.run.iteration = 2;
    run.run.previousNorm = 50.0f;
    FailAllocationAfter(0);
    EXPECT_EQ(CheckThermalConvergence(run.job), -1);
    ASSERT_EQ(run.channel.messages.size(), 1u);
    EXPECT_EQ(run.channel.messages[0].first, kMsgInsufficientMemory);
}

// An element turned inside out is named between the message's two parts, as the user reads it: the
// message stopped at the number.
TEST(ThermalDriversTest, AnElementTurnedInsideOutIsNamedInItsMessage) {
    ThermalTestRun run;
    ASSERT_EQ(run.Read(ShortColumn(1, 1e-3f).Text()), 1);
    vh::SetActiveStringTable(&g_kaldor2StringTable);
    ReportThermalElementArea(run.job, 0);
    vh::SetActiveStringTable(nullptr);
    ASSERT_EQ(run.channel.messages.size(), 1u);
    EXPECT_EQ(run.channel.messages[0].first, kMsgFiniteElementArea);
    EXPECT_EQ(run.channel.messages[0].second, "1 is zero or negative.\nVerify data in Kaldor DEFINE.");
}

}  // namespace

}  // namespace vh::thermal::test
