// An elastic load step of the stress solver on a square block of 8-node quadrilaterals (4-point rule) of
// about 10^5 nodes under its own weight, base fixed and sides held in x, run as a user's run goes: the
// assembly, the solution, the stress update, the unbalanced loads, the convergence row and the five result
// files of the step. Beside it the factorisation and solution of the same system alone: the run is to cost
// no more than 1.5 times that, and its peak memory no more than twice the factor's bytes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/stress_block_problem.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"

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

std::unique_ptr<Run> PreparedRun() {
    auto r = std::make_unique<Run>();
    StressProblem& p = r->problem;
    p.dataFilePath = vh::bench::BenchFolder("stress_run_bench") + "/block.stv";
    vh::bench::FillStressBlock(p, kSide);
    p.unitScale = 1;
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

void BM_FactorAndSolve(benchmark::State& state) {
    std::unique_ptr<Run> r = PreparedRun();
    if (!r || RunStressAnalysis(r->job, r->work) != 1) {
        state.SkipWithError("the run failed");
        return;
    }
    const std::vector<double> loads = r->work.vectors.stepLoadVector;
    std::vector<double> x;
    for (auto _ : state) {
        r->work.system.ReleaseFactor();
        x = loads;
        if (!r->work.system.Solve(r->job, x)) state.SkipWithError("the solution failed");
        benchmark::DoNotOptimize(x.data());
    }
}

}  // namespace

BENCHMARK(BM_ElasticLoadStep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FactorAndSolve)->Unit(benchmark::kMillisecond)->Iterations(3);
