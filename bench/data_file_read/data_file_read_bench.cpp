// Reading a seepage data file of a 1000 x 1000 square of 4-node elements (1,002,001 nodes, 10^6 elements,
// about 170 MB): Wendal CONTOUR's reader for display and Wendal SOLVE's loader, each on the whole file, and
// the row parsers' number scanner on the file's node and element rows held in memory, beside sscanf with
// the same formats (what the readers used before the scanner). The file is written once per process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "framework/core/mesh_file_rows.h"
#include "platform/base/number_parse.h"
#include "seepage/contour/seepage_problem_loading.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "testsupport/seepage_test_problem.h"

using namespace vh::seepage;

namespace {

// One BigFile, built on first use, serves all the benchmarks: the two readers open it by path,
// while the row scans cut their rows from the text kept in memory. Whichever scan runs first fills
// the row lists and the other reuses them, so both work on identical strings. A benchmark that
// gets no file reports an error and returns before its timed loop.
constexpr int kSide = 1000;

// The text stays in memory after writing: SetBytes takes the file size from it and ScanRows cuts
// the rows out of it. The two row lists stay empty until a scan asks for them.
struct BigFile {
    std::string path;
    std::string text;
    std::vector<std::string> nodeRows;
    std::vector<std::string> elementRows;
};

// The rows of the section that starts with `keyword`, up to the next keyword line.
std::vector<std::string> SectionRows(const std::string& text, const std::string& keyword) {
    std::vector<std::string> rows;
    // The blanks on both sides make the keyword match as a whole word; the first match in the text
    // is used. A missing keyword gives an empty list.
    std::size_t at = text.find(" " + keyword + " ");
    if (at == std::string::npos) return rows;
    at = text.find('\n', at) + 1;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        std::string row = text.substr(at, end - at);
        // Lines end in CR LF; the search stops at the LF, so the CR has to be dropped here.
        if (!row.empty() && row.back() == '\r') row.pop_back();
        const std::size_t first = row.find_first_not_of(' ');
        // A row belongs to the section only if its first non-blank character is a digit. A row
        // starting with 12 is kept, while a keyword line or a blank line ends the section.
        if (first == std::string::npos || (row[first] < '0' || row[first] > '9')) break;
        rows.push_back(std::move(row));
        at = end + 1;
    }
    return rows;
}

// Returns null when the folder or the file can't be made, and since the flag is set only after a
// successful write, the next call tries again. The object is static, so a returned pointer stays
// valid for the rest of the process.
BigFile* File() {
    static BigFile file;
    static bool written = false;
    if (!written) {
        vh::UseCNumberFormat();
        const std::string& folder = vh::bench::BenchFolder("datafile_read_bench");
        if (folder.empty()) return nullptr;
        TestProblem problem = RectangleProblem(kSide, kSide, 1000.0f, 500.0f);
        problem.conductivityFunctions = {ConstantFunction(1e-5f)};
        problem.fluxSections = {{500.0f, -1.0f, 500.0f, 501.0f}};
        file.text = problem.DataFileText();
        file.path = folder + "/square.wnd";
        if (!WriteTextFile(file.path, file.text)) return nullptr;
        written = true;
    }
    return &file;
}

// The count is widened to 64 bits before the multiplication, since a few passes over a file of
// this size go beyond 32 bits.
void SetBytes(benchmark::State& state, const BigFile& file) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(file.text.size()));
}

