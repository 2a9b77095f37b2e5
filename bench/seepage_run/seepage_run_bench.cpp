// Seepage runs on structured meshes of 4-node elements: steady saturated flow on strips and squares of
// about 10^4, 10^5, 4 * 10^5 and 10^6 nodes, the squares of 10^5 and 10^6 also by the whole program,
// transient unsaturated drainage on about 10^4 nodes over 10 steps and on about 10^5 nodes over 2 steps, and
// the parts of a steady run measured alone. A steady run reports the largest error of its heads against the
// exact solution (linear from 110 to 100 along the strip) as a fraction of that head drop.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench/support/headless_program.h"
#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/function_setup.h"
#include "seepage/solve/engine/gauss_state_update.h"
#include "seepage/solve/engine/initial_conditions.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/run_setup.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/run/convergence.h"
#include "seepage/solve/run/drivers.h"
#include "seepage/solve/run/nodal_fluxes.h"
#include "seepage/solve/run/result_file_writers.h"
#include "seepage/solve/run/seepage_face_review.h"
#include "testsupport/seepage_run_recorder.h"
#include "testsupport/seepage_test_problem.h"

using namespace vh::fe;
using namespace vh::seepage;

namespace {

// Messages of a run that fails are printed; the graph points are counted where a benchmark asks.
SeepageRunRecorder& Channel() {
    // Never destroyed: it stays installed until the process ends.
    static SeepageRunRecorder& channel = *new SeepageRunRecorder;
    channel.onMessage = [](int id, std::string_view extra) {
        std::fprintf(stderr, "message %d %.*s\n", id, static_cast<int>(extra.size()), extra.data());
    };
    return channel;
}

// One benchmark's run: its problem and run state, reporting through the channel above.
struct BenchRun {
    SolverProblem problem;
    SeepageRunState run;
    SeepageJob job{problem, run, Channel()};
};

std::string BenchFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "seeprun_bench_XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()) ? pattern : "/tmp");
    }();
    return folder;
}

// Steady saturated flow along a strip of nx x ny elements, heads 110 and 100 at its ends.
TestProblem SteadyStrip(int nx, int ny) {
    TestProblem strip = RectangleProblem(nx, ny, static_cast<float>(nx), static_cast<float>(ny));
    strip.conductivityFunctions = {ConstantFunction(1e-5f)};
    for (int j = 0; j <= ny; ++j) {
        strip.nodes[RectangleNode(ny, 0, j) - 1] = {0.0f, static_cast<float>(j), 1, 110.0f, 0};
        strip.nodes[RectangleNode(ny, nx, j) - 1] = {static_cast<float>(nx), static_cast<float>(j), 1, 100.0f,
                                                     0};
    }
    return strip;
}

bool WriteProblemOnce(const TestProblem& problem, const std::string& name) {
    const std::string path = BenchFolder() + "/" + name;
    return std::filesystem::exists(path) || WriteTextFile(path, problem.DataFileText());
}

// Writes the problem once per name; loads and sets it up as a run begins.
bool PrepareRun(const SeepageJob& job, const TestProblem& problem, const std::string& name) {
    const std::string path = BenchFolder() + "/" + name;
    if (!WriteProblemOnce(problem, name)) return false;
    Channel().onGraphPoint = nullptr;
    job.run = SeepageRunState{};
    job.problem = SolverProblem{};
    InitializeModelArrays(job, 0);
    InitializeModelArrays(job, 1);
    ResetSeepageConvergence(job.run);
    job.problem.dataFilePath = path;
    if (!LoadDataFile(job)) return false;
    Channel().active.store(1);
    return SetUpSeepageRun(job) != 0;
}

std::string StripName(int nx, int ny) {
    return "strip" + std::to_string(nx) + "x" + std::to_string(ny) + ".wnd";
}

void SetNodeCounter(benchmark::State& state, const SolverProblem& problem) {
    state.counters["nodes"] = static_cast<double>(problem.NodeCount());
}

#ifdef VH_WENDAL2
// Wendal SOLVE started on the data file, Start pressed, the run waited for and the program closed, each
// run its own process: what the user waits for, program start and the open included. The counters give its
// processor time (user and system) and its peak memory.
void BM_SteadyRunWholeProgram(benchmark::State& state) {
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    if (!WriteProblemOnce(SteadyStrip(nx, ny), StripName(nx, ny))) state.SkipWithError("writing failed");
    vh::bench::TimeHeadlessRuns(state, VH_WENDAL2, BenchFolder() + "/" + StripName(nx, ny),
                                "click Start\nwait run-end\nquit\n", BenchFolder());
}
BENCHMARK(BM_SteadyRunWholeProgram)
    ->Args({316, 316})
    ->Args({999, 999})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
