// Advection-dispersion on squares of 4-node elements, the thermal runs' meshes (316 x 316 elements, about
// 10^5 nodes; 999 x 999, about 10^6): the water flows along x at a grid Peclet number of 2 and a Courant
// number of 0.5, the left side is held at 1. Counters: nodes, the first step's seconds (the ordering is
// made there), the slowest later step's, and per iteration of an adsorbing step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "transport/solve/transport_run.h"

using namespace vh::transport;

namespace {

class BenchChannel final : public TransportRunChannel {
  public:
    BenchChannel() { active.store(true); }
    void ShowMessage(int id, std::string_view extra) override {
        std::fprintf(stderr, "message %d %.*s\n", id, static_cast<int>(extra.size()), extra.data());
    }
    void GraphPoint(int, int, float, float) override { ++iterations; }
    int iterations = 0;
};

// The time of each step, taken when its results are asked for.
class StepClock final : public TransportStepResults {
  public:
    int Write(const TransportJob&) override {
        const auto now = std::chrono::steady_clock::now();
        seconds.push_back(std::chrono::duration<double>(now - last).count());
        last = now;
        return 1;
    }
    std::chrono::steady_clock::time_point last;
    std::vector<double> seconds;
};

class SteadyFlow final : public SeepageSource {
  public:
    int Load(const TransportJob& job, float, float& flowTime) override {
        std::fill(job.run.waterContent.begin(), job.run.waterContent.end(), 0.3f);
        for (int e = 0; e < job.problem.ElementCount(); ++e) {
            for (int g = 0; g < 4; ++g) {
                job.PointValue(job.run.velocity, 2, e, 0, g) = 0.3f * 1e-3f;
                job.PointValue(job.run.velocity, 2, e, 1, g) = 0.0f;
            }
        }
        flowTime = 1e30f;
        return 1;
    }
};

// A square of nx x ny elements of side 0.01; v' = 1e-3, D = alphaL v' = 5e-6 (grid Peclet 2), dt = 5
// (Courant 0.5).
TransportProblem Square(int nx, int ny, bool adsorbing, int steps) {
    TransportProblem p;
    p.timeWeight = kCentralDifference;
    p.maxIterations = 50;
    p.tolerancePercent = 1e-4f;
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= ny; ++j) {
            TransportNode node;
            node.x = 0.01f * static_cast<float>(i);
            node.y = 0.01f * static_cast<float>(j);
            if (i == 0) {
                node.boundaryKind = kConcentrationBoundary;
                node.storedValue = 1;
            }
            p.nodes.push_back(node);
        }
    }
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            SolverElement element;
            const int left = i * (ny + 1) + j + 1, right = left + ny + 1;
            element.nodes[0] = right + 1;
            element.nodes[1] = left + 1;
            element.nodes[2] = left;
            element.nodes[3] = right;
            element.material = 1;
            element.integrationOrder = 4;
            element.thickness = 1;
            p.elements.push_back(element);
        }
    }
    TransportMaterial material;
    material.conductivityFunction = 1;
    material.longitudinal = 0.005f;
    material.transverse = 0.0005f;
    if (adsorbing) {
        // A Freundlich isotherm: the capacity changes with the concentration, so the step iterates.
        material.dryDensity = 1.6f;
        material.adsorptionFunction = 1;
        SolverFunction f;
        for (const float c : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
            f.points.push_back({c, 0.5f * std::sqrt(c), 0});
        p.adsorptionFunctions.push_back(f);
    }
    p.materials.push_back(material);
    for (int k = 1; k <= steps; ++k) p.timeSteps.push_back({5.0f, 5.0f * static_cast<float>(k), 1});
    p.concentrations.resize(p.nodes.size());
    return p;
}

struct BenchRun {
    TransportProblem problem;
    TransportRunState run;
    BenchChannel channel;
    StepClock clock;
    TransportJob job{problem, run, channel, &clock};
};

int Run(BenchRun& bench) {
    if (!FitTransportFunctionsAndSetNodeCodes(bench.job) || !PrepareTransportRun(bench.job)) return 0;
    SteadyFlow flow;
    bench.clock.last = std::chrono::steady_clock::now();
    return RunTransportTransient(bench.job, flow);
}

// Five steps: the first orders the equations, the later ones only assemble, factorise and solve again.
void BM_AdvectionDispersionSteps(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<BenchRun> run;
    for (auto _ : state) {
        run = std::make_unique<BenchRun>();
        run->problem = Square(n, n, false, 5);
        if (Run(*run) != 1) state.SkipWithError("run failed");
    }
    const BenchRun& bench = *run;
    const std::vector<double>& s = bench.clock.seconds;
    state.counters["nodes"] = bench.problem.NodeCount();
    state.counters["firstStep"] = s.empty() ? 0 : s.front();
    state.counters["laterStepMost"] = s.size() > 1 ? *std::max_element(s.begin() + 1, s.end()) : 0;
    state.counters["laterStepMean"] =
        s.size() > 1 ? (std::accumulate(s.begin() + 1, s.end(), 0.0) / static_cast<double>(s.size() - 1)) : 0;
}

// One step of an adsorbing material: its iterations and the time of each.
void BM_AdsorbingStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<BenchRun> run;
    double seconds = 0;
    for (auto _ : state) {
        run = std::make_unique<BenchRun>();
        run->problem = Square(n, n, true, 1);
        if (Run(*run) != 1) state.SkipWithError("run failed");
        seconds = run->clock.seconds.empty() ? 0 : run->clock.seconds.front();
    }
    const BenchRun& bench = *run;
    state.counters["nodes"] = bench.problem.NodeCount();
    state.counters["iterations"] = bench.channel.iterations;
    state.counters["secondsPerIteration"] = seconds / std::max(bench.channel.iterations, 1);
}

}  // namespace

BENCHMARK(BM_AdvectionDispersionSteps)->Arg(316)->Arg(999)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AdsorbingStep)->Arg(316)->Unit(benchmark::kMillisecond)->Iterations(1);
