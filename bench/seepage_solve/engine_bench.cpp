// Speed of the per-iteration work of the seepage engine on an n x n/2 mesh of 4-node quadrilaterals:
// assembly of the steady system, integration-point velocities, and the flux-section cutting of a run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/function_setup.h"
#include "seepage/solve/engine/initial_conditions.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/run_setup.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/engine/velocities.h"

using namespace vh::seepage;

namespace {

// One benchmark's run: its problem, run state and silent channel.
struct BenchRun {
    SolverProblem problem;
    SeepageRunState run;
    SeepageRunChannel channel;
    // The job refers to the three members above instead of copying them, so it is declared last,
    // after they are constructed, and a BenchRun must outlive every use of its job.
    SeepageJob job{problem, run, channel};
};

// A strip of nx x ny unit squares with heads 10 and 8 on its ends and one section across its middle.
void BuildStrip(const SeepageJob& job, int nx, int ny) {
    InitializeModelArrays(job, 1);
    SolverProblem& p = job.problem;
    p.analysisType = kSteadyState;
    p.doublePrecision = 1;
    SolverFunction conductivity;
    // The same value at all three points keeps the conductivity constant, whatever pressure the
    // heads give.
    conductivity.points = {{-100, 1e-5f}, {0, 1e-5f}, {100, 1e-5f}};
    conductivity.pointCount = 3;
    p.conductivityFunctions.push_back(conductivity);
    SolverMaterial material;
    // Function and material numbers count from 1, so 1 means the single entry pushed here.
    material.conductivityFunction = 1;
    p.materials.push_back(material);
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= ny; ++j) {
            SolverNode node;
            node.x = static_cast<float>(i);
            node.y = static_cast<float>(j);
            if (i == 0 || i == nx) {
                node.boundaryType = 1;
                node.boundaryValue = node.constantBoundaryValue = i == 0 ? 10.0f : 8.0f;
            }
            p.nodes.push_back(node);
        }
    }
    // Number of the node at column i, row j, counted from 1. It relies on the loop above pushing
    // nodes column by column with j running fastest: with ny = 20, number(0, 0) is 1 and number(1,
    // 0) is 22.
    auto number = [&](int i, int j) { return i * (ny + 1) + j + 1; };
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            SolverElement element;
            element.thickness = 1;
            element.material = 1;
            element.integrationOrder = 4;
            // Corners run counterclockwise from the upper right one; with ny = 20 the first
            // element gets 23, 2, 1, 22.
            const int corners[4] = {number(i + 1, j + 1), number(i, j + 1), number(i, j), number(i + 1, j)};
            for (int k = 0; k < 4; ++k) element.nodes[k] = corners[k];
            p.elements.push_back(element);
        }
    }
    SolverFluxSection section;
    // The offset of 0.3 keeps the cut inside one column of elements instead of along their shared
    // edges: for nx = 40 it lies at x = 20.3. The ends reach one unit beyond the mesh, so the line
    // crosses all ny rows.
    section.lines = {{nx / 2.0f + 0.3f, -1.0f, nx / 2.0f + 0.3f, ny + 1.0f}};
    p.fluxSections.push_back(section);
    p.fluxSectionTotals.resize(1);
    // Sized from the nodes, so it has to follow the loop that pushes them.
    p.nodeHeads.assign(p.nodes.size(), NodeHeadRecord{});
    job.channel.active.store(1);
    // Set-up needs the finished mesh. No benchmark state is at hand here to report a failure, so
    // the process stops.
    if (!SetUpSeepageRun(job) || !SetStepBoundaryValues(job)) {
        std::abort();
    }
}

void BM_AssembleSteadySystem(benchmark::State& state) {
    const int nx = static_cast<int>(state.range(0));
    BenchRun bench;
    const SeepageJob& job = bench.job;
    BuildStrip(job, nx, nx / 2);
    for (auto _ : state) benchmark::DoNotOptimize(AssembleSteadySeepageSystem(job));
    // The rate is in elements per second; nx = 40 gives 40 x 20 = 800 per pass.
    state.SetItemsProcessed(state.iterations() * job.problem.ElementCount());
}
BENCHMARK(BM_AssembleSteadySystem)->Arg(40)->Arg(160);

void BM_GaussPointVelocities(benchmark::State& state) {
    const int nx = static_cast<int>(state.range(0));
    BenchRun bench;
    const SeepageJob& job = bench.job;
    BuildStrip(job, nx, nx / 2);
    AssembleSteadySeepageSystem(job);
    GaussPointVelocityRecord records[9];
    for (auto _ : state) {
        // One buffer serves every element in turn, so nothing is allocated here inside the timed
        // loop.
        for (int e = 0; e < job.problem.ElementCount(); ++e) ComputeElementVelocities(job, e, records);
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * job.run.gaussPointTotal);
}
BENCHMARK(BM_GaussPointVelocities)->Arg(40)->Arg(160);

void BM_BuildFluxSectionSegments(benchmark::State& state) {
    const int nx = static_cast<int>(state.range(0));
    BenchRun bench;
    const SeepageJob& job = bench.job;
    BuildStrip(job, nx, nx / 2);
    for (auto _ : state) benchmark::DoNotOptimize(BuildFluxSectionSegments(job));
    // Counts the whole mesh, although the section crosses only ny elements: 20 of 800 for nx = 40.
    state.SetItemsProcessed(state.iterations() * job.problem.ElementCount());
}
BENCHMARK(BM_BuildFluxSectionSegments)->Arg(40)->Arg(160);

}  // namespace
