// Wendal CONTOUR loading a solved square of side x side 4-node elements (10^5 and 10^6 nodes): the data
// file for display, a step's head file alone, all four files of the step, and the loaded step asked for
// again after the shell forgot it (the files unchanged). The files are written once per process by the
// solver's own row writers, with the heads, velocities and conductivities of a uniform flow across the
// square and one flux section down its middle.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <string>

#include "bench/support/bench_folder.h"
#include "bench/support/solved_square_files.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/results/loaded_step_reuse.h"
#include "framework/core/text_file.h"
#include "platform/base/fixed_row.h"
#include "platform/base/number_parse.h"
#include "seepage/contour/seepage_problem_loading.h"
#include "seepage/contour/seepage_step_results.h"
#include "seepage/contour/seepage_time_steps.h"
#include "seepage/files/result_file_layouts.h"
#include "testsupport/seepage_test_problem.h"
#include "transport/solve/transport_run.h"
#include "transport/solve/transport_seepage_input.h"

using namespace vh::seepage;
using vh::contourcore::EdgeRecord;
using vh::contourcore::ResultProblem;

namespace {

const std::string& BenchFolder() {
    return vh::bench::BenchFolder("seepload_bench");
}

struct Square : vh::bench::SolvedSquareFiles {
    bool written = false;
};

bool WriteSquare(int side, Square& square) {
    return !BenchFolder().empty() &&
           vh::bench::WriteSolvedSquare(side, BenchFolder() + "/square" + std::to_string(side), square);
}

// Written once per side and process.
const Square* SquareFiles(int side) {
    static std::map<int, Square> squares;
    Square& square = squares[side];
    if (!square.written) {
        vh::UseCNumberFormat();
        square.written = WriteSquare(side, square);
    }
    return square.written ? &square : nullptr;
}

bool LoadProblem(const Square& square, ResultProblem& problem) {
    std::vector<EdgeRecord> edges;
    std::string failed;
    TimeStepsOutcome steps;
    if (ReadSeepageDataForDisplay(problem, edges, square.dataPath, failed) != 1 ||
        ReadSeepageTimeSteps(problem, square.dataPath, steps) != 1) {
        return false;
    }
    problem.steps = {{square.headPath, 0.0f, vh::contourcore::kStepSteadyState}};
    FieldOf(problem).loadedStep = -1;
    return true;
}

void SetCounters(benchmark::State& state, const ResultProblem& problem) {
    state.counters["nodes"] = static_cast<double>(problem.nodes.size());
    state.counters["elements"] = static_cast<double>(problem.elements.size());
}

void BM_ProblemForDisplay(benchmark::State& state) {
    const Square* square = SquareFiles(static_cast<int>(state.range(0)));
    if (square == nullptr) {
        state.SkipWithError("writing the files failed");
        return;
    }
    ResultProblem problem;
    for (auto _ : state) {
        std::vector<EdgeRecord> edges;
        std::string failed;
        if (ReadSeepageDataForDisplay(problem, edges, square->dataPath, failed) != 1)
            state.SkipWithError("loading failed");
    }
    SetCounters(state, problem);
}

// A step read from its files each time: the problem forgets what it loaded before every load.
void LoadStepEachTime(benchmark::State& state, int flags) {
    const Square* square = SquareFiles(static_cast<int>(state.range(0)));
    ResultProblem problem;
    if (square == nullptr || !LoadProblem(*square, problem)) {
        state.SkipWithError("set-up failed");
        return;
    }
    for (auto _ : state) {
        FieldOf(problem).loadedStep = -1;
        vh::contourcore::ForgetLoadedStep(problem);
        StepLoadOutcome outcome;
        if (LoadSeepageStep(problem, 0, flags, outcome) != 1 || !outcome.missingFiles.empty())
            state.SkipWithError("loading the step failed");
    }
    SetCounters(state, problem);
    state.counters["head"] = problem.nodes[problem.nodes.size() / 2].primaryValue;
}

void BM_StepHeads(benchmark::State& state) {
    LoadStepEachTime(state, kStepHeadFile);
}

void BM_StepEveryQuantity(benchmark::State& state) {
    LoadStepEachTime(state, 0xFFFF);
}

// The shell asks for the step it had loaded (after a new-results check that found nothing new, or a new
// choice of the same step): the files are unchanged, so nothing is read.
void BM_StepReload(benchmark::State& state) {
    const Square* square = SquareFiles(static_cast<int>(state.range(0)));
    ResultProblem problem;
    StepLoadOutcome first;
    if (square == nullptr || !LoadProblem(*square, problem) ||
        LoadSeepageStep(problem, 0, 0xFFFF, first) != 1) {
        state.SkipWithError("set-up failed");
        return;
    }
    for (auto _ : state) {
        FieldOf(problem).loadedStep = -1;
        StepLoadOutcome outcome;
        if (LoadSeepageStep(problem, 0, 0xFFFF, outcome) != 1) state.SkipWithError("reloading failed");
    }
    SetCounters(state, problem);
}

// The transport solver reading the same step to be carried by it: velocities and water contents at every
// integration point, heads and water fluxes at the nodes, and the contributing lengths.
void BM_TransportCarriedByStep(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const Square* square = SquareFiles(side);
    if (square == nullptr) {
        state.SkipWithError("writing the files failed");
        return;
    }
    using namespace vh::transport;
    TransportProblem p;
    p.dataFilePath = square->dataPath.substr(0, square->dataPath.size() - 4) + ".mrn";
    p.seepage.analysisKind = kSteadySeepage;
    for (int i = 0; i <= side; ++i) {
        for (int j = 0; j <= side; ++j) {
            TransportNode node;
            node.x = static_cast<float>(i);
            node.y = static_cast<float>(j);
            p.nodes.push_back(node);
        }
    }
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            SolverElement element;
            const int left = i * (side + 1) + j + 1, right = left + side + 1;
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
    p.materials.push_back(material);
    TransportRunState run;
    TransportRunChannel channel;
    channel.active.store(true);
    const TransportJob job(p, run, channel);
    if (!FitTransportFunctionsAndSetNodeCodes(job) || !PrepareTransportRun(job)) {
        state.SkipWithError("set-up failed");
        return;
    }
    SeepageResultFiles files(square->dataPath);
    for (auto _ : state) {
        float flowTime = 0;
        if (files.Load(job, 0, flowTime) != 1) state.SkipWithError("reading the step failed");
    }
    state.counters["nodes"] = static_cast<double>(p.nodes.size());
    state.counters["elements"] = static_cast<double>(p.elements.size());
}

void Sides(benchmark::internal::Benchmark* b) {
    b->Arg(316)->Arg(999)->Unit(benchmark::kMillisecond)->Iterations(3);
}

}  // namespace

BENCHMARK(BM_ProblemForDisplay)->Apply(Sides);
BENCHMARK(BM_StepHeads)->Apply(Sides);
BENCHMARK(BM_StepEveryQuantity)->Apply(Sides);
BENCHMARK(BM_StepReload)->Apply(Sides);
BENCHMARK(BM_TransportCarriedByStep)->Apply(Sides);
