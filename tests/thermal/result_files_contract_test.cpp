// The contract between the thermal solver and the thermal CONTOUR program over the result files: what a
// solved problem leaves beside its data file, the display opens as the results of that problem.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contourcore/fieldtables/edge_record.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "platform/base/number_parse.h"
#include "tests/thermal/solve/thermal_test_problem.h"
#include "thermal/contour/thermal_problem_loading.h"
#include "thermal/contour/thermal_step_results.h"

namespace vh::thermal::test {

namespace {

constexpr int kEveryFile = kStepTemperatureFile | kStepGradientFile | kStepMaterialFile | kStepFluxFile;

// A transient slab cooled from one face through two saved steps, with one flux section across it.
KldProblem CoolingSlab() {
    KldProblem kld;
    kld.analysis = {kTransient, kTwoDimensional, 0.0f, 1, 0.0f, 0};
    kld.converge = {20, 1e-6f, 10};
    kld.steps = {{3600.0f, 3600.0f}, {3600.0f, 7200.0f}};
    kld.MeshStrip(GradedPositions(0.5f, 5, 1.0f), 0.1f, 5.0f);
    kld.materials = {{1, 1, 2.0e6f, 2.0e6f, 0.3f}};
    kld.conductivity = {{{-100.0f, 2.0f}, {100.0f, 2.0f}}};
    kld.unfrozen = {{{-100.0f, 1.0f}, {100.0f, 1.0f}}};
    kld.FixColumn(0, -5.0f);
    kld.fluxSections = {{{0.15f, -0.1f, 0.15f, 0.2f}}};
    return kld;
}

TEST(ThermalResultFilesContract, TheDisplayOpensEveryStepASolvedProblemLeaves) {
    vh::UseCNumberFormat();
    ThermalTestRun run;
    ASSERT_EQ(run.Start(CoolingSlab()), 1)
        << (run.channel.messages.empty() ? "" : run.channel.messages[0].second);

    vh::contourcore::ResultProblem p;
    std::vector<vh::contourcore::EdgeRecord> edges;
    ThermalAnalysis analysis;
    std::string failed;
    ASSERT_EQ(ReadThermalDataForDisplay(p, edges, analysis, run.File("problem.kld"), failed), 1) << failed;
    ASSERT_EQ(p.nodes.size(), run.problem.nodes.size());
    ASSERT_EQ(FieldOf(p).fluxSections.size(), 1u);
    p.steps = {{run.File("problem.tin"), 0.0f, 0},
               {run.File("problem.t01"), 3600.0f, 1},
               {run.File("problem.t02"), 7200.0f, 2}};
    for (int step = 0; step < 3; ++step) {
        StepLoadOutcome outcome;
        const int flags = step == 0 ? kStepTemperatureFile : kEveryFile;
        ASSERT_EQ(LoadThermalStep(p, step, flags, outcome), 1)
            << step << ": " << outcome.failedPath << " " << outcome.failedLine;
        EXPECT_TRUE(outcome.missingFiles.empty()) << step;
        EXPECT_EQ(FieldOf(p).stepFilesRead, flags) << step;
        // The first face is held at -5 from the first step on; the initial state is the data file's.
        EXPECT_EQ(p.nodes[0].primaryValue, step == 0 ? 5.0f : -5.0f) << step;
        EXPECT_LT(p.nodes[4].primaryValue, step == 0 ? 5.1f : 5.0f) << step;
    }
    // The last step's temperatures and the heat through the section as the solver left them.
    for (std::size_t i = 0; i < p.nodes.size(); ++i)
        EXPECT_NEAR(p.nodes[i].primaryValue, run.problem.temperatures[i].current, 1e-5f) << "node " << i + 1;
    StepLoadOutcome outcome;
    ASSERT_EQ(ReadThermalFluxFileToSections(p, run.File("problem.j02"), outcome), 1) << outcome.failedLine;
    // The summary states the heat the way it passes the section, whichever way the section was drawn.
    const ThermalFluxTally& tally = run.run.fluxTallies[0];
    const float sign = tally.heatFlux < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(FieldOf(p).fluxSections[0].totalFlux, sign * (tally.heatFlux + tally.storage),
                1e-4f * std::fabs(tally.heatFlux));
    EXPECT_GT(FieldOf(p).fluxSections[0].totalFlux, 0.0f);
}

}  // namespace

}  // namespace vh::thermal::test
