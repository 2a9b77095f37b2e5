// Thermal runs on squares of 4-node elements, the same meshes as the seepage runs' (316 x 316 elements,
// about 10^5 nodes; 999 x 999, about 10^6): a steady run from the data file to the result files, a
// transient run of one step and of five steps without phase change, and one step of freezing with the
// time of each of its iterations, every run writing its result files as Kaldor SOLVE does; and the steady
// run of the whole program. Counters: nodes, iterations, seconds per step or per iteration.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/headless_program.h"
#include "framework/core/mesh_file_rows.h"
#include "thermal/files/thermal_data_layout.h"
#include "thermal/solve/thermal_data_reader.h"
#include "thermal/solve/thermal_drivers.h"
#include "thermal/solve/thermal_result_files.h"
#include "thermal/solve/thermal_run_setup.h"

using namespace vh::thermal;

namespace {

class BenchChannel final : public ThermalRunChannel {
  public:
    BenchChannel() { active.store(true); }
    void ShowMessage(int id, std::string_view extra) override {
        std::fprintf(stderr, "message %d %.*s\n", id, static_cast<int>(extra.size()), extra.data());
    }
    void GraphPoint(int, int, float, float) override { ++iterations; }
    int iterations = 0;
};

std::string BenchFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "thermal_bench_XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()) ? pattern : "/tmp");
    }();
    return folder;
}

enum class Kind { kSteady, kConduction, kFreezing };

void Line(std::ofstream& out, const std::string& line) {
    out << line << "\r\n";
}

// A square of nx x ny elements of side 0.01 m, the ground at +5 degrees, its left side held at -10 (at +15
// for conduction, which crosses no phase change) and, in the steady state, its right side at +10.
std::string WriteSquare(int nx, int ny, Kind kind, int steps) {
    const std::string path = BenchFolder() + "/square" + std::to_string(nx) + "x" + std::to_string(ny) + "_" +
                             std::to_string(static_cast<int>(kind)) + "_" + std::to_string(steps) + ".kld";
    if (std::filesystem::exists(path)) return path;
    std::ofstream out(path, std::ios::binary);
    Line(out, ThermalKeywordOnlyLine(ThermalSection::FileInfo));
    Line(out, FormatThermalFileInfo(kThermalDataFileVersion));
    Line(out, ThermalKeywordOnlyLine(ThermalSection::Title));
    for (const char* field : {" Square", " Benchmark", " 12/15/26", " 14:00:00"}) Line(out, field);
    Line(out, ThermalKeywordOnlyLine(ThermalSection::Analysis));
    Line(out, FormatThermalAnalysis({kind == Kind::kSteady ? kSteadyState : kTransient, kTwoDimensional,
                                     kind == Kind::kFreezing ? 3.34e8f : 0.0f, 1, 0.0f, 0}));
    Line(out, ThermalKeywordOnlyLine(ThermalSection::Converge));
    Line(out, FormatThermalConverge({100, 1e-3f, 1000}));
    ThermalTimeLine time;
    time.count = steps;
    Line(out, FormatThermalTimeLine(time));
    for (int s = 1; s <= steps; ++s)
        Line(out, FormatThermalTimeRow({s, 3600.0f, 3600.0f * static_cast<float>(s), 1}));
    Line(out, ThermalKeywordLine(ThermalSection::Material, 1));
    Line(out, FormatThermalMaterial({1, 1, 1, 1.9e6f, 2.5e6f, 0.3f}));
    const bool freezing = kind == Kind::kFreezing;
    Line(out, ThermalKeywordLine(ThermalSection::KFunction, 1));
    Line(out, FormatThermalFunctionHeader(kThermalConductivityFunction, {1, 2, 0, 0, 0.0f, 1.5f, 0}));
    Line(out, " Conductivity");
    Line(out, FormatThermalFunctionPoint(-20.0f, 2.0f));
    Line(out, FormatThermalFunctionPoint(20.0f, freezing ? 1.5f : 2.0f));
    Line(out, ThermalKeywordLine(ThermalSection::SFunction, 1));
    Line(out, FormatThermalFunctionHeader(kThermalUnfrozenWaterFunction, {1, 4, 0, 0, 0.0f, 1.5f, 0}));
    Line(out, " Unfrozen water");
    for (const auto& [x, y] : {std::pair{-20.0f, 0.0f}, {-0.1f, 0.0f}, {0.0f, 1.0f}, {20.0f, 1.0f}})
        Line(out, FormatThermalFunctionPoint(x, freezing ? y : 1.0f));
    Line(out, ThermalKeywordLine(ThermalSection::BFunction, 0));
    Line(out, ThermalKeywordLine(ThermalSection::MFunction, 0));
    Line(out, ThermalKeywordLine(ThermalSection::Node, static_cast<long long>(nx + 1) * (ny + 1)));
    int number = 0;
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= ny; ++j) {
            ThermalNodeRow node;
            node.number = ++number;
            node.x = 0.01f * static_cast<float>(i);
            node.y = 0.01f * static_cast<float>(j);
            node.initialType = 1;
            node.initialValue = 5.0f;
            if (i == 0 || (i == nx && kind == Kind::kSteady)) {
                node.boundaryType = kTemperatureBoundary;
                node.boundaryValue = i == 0 ? (kind == Kind::kConduction ? 15.0f : -10.0f) : 10.0f;
            }
            Line(out, FormatThermalNode(node));
        }
    }
    Line(out, ThermalKeywordLine(ThermalSection::Element, static_cast<long long>(nx) * ny));
    number = 0;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            vh::framework::MeshElementRow element;
            element.number = ++number;
            const int left = i * (ny + 1) + j + 1, right = left + ny + 1;
            element.nodes[0] = right + 1;
            element.nodes[1] = left + 1;
            element.nodes[2] = left;
            element.nodes[3] = right;
            element.material = 1;
            element.integrationOrder = 4;
            element.thickness = 1.0f;
            Line(out, FormatThermalElement(element));
        }
    }
    Line(out, ThermalKeywordLine(ThermalSection::Pole, 0));
    Line(out, ThermalKeywordLine(ThermalSection::Flux, 0));
    Line(out, ThermalKeywordLine(ThermalSection::QBoundary, 0));
    return path;
}

