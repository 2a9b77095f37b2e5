// A transient run on its own calculation thread, writing its steps' files, halted and stopped from the
// interface thread through the run's channel, as the program's panel does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "solvecore/run_thread.h"
#include "tests/thermal/solve/thermal_test_problem.h"
#include "thermal/solve/thermal_drivers.h"
#include "thermal/solve/thermal_initial_conditions.h"
#include "thermal/solve/thermal_run_setup.h"
#include "thermal/solve/thermal_start.h"

namespace vh::thermal::test {

namespace {

// Many short steps of a column whose conductivity follows the temperature.
KldProblem LongRun() {
    KldProblem kld;
    kld.analysis = {kTransient, kTwoDimensional, 0.0f, 1, 0.0f, 0};
    kld.converge = {10, 1e-6f, 10};
    for (int s = 1; s <= 20000; ++s) kld.steps.push_back({60.0f, 60.0f * static_cast<float>(s)});
    kld.MeshStrip(GradedPositions(1.0f, 40, 1.0f), 0.1f, 5.0f);
    kld.materials = {{1, 1, 2e6f, 2e6f, 0.3f}};
    kld.conductivity = {{{-20.0f, 1.0f}, {20.0f, 3.0f}}};
    kld.unfrozen = {{{-20.0f, 1.0f}, {20.0f, 1.0f}}};
    kld.FixColumn(0, -5.0f);
    return kld;
}

void WaitForStep(const RecordingChannel& channel, int step) {
    while (channel.currentStep.load() < step) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(ThreadedRunTest, HaltAndStopReachTheCalculationThread) {
    ThermalTestRun run;
    ASSERT_EQ(run.Read(LongRun().Text()), 1);
    run.job.results = &run.files;
    SetDefaultStartStep(run.job);
    ASSERT_EQ(PrepareThermalStart(run.job), 1);
    std::atomic<int> result{-1};
    vh::solvecore::RunThread thread;
    ASSERT_TRUE(thread.Start([&] { result.store(RunTransientThermal(run.job)); }));
    WaitForStep(run.channel, 3);
    run.channel.haltRequested.store(1);
    WaitForStep(run.channel, 6);
    run.channel.active.store(false);
    thread.Join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_LT(run.run.currentStep, 20000);
    EXPECT_TRUE(run.channel.messages.empty());
    // The run stopped between or inside the writing of a step: every step left has all of its files, and
    // nothing half-written remains.
    int steps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(run.folder)) {
        const std::string name = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        if (extension == ".kld" || extension == ".cnp" || extension == ".tin") continue;
        ASSERT_EQ(extension.size(), 4u) << name;
        EXPECT_NE(std::string("tgr").find(extension[1]), std::string::npos) << name;
        if (extension[1] != 't') continue;
        ++steps;
        for (const char letter : {'g', 'r'}) {
            std::string companion = entry.path().string();
            companion[companion.size() - 3] = letter;
            EXPECT_TRUE(std::filesystem::exists(companion)) << companion;
        }
    }
    EXPECT_GE(steps, 5);
}

}  // namespace

}  // namespace vh::thermal::test
