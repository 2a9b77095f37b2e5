// Speed of the factor-of-safety search: Spencer's method on one 30-slice circle over two soils with a
// piezometric line, the factor-of-safety file's writer, whole searches writing the file (surfaces per
// second, peak memory), and how soon a search answers Stop.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "bench/slope_surfaces/allocation_count.h"
#include "platform/base/file_save.h"
#include "platform/base/number_parse.h"
#include "slope/solve/analysis_driver.h"
#include "slope/solve/factor_file.h"
#include "slope/solve/slice_weight.h"
#include "slope/solve/surface_search.h"
#include "slope/solve/trial_surfaces.h"
#include "testsupport/slope_test_problem.h"

using namespace vh::slope;

namespace {

// Drops the solver's messages, so that no output is mixed into the timings.
class NoMessages : public SlopeMessageSink {
  public:
    void ShowMessage(int, std::string_view) override {}
    void ShowBox(std::string_view, std::string_view) override {}
};

// Takes the place of the file writer, so BM_SpencerCircle times the solving without any output.
// The last factor is kept to give the loop a result that is used.
class NoRows : public FactorRowSink {
  public:
    int WriteRow(const FactorRow& row) override {
        last = row.moment;
        return 1;
    }
    float last = 0;
};

// A 2:1 slope 10 high over two soils with a piezometric line; Spencer's method with the λ search.
SlopeSolverProblem Slope() {
    SlopeSolverProblem p;
    p.method = 2;
    p.slipOption = 1;
    p.poreOption = 2;
    p.waterUnitWeight = 9.81f;
    p.directionSign = -1;
    p.sliceCount = 30;
    p.sideFunction = 1;
    p.tolerance = 0.01f;
    p.lambda = {0, 999, 0, 0, 0, 0};
    // The right-hand end of the section: every soil and piezometric line below ends at x = 80.
    const float w = 80;
    p.soilLines = {test::MakeLine({{0, 20}, {20, 20}, {40, 10}, {80, 10}}, w),
                   test::MakeLine({{0, 12}, {80, 6}}, w)};
    p.piezometricLines = {test::MakeLine({{0, 16}, {40, 9}, {80, 8}}, w)};
    p.soilCount = 2;
    // Soils are numbered from 1, so the first element of the columns is not filled here. Soil 1
    // gets unit weight 19, cohesion 5 and phi 26; soil 2 gets 20, 10 and 27.
    for (int k = 1; k <= 2; ++k) {
        SoilColumns& s = p.soils[static_cast<std::size_t>(k)];
        s.model = 1;
        s.unitWeight = s.unitWeightAbove = 18.0f + static_cast<float>(k);
        s.cohesion = 5.0f * static_cast<float>(k);
        s.phi = s.phi2 = 25.0f + static_cast<float>(k);
        s.piezometricLine = 1;
    }
    ApplyVerticalSeismicCoefficient(p);
    return p;
}

void BM_SpencerCircle(benchmark::State& state) {
    const SlopeSolverProblem p = Slope();
    // The work tables, the analysis and the minima live across the iterations, so storage grown
    // for the first surface can serve the later ones.
    SurfaceWork work;
    PrepareSurfaceWork(p, work);
    NoMessages messages;
    NoRows rows;
    MethodMinima minima;
    SurfaceAnalysis analysis;
    long long allocations = 0;
    for (auto _ : state) {
        TrialSurface s;
        // The circle bottoms out at y = 36 - 28 = 8, below the second soil line (about 9.15 at x =
        // 38), so it passes through both soils. It meets the crest near x = 15.0 and the ground
        // beyond the toe near x = 48.4.
        s.centre = s.axis = {38, 36};
        s.radius = 28;
        const long long before = AllocationCount();
        // The order matters: this call prepares the surface and the work tables, the analysis is
        // made from them, and the solver context then takes the finished analysis.
        PrepareTrialSurface(p, s, work, messages);
        AnalyseSurfaceSlices({p, s, work}, analysis);
        MethodContext c{p, s, analysis, messages, ProblemLambdaList(p)};
        c.rows = &rows;
        c.minima = &minima;
        SolveOrdinaryBishopJanbu(c);
        // The first surface's growth of the tables is counted as well, but it is spread over all
        // iterations: 20 allocations in 10,000 iterations show as 0.002.
        allocations += AllocationCount() - before;
    }
    benchmark::DoNotOptimize(rows.last);
    state.counters["allocations_per_surface"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpencerCircle);

// Uses TMPDIR when it is set and not empty, otherwise /tmp. The process number in front of the
// name keeps programs running at the same time from sharing a file.
std::string ScratchPath(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + std::to_string(::getpid()) + "-" + name;
}

void BM_FactorFileRows(benchmark::State& state) {
    const std::string path = ScratchPath("rows.fac");
    NoMessages messages;
    const int fd = vh::OpenForWriting(path);
    FactorFileWriter out(fd, messages);
    // Three rows per surface, as Spencer's method writes them.
    FactorRow row{12345, {101.25f, 230.5f}, 55.125f, 17, -0.3125f, 1.4567f, 1.4321f};
    int k = 0;
    for (auto _ : state) {
        // Because k is raised first, the slip number moves on exactly when the iteration returns
        // to 1: k = 1, 2, 3, 4 gives iterations 2, 3, 1, 2, with the new slip number at k = 3.
        if (++k % 3 == 0) ++row.slipNumber;
        row.iteration = k % 3 + 1;
        out.WriteRow(row);
    }
    // Has to come before CloseFile: the writer itself is destroyed only at the end of the
    // function, after its descriptor has been closed.
    out.Flush();
    // 78 bytes are a row with its line feed. BM_SearchWritingTheFile tests for 77 because getline
    // drops the line feed.
    state.SetBytesProcessed(state.iterations() * 78);
    vh::CloseFile(fd);
    ::unlink(path.c_str());
}
BENCHMARK(BM_FactorFileRows);

// The slope fixture with Spencer's method (or `method`), 30 slices, a grid of n x n centres and n radii per
// centre, the limits wide enough for nearly every circle to be analysed.
std::string SearchData(int n, int method = 2) {
    std::ifstream in(std::string(VH_FIXTURES) + "/slope/base.brv", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    // Changes the first match only and leaves the text as it is when there is none. The search
    // texts must match the fixture to the space, or the run silently keeps the fixture's own
    // values.
    auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    char line[128];
    // The width of 6 keeps the method in the same columns as the text it replaces.
    std::snprintf(line, sizeof line, "%6d     2     1 +9.8100e+000     0     0", method);
    replace("     1     2     1 +9.8100e+000     0     0", line);
    replace("    30 +1.0000e-003  1000", "    30 +1.0000e-002  1000");
    replace(" -1.2500e+000 -1.0000e+000 -7.5000e-001 -5.0000e-001 -2.5000e-001 +0.0000e+000",
            " +0.0000e+000 +9.9900e+002 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000");
    // The file holds increments, so n centres are written as n - 1, and the radii below likewise.
    // With n = 22 that is 21 each way and 22³ = 10,648 surfaces.
    std::snprintf(line, sizeof line, "     7     8     9 %5d %5d 0 +0.0000e+000 0 +0.0000e+000", n - 1,
                  n - 1);
    replace("     7     8     9     3     4 0 +0.0000e+000 0 +0.0000e+000", line);
    std::snprintf(line, sizeof line, "    10    10     4     4 %5d     5     6", n - 1);
    replace("     5     6     5     6     2     5     6", line);
    replace(" 0 +5.0000e-001 +2.9500e+001", " 0 -1.0000e+002 +1.0000e+002");
    const std::string path = ScratchPath("search.brv");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The peak belongs to the process, not to one run: a small search that follows a large one would
// report the large one's peak.
long PeakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Arguments: n (n^3 surfaces), the method (1 Ordinary, Bishop and Janbu; 2 Spencer), the threads (0 every
// core). Surfaces per second by the clock on the wall.
void BM_SearchWritingTheFile(benchmark::State& state) {
    vh::UseCNumberFormat();
    const int n = static_cast<int>(state.range(0));
    const std::string data = SearchData(n, static_cast<int>(state.range(1)));
    NoMessages messages;
    NoProgress progress;
    std::atomic<bool> running{true};
    long long surfaces = 0;
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        SlopeSolverProblem problem;
        problem.dataFilePath = data;
        SlopeRun run;
        run.threads = static_cast<int>(state.range(2));
        if (RunSlopeAnalysis(problem, run, running, progress, messages) != 1)
            state.SkipWithError("run failed");
        // With 0 threads asked for, the counter shows the number taken from the environment
        // function, not the 0.
        state.counters["threads"] = run.threads ? run.threads : SearchThreadsFromEnvironment();
        surfaces += run.surfaceCount;
        // Dropping the last four characters removes ".brv"; the factor file has the same name with
        // another ending.
        bytes = std::filesystem::file_size(data.substr(0, data.size() - 4) + ".fac");
    }
    state.SetItemsProcessed(surfaces);
    // The share of rows of analysed surfaces (the others got code rows, iteration 0).
    {
        std::ifstream fac(data.substr(0, data.size() - 4) + ".fac", std::ios::binary);
        std::string row;
        long long analysed = 0, rows = 0;
        while (std::getline(fac, row)) {
            int slip = 0, iteration = 0;
            float x, y, r;
            // Picks out the factor rows by their length and five leading numbers; titles and other
            // lines that fail either test are passed over.
            if (row.size() != 77 ||
                std::sscanf(row.c_str(), "%d%f%f%f%d", &slip, &x, &y, &r, &iteration) != 5)
                continue;
            ++rows;
            if (iteration != 0) ++analysed;
        }
        state.counters["analysed_share"] =
            rows ? static_cast<double>(analysed) / static_cast<double>(rows) : 0;
    }
    state.counters["fac_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(PeakKilobytes()) / 1024.0;
    // KEEP set to anything, even to an empty text, leaves the files in place for inspection.
    if (!std::getenv("KEEP"))
        for (const char* ext : {".brv", ".fac", ".frc"})
            ::unlink((data.substr(0, data.size() - 4) + ext).c_str());
}
// Real time is used because the processor time of the calling thread leaves out the work of other
// threads. The cases of n = 100 come in pairs that differ only in the thread count.
BENCHMARK(BM_SearchWritingTheFile)
    ->Args({22, 2, 1})
    ->Args({100, 1, 1})
    ->Args({100, 1, 0})
    ->Args({100, 2, 1})
    ->Args({100, 2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// A search of 10^6 surfaces told to stop 50 ms after it started: the time until it returns.
void BM_StopAnswered(benchmark::State& state) {
    vh::UseCNumberFormat();
    const std::string data = SearchData(100);
    NoMessages messages;
    NoProgress progress;
    double worst = 0;
    for (auto _ : state) {
        // Made anew for each iteration, since the one before ended with its flag cleared.
        std::atomic<bool> running{true};
        std::atomic<long long> stoppedAt{0};
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // The time is stored before the flag is cleared, so the search cannot see the stop
            // before the clock has started.
            stoppedAt = std::chrono::steady_clock::now().time_since_epoch().count();
            running = false;
        });
        SlopeSolverProblem problem;
        problem.dataFilePath = data;
        SlopeRun run;
        RunSlopeAnalysis(problem, run, running, progress, messages);
        // Taken before the join, so that waiting for the thread is not counted. stoppedAt is read
        // after the join, when it is certain to be set; a search that finished before the stop
        // gives a negative time, which max discards.
        const long long returned = std::chrono::steady_clock::now().time_since_epoch().count();
        stopper.join();
        // With a steady clock that ticks in nanoseconds, 3,200,000 ticks become 3.2 ms.
        worst = std::max(worst, static_cast<double>(returned - stoppedAt.load()) / 1e6);
    }
    state.counters["stop_ms"] = worst;
    ::unlink(data.c_str());
}
BENCHMARK(BM_StopAnswered)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
