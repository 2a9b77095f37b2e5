// A stress run's Halt Iteration and Stop: a halted step ends after the iteration in progress and the run
// goes on; a run stopped from another thread, as the panel does, ends with 0 at the next poll, its saved
// steps kept. Run under ThreadSanitizer with the other threaded modules' tests.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_material_preparation.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/result_text.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

// A column of Elastic-Plastic soil loaded past failure at its top, step by step: steps iterate.
class YieldingColumn : public MeshRun {
  public:
    explicit YieldingColumn(int steps) {
        problem.dataFilePath = folder + "/yielding.stv";
        StressSolverMaterial m;
        m.model = kElasticPlastic;
        m.parameterType = kTotalParameters;
        m.p[0] = 1e4f;
        m.q[0] = 0.3f;
        m.p[1] = 1;
        m.q[1] = 20;
        m.q[2] = 20;
        m.verticalUnitLoad = 20;
        problem.materials = {m};
        for (int i = 0; i < steps; ++i) problem.timeSteps.push_back({1, static_cast<float>(i + 1), 1});
        BuildColumn(problem, 4, false, 4);
        problem.unitScale = 1;
        problem.yieldTolerance = 0.1f;
        problem.maxIterations = 30;
        problem.displacementTolerance = 1e-6f;  // never met: every step uses its iterations
        // The top pushed down a little more at every step, against the fixed sides.
        for (StressSolverNode& node : problem.nodes) {
            if (node.y == 4) {
                node.yType = kDisplacementCondition;
                node.yValue = -0.05f;
            }
        }
    }
    int Run() { return RunAs(job); }
    int RunAs(const StressJob& as) {
        if (!PrepareStressMaterial(as, 1) || !PrepareStressStart(as, work.layout)) return 0;
        return RunStressAnalysis(as, work);
    }
    // The rows of the convergence file per step.
    std::vector<int> IterationsPerStep() const {
        std::vector<int> counts;
        const std::vector<std::string> lines = CrLfLines(FileText(folder + "/yielding.cns"));
        for (std::size_t i = 11; i < lines.size(); ++i) {
            int step = 0, iteration = 0;
            if (std::sscanf(lines[i].c_str(), "%d %d", &step, &iteration) != 2) continue;
            if (iteration == 1) counts.push_back(0);
            ++counts.back();
        }
        return counts;
    }
    StressRunWork work;
};

// Presses Halt Iteration while the second iteration of every step is checked, as a user would.
class HaltingChannel : public RecordingStressChannel {
  public:
    HaltingChannel() { active.store(true); }
    void GraphNorms(int, int iteration, float, float) override {
        if (iteration == 2) haltRequested.store(1);
    }
};

}  // namespace

TEST(StressRunControlTest, AStepOutOfIterationsIsSaidAndTheRunGoesOn) {
    YieldingColumn t(2);
    t.problem.maxIterations = 2;
    ASSERT_EQ(t.Run(), 1);
    // Step 1 yields and would need a third iteration; step 2 converges in its second.
    EXPECT_EQ(t.IterationsPerStep(), (std::vector<int>{2, 2}));
    EXPECT_EQ(t.channel.unconvergedSteps.load(), 1);
    EXPECT_TRUE(std::filesystem::exists(t.folder + "/yielding.d02"));
}

TEST(StressRunControlTest, HaltIterationEndsAStepAfterTheIterationInProgress) {
    YieldingColumn t(3);
    HaltingChannel halting;
    ASSERT_EQ(t.RunAs(StressJob(t.problem, t.run, halting)), 1);
    EXPECT_EQ(t.IterationsPerStep(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(halting.haltRequested.load(), 0);  // cleared for the next step
    EXPECT_EQ(halting.unconvergedSteps.load(), 0);
}

TEST(StressRunControlTest, ARunStoppedFromAnotherThreadEndsAndKeepsItsSavedSteps) {
    YieldingColumn t(400);
    std::atomic<int> result{-1};
    std::thread calculation([&] { result.store(t.Run()); });
    // Halt pressed now and then while the run goes on, then Stop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(t.folder + "/yielding.d02") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (int i = 0; i < 5; ++i) {
        t.channel.haltRequested.store(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    t.channel.active.store(false);
    calculation.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_TRUE(std::filesystem::exists(t.folder + "/yielding.d01"));
    EXPECT_FALSE(std::filesystem::exists(t.folder + "/yielding.d400"));
    // No step is left half-written: each step's five files are all there or none is.
    for (int step = 1; step <= 400; ++step) {
        const std::string base = t.folder + "/yielding.";
        const char* suffix[] = {"d", "s", "e", "u", "l"};
        int present = 0;
        for (const char* s : suffix)
            present +=
                std::filesystem::exists(base + s + (step < 10 ? "0" : "") + std::to_string(step)) ? 1 : 0;
        EXPECT_TRUE(present == 0 || present == 5) << step;
    }
}

}  // namespace vh::stress::test
