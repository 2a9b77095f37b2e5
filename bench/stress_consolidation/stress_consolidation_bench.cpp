// A consolidation run on a block of 99 x 100 4-node elements (10,100 nodes, 30,300 equations): the stress
// solver's driver and the seepage solver's on threads of their own over one shared block, five steps of
// one iteration each. An iteration of the coupled run costs the master's assembly, factor-and-solve and
// stress update, the four turns, and the partner's flow terms and head update (the partner's processor
// time is counted apart: its waits for the turn sleep); beside it the factor-and-solve of the same coupled
// system alone, the factor made anew, and an iteration of the same system and unknowns with nothing
// coupled: a partner that only answers, every pore pressure prescribed. The partner's share is to be at
// most 0.3 times the factorisation, a coupled iteration at most 1.5 times the uncoupled one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_folder.h"
#include "linalg/sparse_unsymmetric_system.h"
#include "solvecore/consolidation_exchange.h"
#include "testsupport/consolidation_pair.h"

namespace {

constexpr int kColumns = 99, kRows = 100, kSteps = 5;

std::unique_ptr<vh::testsupport::ConsolidationPair> PreparedPair() {
    TestProblem t =
        RectangleProblem(kColumns, kRows, static_cast<float>(kColumns), static_cast<float>(kRows));
    t.maxIterations = 1;
    for (int s = 1; s <= kSteps; ++s) t.timeSteps.push_back({1000.0f, 1000.0f * s, 0});
    t.conductivityFunctions = {ConstantFunction(1e-6f)};
    t.waterContentFunctions = {ConstantFunction(0.3f)};
    t.materialWaterContent = 1;
    auto pair = std::make_unique<vh::testsupport::ConsolidationPair>();
    if (!pair->Prepare(t, {}, vh::bench::BenchFolder("stress_consolidation_bench"))) return nullptr;
    return pair;
}

// One iteration of the coupled run: the run of kSteps one-iteration steps over kSteps.
void BM_CoupledIteration(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto pair = PreparedPair();
        if (!pair) {
            state.SkipWithError("the run could not be prepared");
            break;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (pair->Run() != 1) state.SkipWithError("the run failed");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / kSteps);
        state.counters["partner_ms_per_iteration"] = 1e3 * pair->seepageSeconds / kSteps;
        state.counters["nodes"] = pair->problem.NodeCount();
        state.counters["equations"] = pair->run.equationCount;
    }
}
BENCHMARK(BM_CoupledIteration)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A partner that couples nothing: it answers every turn at once, with every pore pressure prescribed (at
// its increment of 0), so that the master solves the same system of the same unknowns alone.
void AnswerWithoutCoupling(vh::testsupport::ConsolidationPair& pair) {
    namespace sc = vh::solvecore;
    sc::ConsolidationExchangeView view;
    std::vector<sc::PartnerNodeEquations> nodes;
    std::string why;
    for (int step = 0;;) {
        std::int32_t request = 0;
        if (pair.peerGate->Await(std::chrono::seconds(60), &request) != vh::TurnWait::Ours) return;
        std::int32_t value = 0;
        switch (request) {
            case sc::kTurnIterationLimit:
                if (!sc::OpenConsolidationExchange(*pair.block, pair.problem.nodes.size(), view, nodes, &why))
                    return;
                value = 1;
                break;
            case sc::kTurnStepStart:
                step = view.key->masterValue;
                value = step;
                break;
            case sc::kTurnEquationCodes:
                for (const sc::PartnerNodeEquations& node : nodes) {
                    if (node.porePressure >= 0)
                        view.codes[node.porePressure] = view.codes[node.x] == vh::linalg::NODE_UNUSED
                                                            ? vh::linalg::NODE_UNUSED
                                                            : vh::linalg::NODE_PRESCRIBED;
                }
                break;
            case sc::kTurnAssemble:
                for (const sc::PartnerNodeEquations& node : nodes)
                    if (node.porePressure >= 0) view.rightHandSide[node.porePressure] = 0;
                break;
            case sc::kTurnConverged:
                value = 1;
                break;
            default:
                break;
        }
        view.key->partnerValue = value;
        if (!pair.peerGate->HandOver(sc::ConsolidationAnswerOf(request))) return;
    }
}

// One iteration of the same run with nothing coupled.
void BM_UncoupledIteration(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto pair = PreparedPair();
        if (!pair) {
            state.SkipWithError("the run could not be prepared");
            break;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::thread partner([&pair] { AnswerWithoutCoupling(*pair); });
        const int result = RunConsolidationAnalysis(pair->job, pair->work, pair->link);
        EndConsolidationLink(pair->link);
        partner.join();
        if (result != 1) state.SkipWithError("the run failed");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / kSteps);
    }
}
BENCHMARK(BM_UncoupledIteration)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The master's factor-and-solve of the coupled system as the run left it, the factor made anew.
void BM_CoupledFactorAndSolve(benchmark::State& state) {
    auto pair = PreparedPair();
    if (!pair || pair->Run() != 1) {
        state.SkipWithError("the run failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        pair->work.system.ReleaseFactor();
        std::vector<double> x = pair->work.vectors.stepLoadVector;
        state.ResumeTiming();
        if (!pair->work.system.Solve(pair->job, x)) state.SkipWithError("the solution failed");
    }
}
BENCHMARK(BM_CoupledFactorAndSolve)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
