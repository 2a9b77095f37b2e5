// An elastic load step of the stress solver on a square block of 8-node quadrilaterals (4-point rule) of
// about 10^5 nodes under its own weight, base fixed and sides held in x, run as a user's run goes: the
// assembly, the solution, the stress update, the unbalanced loads, the convergence row and the five result
// files of the step. Beside it the factorisation and solution of the same system alone: the run is to cost
// no more than 1.5 times that.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "stress/files/stress_problem_codes.h"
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
    p.analysisType = 1;
    p.view = 1;
    p.unitWeightWater = 9.81f;
    p.unitScale = 1;
    p.timeSteps = {{1, 1, 1}};
    StressSolverMaterial m;
    m.model = kLinearElastic;
    m.parameterType = kEffectiveParameters;
    m.p[0] = 1e4f;
    m.q[0] = 0.3f;
    m.verticalUnitLoad = 20;
    p.materials = {m};
    const int side = 2 * kSide + 1;
    std::vector<int> number(static_cast<std::size_t>(side) * side, 0);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            if (row % 2 == 1 && column % 2 == 1) continue;
            StressSolverNode node;
            node.x = 0.5f * column;
            node.y = 0.5f * row;
            if (column == 0 || column == side - 1) node.xType = kDisplacementCondition;
            if (row == 0) node.xType = node.yType = kDisplacementCondition;
            p.nodes.push_back(node);
            number[static_cast<std::size_t>(row) * side + column] = p.NodeCount();
        }
    }
    const auto at = [&](int row, int column) {
        return number[static_cast<std::size_t>(row) * side + column];
    };
    for (int row = 0; row < 2 * kSide; row += 2) {
        for (int column = 0; column < 2 * kSide; column += 2) {
            StressSolverElement e;
            const int nodes[8] = {at(row, column),         at(row, column + 2), at(row + 2, column + 2),
                                  at(row + 2, column),     at(row, column + 1), at(row + 1, column + 2),
                                  at(row + 2, column + 1), at(row + 1, column)};
            std::copy(nodes, nodes + 8, e.nodes);
            e.thickness = 1;
            e.material = 1;
            e.integrationOrder = 4;
            p.elements.push_back(e);
        }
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