#endif

// Largest |head - exact head| over the nodes, as a fraction of the head drop of 10.
double HeadErrorOfStrip(const SolverProblem& p, int nx) {
    double error = 0;
    for (int i = 0; i < p.NodeCount(); ++i) {
        const double exact = 110.0 - 10.0 * p.nodes[i].x / nx;
        error = std::max(error, std::abs(p.nodeHeads[i].head - exact));
    }
    return error / 10.0;
}

// The whole run as the user waits for it: loading the data file, setting up, solving, writing the files.
void BM_SteadyRun(benchmark::State& state) {
    BenchRun bench;
    const SeepageJob& job = bench.job;
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    const TestProblem strip = SteadyStrip(nx, ny);
    if (!WriteProblemOnce(strip, StripName(nx, ny))) state.SkipWithError("writing failed");
    for (auto _ : state) {
        if (!PrepareRun(job, strip, StripName(nx, ny))) state.SkipWithError("set-up failed");
        if (RunSteadyStateAnalysis(job) != 1) state.SkipWithError("run failed");
    }
    SetNodeCounter(state, job.problem);
    state.counters["headError"] = HeadErrorOfStrip(job.problem, nx);
    // The factor is given back before the results are written: what the system keeps is the matrix.
    state.counters["keptMB"] = static_cast<double>(job.run.system.Bytes()) / (1 << 20);
}

// The steady run of BM_SteadyRun taken step by step as the driver takes it, with each phase's processor
// time (user and system, which a busy machine disturbs less than the wall clock) as a counter in seconds:
// loading the data file, setting up the run tables and the equation pattern, assembling, the first solution
// (ordering, analysis, factorisation, substitution), the later ones (the same matrix, substituted again),
// the integration-point and nodal results and each file. With VH_PHASE_FAULTS set, each phase's page
// faults are printed too: on a machine that hands out memory slowly, first touches dominate.
void BM_SteadyRunPhases(benchmark::State& state) {
    BenchRun bench;
    const SeepageJob& job = bench.job;
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    const TestProblem strip = SteadyStrip(nx, ny);
    const std::string name = StripName(nx, ny);
    if (!WriteProblemOnce(strip, name)) state.SkipWithError("writing failed");
    double load = 0, setUp = 0, assemble = 0, firstSolution = 0, laterSolutions = 0, contents = 0,
           materialFile = 0, fluxes = 0, velocityFile = 0, sections = 0, fluxFile = 0, headFile = 0;
    // Processor time of every thread by default; VH_PHASE_WALL=1 times the phases by the clock on the wall.
    const clockid_t clock = std::getenv("VH_PHASE_WALL") ? CLOCK_MONOTONIC : CLOCK_PROCESS_CPUTIME_ID;
    const auto now = [clock] {
        timespec t{};
        ::clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    };
    double mark = 0;
    long faultMark = 0;
    std::map<double*, long> faults;
    const auto faultCount = [] {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    };
    const auto lap = [&](double& phase) {
        const double at = now();
        phase += at - mark;
        mark = at;
        const long f = faultCount();
        faults[&phase] += f - faultMark;
        faultMark = f;
    };
    const auto failed = [&state](const char* what) { state.SkipWithError(what); };
    for (auto _ : state) {
        mark = now();
        faultMark = faultCount();
        Channel().onGraphPoint = nullptr;
        job.run = SeepageRunState{};
        job.problem = SolverProblem{};
        InitializeModelArrays(job, 0);
        InitializeModelArrays(job, 1);
        ResetSeepageConvergence(job.run);
        job.problem.dataFilePath = BenchFolder() + "/" + name;
        if (!LoadDataFile(job)) return failed("loading failed");
        lap(load);
        Channel().active.store(1);
        if (!SetUpSeepageRun(job) || !SetStepBoundaryValues(job)) return failed("set-up failed");
        lap(setUp);
        SolverProblem& p = job.problem;
        job.run.iteration = 1;
        for (int converged = 0; !converged; ++job.run.iteration) {
            if (job.run.iteration > p.maxIterations) return failed("not converged");
            if (!AssembleSteadySeepageSystem(job)) return failed("assembly failed");
            for (NodeHeadRecord& record : p.nodeHeads) record.previousHead = record.head;
            lap(assemble);
            if (!SolveSeepageSystem(job)) return failed("solution failed");
            for (int i = 0; i < p.NodeCount(); ++i) p.nodeHeads[i].head = job.run.rightHandSide[i];
            lap(job.run.iteration == 1 ? firstSolution : laterSolutions);
            converged = TestSeepageConvergence(job, 0);
            if (converged < 0) return failed("convergence failed");
            lap(assemble);
        }
        if (ReviewSeepageFace(job) != 0) return failed("seepage face turned");
        job.run.system.ReleaseFactor();
        lap(laterSolutions);
        if (!ComputeSteadyGaussPointWaterContents(job)) return failed("water contents failed");
        lap(contents);
        if (!WriteSeepageMaterialFile(job)) return failed("writing failed");
        lap(materialFile);
        if (!ComputeNodalFluxes(job)) return failed("fluxes failed");
        lap(fluxes);
        if (!WriteSeepageVelocityFile(job)) return failed("writing failed");
        lap(velocityFile);
        if (!ComputeFluxSectionFluxes(job)) return failed("sections failed");
        lap(sections);
        if (!WriteSeepageFluxFile(job)) return failed("writing failed");
        lap(fluxFile);
        if (!WriteSeepageHeadFile(job)) return failed("writing failed");
        lap(headFile);
    }
    SetNodeCounter(state, job.problem);
    const auto seconds = [&](const char* phase, double& value) {
        state.counters[phase] = benchmark::Counter(value, benchmark::Counter::kAvgIterations);
        if (std::getenv("VH_PHASE_FAULTS")) std::fprintf(stderr, "%s faults %ld\n", phase, faults[&value]);
    };
    seconds("1load", load);
    seconds("2setUp", setUp);
    seconds("3assemble", assemble);
    seconds("4firstSolution", firstSolution);
    seconds("5laterSolutions", laterSolutions);
    seconds("6waterContents", contents);
    seconds("7materialFile", materialFile);
    seconds("8nodalFluxes", fluxes);
    seconds("10velocityFile", velocityFile);
    seconds("11sections", sections);
    seconds("12fluxFile", fluxFile);
    seconds("13headFile", headFile);
}

