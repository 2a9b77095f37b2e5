// An elastic load step of the stress solver on a square block of 8-node quadrilaterals (4-point rule) of
// about 10^5 nodes under its own weight, base fixed and sides held in x, run as a user's run goes: the
// assembly, the solution, the stress update, the unbalanced loads, the convergence row and the five result
// files of the step. Beside it the factorisation and solution of the same system alone: the run is to cost
// no more than 1.5 times that, and its peak memory no more than twice the factor's bytes. Then the
// iterations of a nonlinear step on the same mesh: the stiffness, the stress update and the unbalanced
// loads of one iteration, elastic against Mohr-Coulomb (at most 1.25 times), and a Mohr-Coulomb iteration
// with associated flow (symmetric) against one with non-associated flow (unsymmetric, at most 2.3 times):
// the same three parts of each, and its factor-and-solve.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/stress_block_problem.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_assembly.h"
#include "stress/solve/stress_material_preparation.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "stress/solve/stress_unbalanced_loads.h"
#include "stress/solve/stress_update.h"

using namespace vh::stress;

namespace {

constexpr int kSide = 182;  // elements along each side: 99,918 nodes

class QuietChannel : public StressRunChannel {
  public:
    QuietChannel() { active.store(true); }
    void ShowMessage(int id, std::string_view) override { std::fprintf(stderr, "message %d\n", id); }
};

struct Run {
    StressProblem problem;
    StressRunState run;
    QuietChannel channel;
    StressJob job{problem, run, channel};
    StressRunWork work;
};

// The block's material: elastic, or Mohr-Coulomb of friction 20 degrees and a little cohesion, whose
// points all yield under the block's weight (the elastic earth pressure ratio 0.43 lies below the active
// one, 0.49), with flow associated or not dilating at all.
enum class Soil { kElastic, kAssociated, kNonAssociated };

std::unique_ptr<Run> PreparedRun(Soil soil = Soil::kElastic) {
    auto r = std::make_unique<Run>();
    StressProblem& p = r->problem;
    p.dataFilePath = vh::bench::BenchFolder("stress_run_bench") + "/block.stv";
    vh::bench::FillStressBlock(p, kSide);
    p.unitScale = 1;
    if (soil != Soil::kElastic) {
        StressSolverMaterial& m = p.materials[0];
        m.model = kElasticPlastic;
        m.p[1] = 0.1f;
        m.q[1] = 20;
        m.q[2] = soil == Soil::kAssociated ? 20 : 0;
        p.maxIterations = 1;
        p.version = kStressDilationSince;  // a dilation angle of 0 is its own
        p.yieldTolerance = 0.1f;
        if (!PrepareStressMaterial(r->job, 1)) return nullptr;
    }
    if (!PrepareStressStart(r->job, r->work.layout)) return nullptr;
    return r;
}

void BM_ElasticLoadStep(benchmark::State& state) {
    std::unique_ptr<Run> last;
    for (auto _ : state) {
        state.PauseTiming();
        last.reset();
        std::unique_ptr<Run> r = PreparedRun();
        if (!r) {
            state.SkipWithError("the run could not be prepared");
            break;
        }
        state.ResumeTiming();
        if (RunStressAnalysis(r->job, r->work) != 1) state.SkipWithError("the run failed");
        state.PauseTiming();
        last = std::move(r);
        state.ResumeTiming();
    }
    if (last) {
        state.counters["nodes"] = last->problem.NodeCount();
        state.counters["equations"] = last->run.equationCount;
        // The process's peak holds the problem as built here besides the run's own memory: an upper bound.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_RSS_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
        state.counters["factor_MB"] = static_cast<double>(last->work.system.FactorBytes()) / 1e6;
    }
}

// The run's system factorised afresh and solved for a copy of the loads, once per benchmark iteration.
void TimeFactorAndSolve(benchmark::State& state, Run& r, std::vector<double> loads) {
    std::vector<double> x;
    for (auto _ : state) {
        r.work.system.ReleaseFactor();
        x = loads;
        if (!r.work.system.Solve(r.job, x)) state.SkipWithError("the solution failed");
        benchmark::DoNotOptimize(x.data());
    }
}

void BM_FactorAndSolve(benchmark::State& state) {
    std::unique_ptr<Run> r = PreparedRun();
    if (!r || RunStressAnalysis(r->job, r->work) != 1) {
        state.SkipWithError("the run failed");
        return;
    }
    TimeFactorAndSolve(state, *r, r->work.vectors.stepLoadVector);
}

// A run of the block's step through its first iteration, ready for the second: when plastic, the first with
// the elasto-plastic matrix and the largest correction of the step.
std::unique_ptr<Run> SteppedRun(Soil soil, benchmark::State& state) {
    std::unique_ptr<Run> r = PreparedRun(soil);
    if (!r || RunStressAnalysis(r->job, r->work) != 1) {
        state.SkipWithError("the run failed");
        return nullptr;
    }
    r->work.soilModels.layout = &r->work.layout;
    r->work.soilModels.iteration = 2;
    return r;
}

// Stiffness, stress update and unbalanced loads of an iteration after the first. Every timed iteration
// starts from the same state and updates the stresses by the displacement increment the step's next
// iteration solves for, as the driver would: the unbalanced loads an iteration leaves are forces, and
// updating by them as though they were displacements integrates stresses far beyond any the block holds.
void BM_IterationWork(benchmark::State& state) {
    std::unique_ptr<Run> r = SteppedRun(static_cast<Soil>(state.range(0)), state);
    if (!r) return;
    StressStepVectors& v = r->work.vectors;
    float total = 0, change = 0;
    if (!AssembleGlobalStiffness(r->job, r->work.system, v, 2, &r->work.soilModels) ||
        !r->work.system.Solve(r->job, v.rightHandSide)) {
        state.SkipWithError("the iteration could not be solved");
        return;
    }
    SaveIterationStresses(r->job);
    AddIterationIncrement(r->job, v, total, change);
    const StressPointArrays points = r->run.points;
    const StressStepVectors vectors = v;
    // The three parts' medians beside the whole, to show where an iteration's time goes.
    std::vector<double> parts[3];
    const auto since = [](std::chrono::steady_clock::time_point& t) {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - t).count();
        t = now;
        return ms;
    };
    for (auto _ : state) {
        state.PauseTiming();
        r->run.points = points;
        state.ResumeTiming();
        auto t = std::chrono::steady_clock::now();
        bool done = AssembleGlobalStiffness(r->job, r->work.system, v, 2, &r->work.soilModels) != 0;
        parts[0].push_back(since(t));
        state.PauseTiming();
        v = vectors;
        state.ResumeTiming();
        t = std::chrono::steady_clock::now();
        done = done && UpdateElementStresses(r->job, r->work.layout, v, &r->work.soilModels) != 0;
        parts[1].push_back(since(t));
        done = done && ComputeUnbalancedLoads(r->job, r->work.layout, v, {}) != 0;
        parts[2].push_back(since(t));
        if (!done) state.SkipWithError("the iteration failed");
        benchmark::DoNotOptimize(v.rightHandSide.data());
    }
    const char* names[3] = {"stiffness_ms", "update_ms", "residual_ms"};
    for (int i = 0; i < 3; ++i) {
        std::vector<double>& times = parts[i];
        if (times.empty()) continue;
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        state.counters[names[i]] = times[times.size() / 2];
    }
    state.counters["yielding_points"] = static_cast<double>(std::count_if(
        r->run.points.yieldState.begin(), r->run.points.yieldState.end(), [](int y) { return y > 0; }));
}

// The factor-and-solve of an iteration's matrix after the first.
void BM_IterationSolve(benchmark::State& state) {
    std::unique_ptr<Run> r = SteppedRun(static_cast<Soil>(state.range(0)), state);
    if (!r) return;
    StressStepVectors& v = r->work.vectors;
    if (!AssembleGlobalStiffness(r->job, r->work.system, v, 2, &r->work.soilModels)) {
        state.SkipWithError("the assembly failed");
        return;
    }
    TimeFactorAndSolve(state, *r, v.stepLoadVector);
    state.counters["symmetric"] = r->work.system.Symmetric() ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_IterationWork)
    ->Arg(static_cast<int>(Soil::kElastic))
    ->Arg(static_cast<int>(Soil::kAssociated))
    ->Arg(static_cast<int>(Soil::kNonAssociated))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_IterationSolve)
    ->Arg(static_cast<int>(Soil::kAssociated))
    ->Arg(static_cast<int>(Soil::kNonAssociated))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ElasticLoadStep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FactorAndSolve)->Unit(benchmark::kMillisecond)->Iterations(3);
