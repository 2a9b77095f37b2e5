// A confined column of four-node elements, 10 wide and 9089 high (99 990 nodes), under its weight in one
// load step, from the data file to the result files: through the run entry the program's Start calls
// (the data file read again, the set-up and the run on this thread), and by Strova SOLVE headless in its
// own process (Start pressed, the run waited for, the program closed). The window, the panel rows and the
// graph points are what the second costs beyond the first. Counters: nodes, equations.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/support/bench_folder.h"
#include "bench/support/headless_program.h"
#include "framework/core/mesh_file_rows.h"
#include "stress/files/stress_data_layout.h"
#include "stress/solve/stress_data_reader.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"

using namespace vh::stress;

namespace {

class BenchChannel final : public StressRunChannel {
  public:
    BenchChannel() { active.store(true); }
    void ShowMessage(int id, std::string_view extra) override {
        std::fprintf(stderr, "message %d %.*s\n", id, static_cast<int>(extra.size()), extra.data());
    }
};

void Line(std::ofstream& out, const std::string& line) {
    out << line << "\r\n";
}

// The column's data file: the head of the column of the tests' fixtures, then its nodes and elements.
std::string WriteColumn(int width, int height) {
    const std::string& folder = vh::bench::BenchFolder("strova2_run_bench");
    const std::string path = folder + "/column.stv";
    std::ofstream out(path, std::ios::binary);
    for (const char* line :
         {" FILEINFO",
          " STROVA 4.23",
          " TITLE",
          " Column under its own weight",
          " Elastic",
          " 16/12/26",
          " 10:00:00",
          " ANALYSIS",
          "     1     1 +9.8070e+000     1     0     0",
          " CONVERGE       2",
          "    15 +5.0000e-001 +1.0000e+000",
          " TIME           1 +0.0000e+000 +1.0000e+000 +0.0000e+000 +1.0000e+000     1     1     1",
          "     1 +1.0000e+000 +1.0000e+000     1",
          " MATERIAL       1",
          "     1     1     1     0     0     0 -2.0000e+001 +5.0000e-001 +0.0000e+000",
          " +1.0000e+004 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000",
          " +3.3333e-001 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000",
          " BCFUNCTION     0",
          " ACFUNCTION     0",
          " HFUNCTION      0",
          " BFUNCTION      0"})
        Line(out, line);
    const int columns = width + 1, rows = height + 1;
    Line(out, StressKeywordLine(StressSection::Node, static_cast<long long>(columns) * rows));
    // Row by row from the base up: the walls slide, the base is held.
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            StressNodeRow node;
            node.number = j * columns + i + 1;
            node.x = static_cast<float>(i);
            node.y = static_cast<float>(j);
            node.xType = i == 0 || i == width || j == 0 ? 1 : 0;
            node.yType = j == 0 ? 1 : 0;
            Line(out, FormatStressNode(node));
        }
    }
    Line(out, StressKeywordLine(StressSection::Element, static_cast<long long>(width) * height));
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            StressElementRow element;
            element.number = j * width + i + 1;
            const int corner = j * columns + i + 1;
            element.nodes[0] = corner;
            element.nodes[1] = corner + 1;
            element.nodes[2] = corner + columns + 1;
            element.nodes[3] = corner + columns;
            element.material = 1;
            element.integrationOrder = 4;
            element.thickness = 1;
            Line(out, FormatStressElement(element));
        }
    }
    for (const char* line :
         {" POLE           0", " WATERTABLE     0", " MATLCOLOR      1", "     1   191   255   128"})
        Line(out, line);
    return path;
}

void BM_ColumnRunEntry(benchmark::State& state) {
    const std::string path = WriteColumn(10, 9089);
    int nodes = 0, equations = 0;
    for (auto _ : state) {
        StressProblem problem;
        StressRunState run;
        BenchChannel channel;
        StressJob job(problem, run, channel);
        problem.dataFilePath = path;
        StressRunWork work;
        if (ReadStressSolverDataFile(job) != 1 || PrepareStressStart(job, work.layout) != 1 ||
            RunStressAnalysis(job, work) != 1)
            state.SkipWithError("run failed");
        nodes = problem.NodeCount();
        equations = run.equationCount;
    }
    state.counters["nodes"] = nodes;
    state.counters["equations"] = equations;
}
BENCHMARK(BM_ColumnRunEntry)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef VH_STROVA2
void BM_ColumnWholeProgram(benchmark::State& state) {
    const std::string path = WriteColumn(10, 9089);
    vh::bench::TimeHeadlessRuns(state, VH_STROVA2, path, "click Start\nwait run-end\nquit\n",
                                vh::bench::BenchFolder("strova2_run_bench"));
}
BENCHMARK(BM_ColumnWholeProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
#endif

}  // namespace
