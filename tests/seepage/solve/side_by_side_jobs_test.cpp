// Two seepage problems solved at once, each on its own thread with its own problem, run state and channel,
// give to the bit what each gives solved alone: heads, integration-point state, velocities and section
// fluxes. Nothing of one run leaks into the other through the engine.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/function_setup.h"
#include "seepage/solve/engine/initial_conditions.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/run_setup.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/velocities.h"

using namespace vh::seepage;

namespace {

// What a solved problem leaves, compared bit for bit.
struct Outcome {
    bool solved = false;
    std::vector<float> heads;
    std::vector<float> gaussState;
    std::vector<float> velocities;
    std::vector<float> sectionFluxes;
    std::vector<int> messages;

    bool operator==(const Outcome&) const = default;
};

class RecordingChannel final : public SeepageRunChannel {
  public:
    void ShowMessage(int stringId, std::string_view) override { messages.push_back(stringId); }
    std::vector<int> messages;
};

// Loads the problem and takes its steady state through a fixed number of assemblies and solutions, then
// its velocities and section fluxes, all on the caller's objects.
Outcome Solve(const std::string& path) {
    SolverProblem problem;
    SeepageRunState run;
    RecordingChannel channel;
    const SeepageJob job{problem, run, channel};
    Outcome out;
    InitializeModelArrays(job, 0);
    InitializeModelArrays(job, 1);
    problem.dataFilePath = path;
    channel.active.store(true);
    if (!LoadDataFile(job) || !SetUpSeepageRun(job) || !SetStepBoundaryValues(job)) {
        out.messages = channel.messages;
        return out;
    }
    for (run.iteration = 1; run.iteration <= 4; ++run.iteration) {
        if (!AssembleSteadySeepageSystem(job)) return out;
        for (NodeHeadRecord& record : problem.nodeHeads) record.previousHead = record.head;
        if (!SolveSeepageSystem(job)) return out;
        for (int i = 0; i < problem.NodeCount(); ++i) problem.nodeHeads[i].head = run.rightHandSide[i];
    }
    for (const NodeHeadRecord& record : problem.nodeHeads) out.heads.push_back(record.head);
    out.gaussState = run.gaussState;
    for (int e = 0; e < problem.ElementCount(); ++e) {
        GaussPointVelocityRecord records[9];
        const int count = ComputeElementVelocities(job, e, records);
        for (int g = 0; g < count; ++g)
            out.velocities.insert(out.velocities.end(), {records[g].vx, records[g].vy});
    }
    if (!ComputeFluxSectionFluxes(job)) return out;
    for (const FluxSectionTotals& totals : problem.fluxSectionTotals)
        out.sectionFluxes.push_back(totals.seepage);
    out.messages = channel.messages;
    out.solved = true;
    return out;
}

TEST(SideBySideJobsTest, TwoProblemsOnTwoThreadsGiveWhatEachGivesAlone) {
    const std::string folder = std::string(VH_FIXTURES) + "/seepage_solve/";
    const struct {
        const char* what;
        std::string first, second;
    } cases[] = {
        {"two meshes", folder + "strip_quad8.wnd", folder + "radial_axisymmetric.wnd"},
        {"the same problem twice", folder + "strip_mixed.wnd", folder + "strip_mixed.wnd"},
        {"a problem beside one that fails", folder + "strip_tri6.wnd", folder + "contract.wnd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome firstAlone = Solve(c.first);
        const Outcome secondAlone = Solve(c.second);
        ASSERT_TRUE(firstAlone.solved);
        ASSERT_FALSE(firstAlone.heads.empty());
        for (int round = 0; round < 3; ++round) {
            Outcome first, second;
            std::thread a([&] { first = Solve(c.first); });
            std::thread b([&] { second = Solve(c.second); });
            a.join();
            b.join();
            EXPECT_TRUE(first == firstAlone);
            EXPECT_TRUE(second == secondAlone);
        }
    }
}

}  // namespace
