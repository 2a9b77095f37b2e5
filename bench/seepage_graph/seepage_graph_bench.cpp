// Wendal CONTOUR's graphs over a transient square of side x side 4-node elements (10^5 and 10^6 nodes)
// with kSteps saved steps: the Shift-line band of a line of nodes across the square, the total head along
// that line (each step of the graph read from its head file), and the total head at five nodes against
// the time of every step. The counter "per step" is the time of one graph step (one head file read and
// its values taken). The head files are written once per process by the solver's row writer.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/support/bench_folder.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/nodegraph/graph_data_builders.h"
#include "contourcore/nodegraph/graph_node_picking.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/results/loaded_step_reuse.h"
#include "framework/page/page_state.h"
#include "platform/base/fixed_row.h"
#include "platform/base/number_parse.h"
#include "seepage/contour/seepage_contour_traits.h"
#include "seepage/contour/seepage_graph_builders.h"
#include "seepage/contour/seepage_problem_loading.h"
#include "seepage/contour/seepage_time_steps.h"
#include "seepage/files/result_file_layouts.h"
#include "testsupport/result_text_sink.h"
#include "testsupport/seepage_test_problem.h"
#include "testsupport/whole_file.h"

using namespace vh::contourcore;
using namespace vh::seepage;

namespace {

constexpr float kLength = 100.0f;
constexpr float kHeight = 100.0f;
constexpr int kSteps = 4;

const std::string& BenchFolder() {
    return vh::bench::BenchFolder("seepgraph_bench");
}

double HeadAt(double x, double y, int step) {
    return 110.0 - 10.0 * x / kLength - 2.0 * y / kHeight + 0.1 * step;
}

struct Square {
    std::string dataPath;
    std::vector<std::string> heads;
    bool written = false;
};

bool WriteSquare(int side, Square& square) {
    if (BenchFolder().empty()) return false;
    const std::string stem = BenchFolder() + "/square" + std::to_string(side);
    square.dataPath = stem + ".wnd";
    const TestProblem problem = RectangleProblem(side, side, kLength, kHeight);
    vh::test::WriteWholeFile(square.dataPath, problem.DataFileText());
    vh::FixedRow row;
    for (int step = 1; step <= kSteps; ++step) {
        SeepageResultHeader header;
        header.title = "Test problem";
        header.step = step;
        header.elapsedTime = 3600.0 * step;
        vh::test::ResultTextSink head;
        WriteSeepageResultHead(head, header, SeepageResultKind::Head);
        for (std::size_t n = 0; n < problem.nodes.size(); ++n) {
            const TestNode& node = problem.nodes[n];
            head.Line(SeepageHeadRow(row, static_cast<int>(n + 1), HeadAt(node.x, node.y, step), 0.0, 0.0));
        }
        square.heads.push_back(stem + ".h0" + std::to_string(step));
        vh::test::WriteWholeFile(square.heads.back(), head.text_);
    }
    return true;
}

// The square loaded as the program's problem, with its steps chosen.
bool OpenSquare(int side) {
    static std::map<int, Square> squares;
    static int open = -1;
    Square& square = squares[side];
    if (!square.written) {
        vh::UseCNumberFormat();
        square.written = WriteSquare(side, square);
        if (!square.written) return false;
    }
    static SeepageContourTraits traits;
    SetResultProductTraits(&traits);
    if (open == side) return true;
    ResultProblem& problem = g_resultProblem;
    problem = ResultProblem{};
    std::string failed;
    TimeStepsOutcome steps;
    if (ReadSeepageDataForDisplay(problem, FieldOf(problem).edges, square.dataPath, failed) != 1 ||
        ReadSeepageTimeSteps(problem, square.dataPath, steps) != 1)
        return false;
    problem.analysisCode = kAnalysisTransient;
    for (int s = 0; s < kSteps; ++s) problem.steps.push_back({square.heads[s], 0.0f, s + 1});
    vh::framework::ResetPageState();
    open = side;
    return true;
}

void Forget() {
    FieldOf(g_resultProblem).loadedStep = -1;
    ForgetLoadedStep(g_resultProblem);
}

// The row of nodes across the middle of the square, marked by a Shift segment from its left end to its
// right end (the band test over every node).
void BM_PickLine(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    if (!OpenSquare(side)) {
        state.SkipWithError("set-up failed");
        return;
    }
    std::vector<int> band;
    const float y = kHeight * static_cast<float>(side / 2) / static_cast<float>(side);
    for (auto _ : state) MarkGraphNodesAlongSegment(0, y, kLength, y, band);
    state.counters["nodes"] = static_cast<double>(g_resultProblem.nodes.size());
    state.counters["band"] = static_cast<double>(band.size());
}

void ChooseMiddleRow(int side) {
    g_graphData.nodes.clear();
    for (int i = 0; i <= side; ++i) g_graphData.nodes.push_back(RectangleNode(side, i, side / 2));
}

// Total head along the middle row for `steps` steps, each read from its head file.
void BM_HeadAlongLine(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int steps = static_cast<int>(state.range(1));
    if (!OpenSquare(side)) {
        state.SkipWithError("set-up failed");
        return;
    }
    g_resultSettings.graph.quantity = 0;
    g_resultSettings.graph.versus = kVersusDistance;
    for (auto _ : state) {
        state.PauseTiming();
        Forget();
        ChooseMiddleRow(side);
        g_graphData.steps.clear();
        for (int s = 0; s < steps; ++s) g_graphData.steps.push_back(s);
        state.ResumeTiming();
        if (BuildGraphVsDistance(nullptr) != 1) state.SkipWithError("building failed");
    }
    state.counters["nodes"] = static_cast<double>(g_resultProblem.nodes.size());
    state.counters["rows"] = g_graphData.rows;
    state.counters["per step"] =
        benchmark::Counter(static_cast<double>(steps),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Total head at five nodes against the time of every step.
void BM_HeadAgainstTime(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    if (!OpenSquare(side)) {
        state.SkipWithError("set-up failed");
        return;
    }
    g_resultSettings.graph.quantity = 0;
    g_resultSettings.graph.versus = kVersusTime;
    for (auto _ : state) {
        state.PauseTiming();
        Forget();
        g_graphData.nodes.clear();
        for (int k = 1; k <= 5; ++k) g_graphData.nodes.push_back(RectangleNode(side, side * k / 6, side / 2));
        g_graphData.steps.clear();
        for (int s = 0; s < kSteps; ++s) g_graphData.steps.push_back(s);
        state.ResumeTiming();
        if (BuildFieldGraphVsTime(nullptr) != 1) state.SkipWithError("building failed");
    }
    state.counters["nodes"] = static_cast<double>(g_resultProblem.nodes.size());
    state.counters["per step"] = benchmark::Counter(
        kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_PickLine)->Arg(316)->Arg(999)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HeadAlongLine)
    ->Args({316, 1})
    ->Args({316, kSteps})
    ->Args({999, 1})
    ->Args({999, kSteps})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_HeadAgainstTime)->Arg(316)->Arg(999)->Unit(benchmark::kMillisecond)->Iterations(3);