void BM_ContourReader(benchmark::State& state) {
    const BigFile* file = File();
    if (file == nullptr) {
        state.SkipWithError("writing the file failed");
        return;
    }
    std::size_t nodes = 0;
    for (auto _ : state) {
        // Declared inside the loop so that each pass reads into an empty problem; freeing it is
        // therefore part of the measured time.
        vh::contourcore::ResultProblem problem;
        std::vector<vh::contourcore::EdgeRecord> edges;
        std::string failed;
        if (ReadSeepageDataForDisplay(problem, edges, file->path, failed) != 1)
            state.SkipWithError("reading failed");
        nodes = problem.nodes.size();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    SetBytes(state, *file);
}
BENCHMARK(BM_ContourReader)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SolverLoader(benchmark::State& state) {
    const BigFile* file = File();
    if (file == nullptr) {
        state.SkipWithError("writing the file failed");
        return;
    }
    std::size_t nodes = 0;
    for (auto _ : state) {
        SolverProblem problem;
        SeepageRunState run;
        SeepageRunChannel channel;
        // The job refers to these three objects rather than copying them: the path is stored in
        // the problem afterwards, and the loader, which is given only the job, finds it there.
        // They must outlive the job.
        const SeepageJob job{problem, run, channel};
        InitializeModelArrays(job, 1);
        problem.dataFilePath = file->path;
        if (LoadDataFile(job) != 1) state.SkipWithError("loading failed");
        nodes = problem.nodes.size();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    SetBytes(state, *file);
}
BENCHMARK(BM_SolverLoader)->Unit(benchmark::kMillisecond)->Iterations(3);

// The node and element rows through the shared row parsers (the number scanner), then through sscanf
// with the parsers' formats.
template <bool kLibrary>
void ScanRows(benchmark::State& state) {
    BigFile* file = File();
    if (file == nullptr) {
        state.SkipWithError("writing the file failed");
        return;
    }
    // Cutting the rows happens before the timed loop and only once per process, so neither scan
    // pays for it.
    if (file->nodeRows.empty()) {
        file->nodeRows = SectionRows(file->text, "NODE");
        file->elementRows = SectionRows(file->text, "ELEMENT");
    }
    std::size_t bytes = 0;
    // The 2 restores the CR LF that SectionRows removed, which makes the rate comparable with file
    // bytes.
    for (const std::string& row : file->nodeRows) bytes += row.size() + 2;
    for (const std::string& row : file->elementRows) bytes += row.size() + 2;
    // Needs more than 32 bits: the numbers 1 to 1,002,001 alone add up to about 5e11. Adding up
    // the row numbers and handing the sum to DoNotOptimize gives the parsing a result the compiler
    // must keep.
    long long sum = 0;
    for (auto _ : state) {
        for (const std::string& row : file->nodeRows) {
            vh::framework::SeepageNodeRow n;
            // Chosen at compile time, so no branch between the two parsers is timed inside the row
            // loop.
            if constexpr (kLibrary) {
                // The widths split codes printed without blanks between them: 102304 reads as type
                // 1, function 02, review 3 and modifier function 04.
                std::sscanf(row.c_str(), "%d %f %f %f %f %1d%2d%1d%2d %f", &n.number, &n.x, &n.y, &n.z,
                            &n.boundaryValue, &n.boundaryType, &n.boundaryFunction, &n.review,
                            &n.modifierFunction, &n.concentration);
            } else {
                vh::framework::ParseSeepageNodeRow(row.c_str(), 4.23f, n);
            }
            sum += n.number;
        }
        for (const std::string& row : file->elementRows) {
            vh::framework::MeshElementRow e;
            std::int32_t* k = e.nodes;
            if constexpr (kLibrary) {
                // The format needs no blanks between the fields because %d and %f skip leading
                // white space themselves.
                std::sscanf(row.c_str(), "%d%d%d%d%d%d%d%d%d%d%d%f%d%d%d", &e.number, &k[0], &k[1], &k[2],
                            &k[3], &k[4], &k[5], &k[6], &k[7], &e.material, &e.integrationOrder, &e.thickness,
                            &e.xInfinity, &e.yInfinity, &e.fillStep);
            } else {
                vh::framework::ParseMeshElementRow(row.c_str(), e);
            }
            sum += e.number;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = static_cast<double>(file->nodeRows.size() + file->elementRows.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void BM_ScanRowsSharedParsers(benchmark::State& state) {
    ScanRows<false>(state);
}
BENCHMARK(BM_ScanRowsSharedParsers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScanRowsSscanf(benchmark::State& state) {
    ScanRows<true>(state);
}
BENCHMARK(BM_ScanRowsSscanf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
