// A confined column of four-node elements, 10 wide and 9089 high (99 990 nodes), under its weight in one
// load step, from the data file to the result files: through the run entry the program's Start calls
// (the data file read again, the set-up and the run on this thread), and by Strova SOLVE headless in its
// own process (Start pressed, the run waited for, the program closed). The window, the panel rows and the
// graph points are what the second costs beyond the first. Counters: nodes, equations.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/bench_folder.h"
#include "bench/support/headless_program.h"
#include "bench/support/stress_column_file.h"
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

std::string WriteColumn(int width, int height) {
    const std::string path = vh::bench::BenchFolder("strova2_run_bench") + "/column.stv";
    return vh::bench::WriteStressColumn(path, width, height) ? path : std::string();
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
