// Advection-dispersion on squares of 4-node elements, the thermal runs' meshes (316 x 316 elements, about
// 10^5 nodes; 999 x 999, about 10^6): the water flows along x at a grid Peclet number of 2 and a Courant
// number of 0.5, the left side is held at 1. Counters: nodes, the first step's seconds (the ordering is
// made there), the slowest later step's, and per iteration of an adsorbing step; beside them the thermal
// solver's transient step on the same square; one exchange of a density-dependent run on the 10^5 square.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "fe/conductivity_tensor.h"
#include "fe/element_geometry.h"
#include "fe/scalar_assembly.h"
#include "fe/scalar_integration.h"
#include "linalg/skyline.h"
#include "linalg/sparse_symmetric_system.h"
#include "platform/ipc/coupled_run.h"
#include "transport/solve/transport_density_coupling.h"
#include "transport/solve/transport_particle_tracking.h"
#include "transport/solve/transport_result_files.h"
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

// The thermal solver's transient step on the same square: the shared scalar assembly's backward step on
// the symmetric system (conduction of k = theta D, capacity theta), its LDL^T ordered once.
class Conduction final : public vh::fe::ElementMatrices, vh::fe::PointProperties {
  public:
    explicit Conduction(const TransportProblem& p) : p_(p) {}
    int ElementCount() const override { return p_.ElementCount(); }
    const int32_t* ActiveNodes(int e) const override {
        return p_.elements[static_cast<std::size_t>(e)].nodes;
    }
    bool ComputesConcurrently() const override { return true; }
    int ComputeQuietly(int e, float* k, float* m) override { return Compute(e, k, m) ? 0 : 1; }
    bool Compute(int e, float* k, float* m) override {
        const SolverElement& element = p_.elements[static_cast<std::size_t>(e)];
        const vh::fe::NodeTableView nodes{{&p_.nodes[0].x, sizeof(TransportNode)},
                                          {&p_.nodes[0].y, sizeof(TransportNode)}};
        float coordinates[16];
        const vh::fe::ElementView view{element.nodes, 0, 0};
        vh::fe::GetElementNodeCoordinates(view, nodes, 0, 0, coordinates);
        vh::fe::ScalarElement scalar;
        scalar.view = view;
        scalar.coordinates = coordinates;
        scalar.pointCount = 4;
        scalar.thickness = 1;
        scalar.withCapacity = true;
        Conduction copy(p_);
        return vh::fe::IntegrateScalarElement(scalar, copy, k, m) == vh::fe::IntegrationResult::kDone;
    }
    bool Tensor(int, const float*, float* d) override {
        vh::fe::FillConductivityTensor(d, 0.3f * 5e-6f, 1, 0);
        return true;
    }
    bool Capacity(int, const float*, float& c) override {
        c = 0.3f;
        return true;
    }

  private:
    const TransportProblem& p_;
};