struct BenchRun {
    ThermalProblem problem;
    ThermalRunState run;
    BenchChannel channel;
    ThermalResultFiles files;
    ThermalJob job{problem, run, channel, &files};
};

// Reads, fits and runs the problem at path; the driver's result.
int Run(BenchRun& bench, const std::string& path) {
    bench.problem = ThermalProblem{};
    bench.run = ThermalRunState{};
    bench.problem.dataFilePath = path;
    if (!ReadThermalDataForSolver(bench.job) || !FitFunctionsAndSetNodeCodes(bench.job)) return 0;
    return bench.problem.analysisKind == kTransient ? RunTransientThermal(bench.job)
                                                    : RunSteadyStateThermal(bench.job);
}

// From the data file to the result files, as the seepage runs' BM_SteadyRun.
void BM_SteadyRun(benchmark::State& state) {
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    const std::string path = WriteSquare(nx, ny, Kind::kSteady, 0);
    BenchRun bench;
    for (auto _ : state) {
        if (Run(bench, path) != 1) state.SkipWithError("run failed");
    }
    state.counters["nodes"] = bench.problem.NodeCount();
    state.counters["iterations"] = bench.channel.iterations;
}

// Transient conduction without phase change: the whole run, and its time per step.
void BM_TransientConduction(benchmark::State& state) {
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    const int steps = static_cast<int>(state.range(2));
    const std::string path = WriteSquare(nx, ny, Kind::kConduction, steps);
    BenchRun bench;
    double seconds = 0;
    for (auto _ : state) {
        bench.channel.iterations = 0;
        const auto start = std::chrono::steady_clock::now();
        if (Run(bench, path) != 1) state.SkipWithError("run failed");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["nodes"] = bench.problem.NodeCount();
    state.counters["iterations"] = bench.channel.iterations;
    state.counters["secondsPerStep"] = seconds / steps;
}

// One hour of freezing from the left side: the step's iterations and the time of each.
void BM_FreezingStep(benchmark::State& state) {
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    const std::string path = WriteSquare(nx, ny, Kind::kFreezing, 1);
    BenchRun bench;
    double seconds = 0;
    for (auto _ : state) {
        bench.channel.iterations = 0;
        const auto start = std::chrono::steady_clock::now();
        if (Run(bench, path) != 1) state.SkipWithError("run failed");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["nodes"] = bench.problem.NodeCount();
    state.counters["iterations"] = bench.channel.iterations;
    state.counters["secondsPerIteration"] = seconds / std::max(bench.channel.iterations, 1);
}

// The files of a saved step (temperature, gradient and material: the square has no flux section), written
// whole under temporary names and put in place, timed apart from the solution: the counterpart of the
// transport solver's BM_WriteSavedStepFiles on the same square.
class TimedStepFiles final : public ThermalStepResults {
  public:
    int Write(const ThermalJob& job) override {
        const auto start = std::chrono::steady_clock::now();
        const int written = WriteThermalStepFiles(job);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return written;
    }
    double seconds = 0;
};

void BM_WriteSavedStepFiles(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = WriteSquare(n, n, Kind::kSteady, 0);
    double seconds = 0;
    int nodes = 0;
    for (auto _ : state) {
        auto problem = std::make_unique<ThermalProblem>();
        auto run = std::make_unique<ThermalRunState>();
        BenchChannel channel;
        TimedStepFiles files;
        ThermalJob job{*problem, *run, channel, &files};
        problem->dataFilePath = path;
        if (!ReadThermalDataForSolver(job) || !FitFunctionsAndSetNodeCodes(job) ||
            RunSteadyStateThermal(job) != 1)
            state.SkipWithError("run failed");
        seconds = files.seconds;
        nodes = problem->NodeCount();
    }
    state.counters["nodes"] = nodes;
    state.counters["writeSeconds"] = seconds;
}
BENCHMARK(BM_WriteSavedStepFiles)->Arg(999)->Unit(benchmark::kMillisecond)->Iterations(1);

#ifdef VH_KALDOR2
// Kaldor SOLVE started on the data file, Start pressed, the run waited for and the program closed, each run
// its own process, as the seepage runs' BM_SteadyRunWholeProgram: the two programs on the same mesh.
void BM_SteadyRunWholeProgram(benchmark::State& state) {
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    const std::string path = WriteSquare(nx, ny, Kind::kSteady, 0);
    vh::bench::TimeHeadlessRuns(state, VH_KALDOR2, path, "click Start\nwait run-end\nquit\n", BenchFolder());
}
BENCHMARK(BM_SteadyRunWholeProgram)
    ->Args({316, 316})
    ->Args({999, 999})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
#endif

}  // namespace

BENCHMARK(BM_SteadyRun)->Args({316, 316})->Args({999, 999})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TransientConduction)
    ->Args({316, 316, 1})
    ->Args({316, 316, 5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_FreezingStep)->Args({316, 316})->Unit(benchmark::kMillisecond)->Iterations(1);