// Reading the data file as a run begins.
void BM_SteadyLoad(benchmark::State& state) {
    BenchRun bench;
    const SeepageJob& job = bench.job;
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    if (!WriteProblemOnce(SteadyStrip(nx, ny), StripName(nx, ny))) state.SkipWithError("writing failed");
    for (auto _ : state) {
        job.problem = SolverProblem{};
        job.problem.dataFilePath = BenchFolder() + "/" + StripName(nx, ny);
        if (!LoadDataFile(job)) state.SkipWithError("loading failed");
    }
    SetNodeCounter(state, job.problem);
}

void BM_SteadyAssembly(benchmark::State& state) {
    BenchRun bench;
    const SeepageJob& job = bench.job;
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    if (!PrepareRun(job, SteadyStrip(nx, ny), StripName(nx, ny)) || !SetStepBoundaryValues(job)) {
        state.SkipWithError("set-up failed");
        return;
    }
    job.run.iteration = 1;
    for (auto _ : state) benchmark::DoNotOptimize(AssembleSteadySeepageSystem(job));
    SetNodeCounter(state, job.problem);
}

// The first solution of a run: ordering, analysis, factorisation and substitution.
void BM_SteadyFirstSolution(benchmark::State& state) {
    BenchRun bench;
    const SeepageJob& job = bench.job;
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    if (!PrepareRun(job, SteadyStrip(nx, ny), StripName(nx, ny)) || !SetStepBoundaryValues(job)) {
        state.SkipWithError("set-up failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        AllocateSkylineStorage(job);
        AssembleSteadySeepageSystem(job);
        state.ResumeTiming();
        if (!SolveSeepageSystem(job)) state.SkipWithError("solution failed");
    }
    SetNodeCounter(state, job.problem);
    state.counters["factorNonZeros"] = static_cast<double>(job.run.system.Factor().FactorNonZeros());
    state.counters["factorMB"] = static_cast<double>(job.run.system.Bytes()) / (1 << 20);
}

// A later solution of the same matrix: the factor is reused and only substituted again.
void BM_SteadyRepeatedSolution(benchmark::State& state) {
    BenchRun bench;
    const SeepageJob& job = bench.job;
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    if (!PrepareRun(job, SteadyStrip(nx, ny), StripName(nx, ny)) || !SetStepBoundaryValues(job) ||
        !AssembleSteadySeepageSystem(job) || !SolveSeepageSystem(job)) {
        state.SkipWithError("set-up failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        AssembleSteadySeepageSystem(job);
        state.ResumeTiming();
        if (!SolveSeepageSystem(job) || !job.run.system.ReusedFactor())
            state.SkipWithError("factor not reused");
    }
    SetNodeCounter(state, job.problem);
}

// What a solved steady step computes for its files besides the velocities, which the velocity file works
// out as it is written: nodal fluxes and flux-section sums.
void BM_SteadyDerivedResults(benchmark::State& state) {
    BenchRun bench;
    const SeepageJob& job = bench.job;
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    if (!PrepareRun(job, SteadyStrip(nx, ny), StripName(nx, ny)) || RunSteadyStateAnalysis(job) != 1) {
        state.SkipWithError("run failed");
        return;
    }
    for (auto _ : state) {
        if (!ComputeNodalFluxes(job) || !ComputeFluxSectionFluxes(job)) {
            state.SkipWithError("computation failed");
        }
    }
    SetNodeCounter(state, job.problem);
}

// The four files of a solved step.
void BM_SteadyResultWriting(benchmark::State& state) {
    BenchRun bench;
    const SeepageJob& job = bench.job;
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    if (!PrepareRun(job, SteadyStrip(nx, ny), StripName(nx, ny)) || RunSteadyStateAnalysis(job) != 1) {
        state.SkipWithError("run failed");
        return;
    }
    for (auto _ : state) {
        if (!WriteSeepageMaterialFile(job) || !WriteSeepageVelocityFile(job) || !WriteSeepageFluxFile(job) ||
            !WriteSeepageHeadFile(job)) {
            state.SkipWithError("writing failed");
        }
    }
    SetNodeCounter(state, job.problem);
}

// Drainage of a side x side element block of unsaturated soil through its base, each step saved: 10 steps
// on 100 x 100, 2 on 316 x 316. "perSolution" is the time of one Picard iteration (assembly, solution,
// update), file writing included.
void BM_TransientUnsaturatedRun(benchmark::State& state) {
    BenchRun bench;
    const SeepageJob& job = bench.job;
    const int side = static_cast<int>(state.range(0)), steps = static_cast<int>(state.range(1));
    TestProblem block = DrainingColumnProblem(steps);
    const TestProblem mesh = RectangleProblem(side, side, static_cast<float>(side), static_cast<float>(side));
    block.nodes = mesh.nodes;
    block.elements = mesh.elements;
    block.waterTableElevation = side / 2.0f;
    for (int i = 0; i <= side; ++i) {
        block.nodes[RectangleNode(side, i, 0) - 1].boundaryType = 1;
        block.nodes[RectangleNode(side, i, 0) - 1].boundaryValue = 10;
    }
    for (TestTimeStep& step : block.timeSteps) step = {1e5f, step.elapsedTime * 10, 1};
    block.tolerancePercent = 0.1f;
    block.maxIterations = 50;
    const std::string name = "block" + std::to_string(side) + "x" + std::to_string(steps) + ".wnd";
    long iterations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!PrepareRun(job, block, name)) state.SkipWithError("set-up failed");
        Channel().onGraphPoint = [&iterations](int, int, float, float) { ++iterations; };
        state.ResumeTiming();
        if (RunTransientAnalysis(job) != 1) state.SkipWithError("run failed");
    }
    Channel().onGraphPoint = nullptr;
    SetNodeCounter(state, job.problem);
    state.counters["solutions"] =
        benchmark::Counter(static_cast<double>(iterations), benchmark::Counter::kAvgIterations);
    state.counters["perSolution"] = benchmark::Counter(
        static_cast<double>(iterations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// About 10^4 and 10^5 nodes with a band of 102, and 10^5 nodes on a square with a band of 318.
void StripSizes(benchmark::internal::Benchmark* b) {
    b->Args({100, 100})->Args({1000, 100})->Args({316, 316})->Unit(benchmark::kMillisecond);
}

// The squares of about 10^4, 10^5 and 4 * 10^5 nodes.
void SquareSizes(benchmark::internal::Benchmark* b) {
    b->Args({100, 100})->Args({316, 316})->Args({632, 632})->Unit(benchmark::kMillisecond);
}

// The square of about 10^6 nodes.
void LargestSquare(benchmark::internal::Benchmark* b) {
    b->Args({999, 999})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SteadyRun)->Apply(SquareSizes)->Args({1000, 100})->Apply(LargestSquare)->Iterations(1);
BENCHMARK(BM_SteadyRunPhases)->Args({316, 316})->Apply(LargestSquare)->Iterations(1);
BENCHMARK(BM_SteadyLoad)->Apply(SquareSizes)->Apply(LargestSquare)->Iterations(1);
BENCHMARK(BM_SteadyAssembly)->Apply(StripSizes);
BENCHMARK(BM_SteadyFirstSolution)->Apply(SquareSizes)->Args({1000, 100})->Apply(LargestSquare)->Iterations(1);
BENCHMARK(BM_SteadyRepeatedSolution)->Apply(StripSizes);
BENCHMARK(BM_SteadyDerivedResults)->Apply(StripSizes);
BENCHMARK(BM_SteadyResultWriting)->Apply(StripSizes)->Apply(LargestSquare)->Iterations(1);
BENCHMARK(BM_TransientUnsaturatedRun)
    ->Args({100, 10})
    ->Args({316, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