void BM_ConductionSteps(benchmark::State& state) {
    using vh::linalg::SparseSymmetricSystem;
    const int n = static_cast<int>(state.range(0));
    const TransportProblem p = Square(n, n, false, 5);
    std::vector<double> seconds;
    for (auto _ : state) {
        seconds.clear();
        SparseSymmetricSystem system;
        if (!system.LayOut(&p.elements[0].nodes[0], sizeof(SolverElement), p.ElementCount(), p.NodeCount()))
            state.SkipWithError("layout failed");
        std::vector<int32_t> codes(p.nodes.size(), vh::linalg::NODE_FREE);
        for (std::size_t i = 0; i < p.nodes.size(); ++i) {
            if (p.nodes[i].boundaryKind == kConcentrationBoundary) codes[i] = vh::linalg::NODE_PRESCRIBED;
        }
        std::vector<float> previous(p.nodes.size(), 0.0f), rhs(p.nodes.size());
        std::vector<double> x(p.nodes.size());
        Conduction elements(p);
        BenchChannel monitor;
        for (int step = 0; step < 5; ++step) {
            const auto start = std::chrono::steady_clock::now();
            for (std::size_t i = 0; i < p.nodes.size(); ++i)
                rhs[i] = codes[i] == vh::linalg::NODE_PRESCRIBED ? 1.0f : 0.0f;
            system.BeginAnalysis(codes.data(), SparseSymmetricSystem::Prescribed::kImposed);
            if (!vh::fe::AssembleBackwardEulerSystem(system, elements, 5.0f, previous.data(), sizeof(float),
                                                     codes.data(), rhs.data(), monitor))
                state.SkipWithError("assembly failed");
            x.assign(rhs.begin(), rhs.end());
            if (!system.Solve(x.data(), codes.data(), SparseSymmetricSystem::Prescribed::kImposed, monitor,
                              {1, 2, 3}))
                state.SkipWithError("solution failed");
            for (std::size_t i = 0; i < x.size(); ++i) previous[i] = static_cast<float>(x[i]);
            seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["nodes"] = p.NodeCount();
    state.counters["firstStep"] = seconds.front();
    state.counters["laterStepMean"] = std::accumulate(seconds.begin() + 1, seconds.end(), 0.0) / 4;
}

}  // namespace

namespace {

// Particle tracking on the square stretched to 100 x 100, in the meandering flow the CONTOUR programs'
// flow-path benchmark traces (bench/flow_paths), each element's points given the flow at its centre: one
// particle from that benchmark's start across the mesh, and a thousand spread over it through ten saved
// steps. The flow is laid into the run before the clock starts, as the CONTOUR benchmark's field is made
// before its trace: the seepage files' reading is the solver's own cost, timed with the runs.
class MeanderFlow final : public SeepageSource {
  public:
    static void LayInto(const TransportJob& job) {
        const TransportProblem& p = job.problem;
        std::fill(job.run.waterContent.begin(), job.run.waterContent.end(), 1.0f);
        for (int e = 0; e < p.ElementCount(); ++e) {
            const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
            double x = 0, y = 0;
            for (int k = 0; k < 4; ++k) {
                x += 0.25 * p.nodes[static_cast<std::size_t>(element.nodes[k] - 1)].x;
                y += 0.25 * p.nodes[static_cast<std::size_t>(element.nodes[k] - 1)].y;
            }
            for (int g = 0; g < 4; ++g) {
                job.PointValue(job.run.velocity, 2, e, 0, g) =
                    static_cast<float>(0.87 + 0.3 * std::sin(y / 7));
                job.PointValue(job.run.velocity, 2, e, 1, g) =
                    static_cast<float>(0.5 + 0.3 * std::cos(x / 9));
            }
        }
    }
    int Load(const TransportJob&, float, float& flowTime) override {
        flowTime = 1e30f;
        return 1;
    }
};

struct TrackingRun {
    TransportProblem problem;
    TransportRunState run;
    BenchChannel channel;
    TransportJob job{problem, run, channel};
};

std::unique_ptr<TrackingRun> TrackingSquare(int n, int steps, double stepTime) {
    auto bench = std::make_unique<TrackingRun>();
    TransportProblem& p = bench->problem;
    p = Square(n, n, false, 0);
    p.analysisKind = kParticleTracking;
    p.seepage.analysisKind = kSteadySeepage;
    const float scale = 100.0f / (0.01f * static_cast<float>(n));
    for (TransportNode& node : p.nodes) node.x *= scale, node.y *= scale;
    for (int k = 1; k <= steps; ++k)
        p.timeSteps.push_back({static_cast<float>(stepTime), static_cast<float>(stepTime * k), 1});
    return bench;
}

// The element under a point of the square, from its rows and columns.
int SquareElementAt(int n, double x, double y) {
    const double side = 100.0 / n;
    const int i = std::min(n - 1, static_cast<int>(x / side)),
              j = std::min(n - 1, static_cast<int>(y / side));
    return i * n + j + 1;
}

}  // namespace

// The benchmark's time is the trace alone, as the CONTOUR benchmark's is; the run's preparation, the
// tracker's set-up (the elements at each corner node) and the first look at the seepage results (every
// point's water checked) are counted apart, in seconds.
void BM_TrackOneParticleAcross(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::size_t points = 0;
    double prepareRun = 0, setUp = 0, seepage = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TrackingRun> bench = TrackingSquare(n, 1, 1000);
        TransportParticle particle;
        particle.x = 37.3, particle.y = 61.1, particle.element = SquareElementAt(n, 37.3, 61.1);
        const auto begun = std::chrono::steady_clock::now();
        if (!FitTransportFunctionsAndSetNodeCodes(bench->job) || !PrepareTransportRun(bench->job))
            state.SkipWithError("set-up failed");
        prepareRun = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        MeanderFlow::LayInto(bench->job);
        MeanderFlow flow;
        ParticleTracker tracker(bench->job, flow);
        const auto start = std::chrono::steady_clock::now();
        if (!tracker.Prepare()) state.SkipWithError("tables failed");
        const auto prepared = std::chrono::steady_clock::now();
        if (!tracker.SeepageFor(0)) state.SkipWithError("seepage refused");
        const auto loaded = std::chrono::steady_clock::now();
        setUp = std::chrono::duration<double>(prepared - start).count();
        seepage = std::chrono::duration<double>(loaded - prepared).count();
        state.ResumeTiming();
        if (!tracker.Track(particle, 1, 1000)) state.SkipWithError("trace failed");
        state.PauseTiming();
        points = particle.path.size();
        if (particle.element != 0) state.SkipWithError("the particle stayed inside");
        bench.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>((n + 1) * (n + 1));
    state.counters["points"] = static_cast<double>(points);
    state.counters["prepareRun"] = prepareRun;
    state.counters["setUp"] = setUp;
    state.counters["seepageCheck"] = seepage;
}

void BM_TrackThousandParticlesTenSteps(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TrackingRun> bench = TrackingSquare(n, 10, 5);
        for (int k = 0; k < 1000; ++k) {
            TransportParticle particle;
            particle.x = 1 + 0.05 * (k % 40) * 2, particle.y = 1 + 3.9 * (k / 40);
            particle.element = SquareElementAt(n, particle.x, particle.y);
            bench->problem.particles.push_back(particle);
        }
        if (!FitTransportFunctionsAndSetNodeCodes(bench->job) || !PrepareTransportRun(bench->job))
            state.SkipWithError("set-up failed");
        MeanderFlow::LayInto(bench->job);
        state.ResumeTiming();
        MeanderFlow flow;
        if (RunParticleTracking(bench->job, flow) != 1) state.SkipWithError("run failed");
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>((n + 1) * (n + 1));
}

namespace {

// The files of a saved step (concentration, Peclet and Courant, dispersion, mass: the square has no flux
// section), written whole under temporary names and put in place, timed apart from the step.
class TimedStepFiles final : public TransportStepResults {
  public:
    int Write(const TransportJob& job) override {
        const auto start = std::chrono::steady_clock::now();
        const int written = WriteTransportStepFiles(job);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return written;
    }
    double seconds = 0;
};

}  // namespace

void BM_WriteSavedStepFiles(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    char folder[] = "/tmp/transport_write_XXXXXX";
    if (!mkdtemp(folder)) state.SkipWithError("no folder");
    double seconds = 0;
    int nodes = 0;
    for (auto _ : state) {
        auto bench = std::make_unique<BenchRun>();
        bench->problem = Square(n, n, false, 1);
        bench->problem.dataFilePath = std::string(folder) + "/square.mrn";
        bench->problem.basePath = std::string(folder) + "/square";
        TimedStepFiles files;
        bench->job.results = &files;
        if (Run(*bench) != 1) state.SkipWithError("run failed");
        seconds = files.seconds;
        nodes = bench->problem.NodeCount();
    }
    for (const char* name : {"c01", "n01", "k01", "b01"})
        std::remove((std::string(folder) + "/square." + name).c_str());
    std::remove(folder);
    state.counters["nodes"] = nodes;
    state.counters["writeSeconds"] = seconds;
}

// One exchange of a density-dependent run on the 10^5-node square: the concentrations written into the
// block, the turn to a partner (here a thread that hands it straight back) and back, and the partner's
// velocities, water contents, fluxes and heads read, with the records' numbers checked.
void BM_DensityExchange(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto run = std::make_unique<BenchRun>();
    run->problem = Square(n, n, false, 1);
    if (!FitTransportFunctionsAndSetNodeCodes(run->job) || !PrepareTransportRun(run->job)) {
        state.SkipWithError("set-up failed");
        return;
    }
    TransportProblem& p = run->problem;
    DensityLink link;
    link.pointsPerElement = PointsPerElement(p);
    auto regions =
        vh::solvecore::DensityRegions(static_cast<std::size_t>(run->run.gaussPointTotal), p.nodes.size());
    regions.push_back({vh::kTurnRegionName, sizeof(vh::TurnGateState)});
    auto block = vh::SharedBlock::Create(vh::MakeSessionId(), "density-bench", regions);
    auto* turn = block ? static_cast<vh::TurnGateState*>(block->Region(vh::kTurnRegionName)) : nullptr;
    if (!turn || !vh::TurnGate::Initialise(turn, vh::TurnSide::Master, 0) ||
        !vh::solvecore::LayOutDensityExchange(*block, link.pointsPerElement, p.nodes.size(), link.view)) {
        state.SkipWithError("no block");
        return;
    }
    vh::TurnGate gate(turn, vh::TurnSide::Master, [] { return true; });
    link.gate = &gate;
    std::thread partner([turn] {
        vh::TurnGate side(turn, vh::TurnSide::Peer, [] { return true; });
        std::int32_t request = 0;
        while (side.Await(std::chrono::seconds(60), &request) == vh::TurnWait::Ours) side.HandOver(request);
    });
    for (auto _ : state) {
        WriteConcentrationExchange(run->job, link);
        std::int32_t answer = 0;
        if (!TakeDensityTurn(run->job, link, vh::solvecore::kDensityTurn, &answer) ||
            !ReadSeepageExchange(run->job, link))
            state.SkipWithError("exchange failed");
    }
    gate.Close();
    partner.join();
    state.counters["nodes"] = p.NodeCount();
}

BENCHMARK(BM_DensityExchange)->Arg(316)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSavedStepFiles)->Arg(999)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TrackOneParticleAcross)->Arg(999)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TrackThousandParticlesTenSteps)->Arg(316)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ConductionSteps)->Arg(316)->Arg(999)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AdvectionDispersionSteps)->Arg(316)->Arg(999)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AdsorbingStep)->Arg(316)->Unit(benchmark::kMillisecond)->Iterations(1);
