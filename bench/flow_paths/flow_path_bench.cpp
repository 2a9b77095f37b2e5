// Flow paths on a square quadrilateral mesh of 1000 x 1000 elements (10^6 nodes): one path traced from a
// click across the mesh, the 50 paths a drawing file keeps traced again as a problem opens, and fields
// whose particles circle for ever: a wide circle that the loop check ends, a tight one that only the
// step limit ends.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/square_result_mesh.h"
#include "contourcore/edgelist/result_edge_list.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/flowpaths/flow_path_trace.h"
#include "contourcore/flowpaths/flow_paths.h"
#include "contourcore/problem/result_problem.h"

using namespace vh::contourcore;

namespace {

constexpr int kSide = 1000;

using Field = void (*)(double x, double y, double& vx, double& vy);

// The mesh of side x side elements over [0, 100]^2 in g_resultProblem with the velocity of the field at
// its nodes.
void BuildProblem(Field field, int side = kSide) {
    ResultProblem& p = g_resultProblem;
    p = ResultProblem{};
    vh::bench::BuildSquareResultMesh(side, vh::bench::SquareNodes::Regular, p.nodes, p.elements, p.materials);
    FieldOf(p).nodeValues.reserve(p.nodes.size());
    for (const ResultNode& n : p.nodes) {
        ResultNodeValues v;
        double vx = 0, vy = 0;
        field(n.x, n.y, vx, vy);
        v.values[4] = static_cast<float>(vx);
        v.values[5] = static_cast<float>(vy);
        v.values[1] = 1;
        FieldOf(p).nodeValues.push_back(v);
    }
    BuildResultEdgeList(FieldOf(p).edges, p.nodes, p.elements, ResultEdgeBuildOptions{.rebuild = true});
}

// A meandering flow across the mesh at 30 degrees to its rows.
void Meander(double x, double y, double& vx, double& vy) {
    vx = 0.87 + 0.3 * std::sin(y / 7);
    vy = 0.5 + 0.3 * std::cos(x / 9);
}

// Particles circle the centre at radius 30 for ever; the path's grazing crossings of the element rows
// repeat elements until the loop check ends it.
void Circling(double x, double y, double& vx, double& vy) {
    const double dx = x - 50, dy = y - 50, r = std::hypot(dx, dy), pull = r > 0 ? 2 * (30 - r) / r : 0;
    vx = -dy + pull * dx;
    vy = dx + pull * dy;
}

void BM_TraceOnePath(benchmark::State& state) {
    BuildProblem(Meander);
    const FlowField field = MakeFlowField(g_resultProblem, FlowPathSlots{}, false);
    std::size_t points = 0;
    for (auto _ : state) {
        const FlowTrace trace = TraceFlowPoints(field, 37.3f, 61.1f);
        if (trace.outcome != FlowTraceOutcome::Traced) state.SkipWithError("not traced");
        points = trace.points.size();
    }
    state.counters["nodes"] = static_cast<double>(g_resultProblem.nodes.size());
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_TraceOnePath)->Unit(benchmark::kMillisecond);

// 50 start points spread over the mesh, as the drawing file gives them, traced again as the problem opens.
void BM_RetraceFiftyStoredPaths(benchmark::State& state) {
    BuildProblem(Meander);
    for (auto _ : state) {
        state.PauseTiming();
        FieldOf(g_resultProblem).flowPaths.assign(50, FlowPathRecord{});
        for (int i = 0; i < 50; ++i) {
            FlowPathRecord& r = FieldOf(g_resultProblem).flowPaths[static_cast<std::size_t>(i)];
            r.number = i + 1;
            r.startX = 1.3f + 1.97f * static_cast<float>(i);
            r.startY = 98.7f - 1.93f * static_cast<float>(i);
        }
        state.ResumeTiming();
        RetraceStoredFlowPaths(g_resultProblem);
    }
    std::size_t traced = 0;
    for (const FlowPathRecord& r : FieldOf(g_resultProblem).flowPaths) traced += !r.points.empty();
    state.counters["traced"] = static_cast<double>(traced);
}
BENCHMARK(BM_RetraceFiftyStoredPaths)->Unit(benchmark::kMillisecond)->Iterations(3);

// One path traced from (x, y) in a field whose particles never leave the mesh.
void TraceCycle(benchmark::State& state, Field circling, int side, float x, float y) {
    BuildProblem(circling, side);
    const FlowField field = MakeFlowField(g_resultProblem, FlowPathSlots{}, false);
    std::size_t points = 0;
    bool stopped = false;
    for (auto _ : state) {
        const FlowTrace trace = TraceFlowPoints(field, x, y);
        points = trace.points.size();
        stopped = trace.stopped;
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["stopped"] = stopped ? 1 : 0;
}

void BM_TraceEndlessCycle(benchmark::State& state) {
    TraceCycle(state, Circling, kSide, 80.0f, 50.0f);
}
BENCHMARK(BM_TraceEndlessCycle)->Unit(benchmark::kMillisecond)->Iterations(3);

// Particles circle the centre at radius 0.75 for ever, through some twenty elements of a 400 x 400 mesh:
// a cycle that neither the loop check nor anything else ends before the step limit of a million steps a
// pass. The longest a click can keep the interface busy.
void TightCircle(double x, double y, double& vx, double& vy) {
    const double dx = x - 50, dy = y - 50, r = std::hypot(dx, dy), pull = r > 0 ? 2 * (0.75 - r) / r : 0;
    vx = -dy + pull * dx;
    vy = dx + pull * dy;
}

void BM_TraceToStepLimit(benchmark::State& state) {
    TraceCycle(state, TightCircle, 400, 50.75f, 50.0f);
}
BENCHMARK(BM_TraceToStepLimit)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
