// Wendal CONTOUR's whole path on a solved square of side x side 4-node elements (10^5 and 10^6 nodes), run
// as the user runs it without a display: the program's own process plays a script of the headless
// backend. Open and quit; open, Draw Contours at the levels offered and quit; the same with five repaints
// of the whole view (View / Redraw); the same with a print to a PDF file; the same with a copy of the
// whole drawing to the clipboard. The time is the process's wall
// time; the counters give its processor time (user and system, which a machine shared with other work
// moves less than the wall time), its peak resident memory and the PDF file's size. A repaint's time is
// the difference of the repaint run and the contour run, divided by five.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "bench/support/bench_folder.h"
#include "bench/support/headless_program.h"
#include "bench/support/solved_square_files.h"
#include "platform/base/number_parse.h"

namespace {

const std::string& Folder() {
    return vh::bench::BenchFolder("result_session_bench");
}

// Written once per side and process.
const vh::bench::SolvedSquareFiles* Square(int side) {
    static std::map<int, vh::bench::SolvedSquareFiles> squares;
    if (const auto found = squares.find(side); found != squares.end()) return &found->second;
    vh::UseCNumberFormat();
    vh::bench::SolvedSquareFiles files;
    if (Folder().empty() ||
        !vh::bench::WriteSolvedSquare(side, Folder() + "/square" + std::to_string(side), files))
        return nullptr;
    return &squares.emplace(side, files).first->second;
}

std::string PdfPath() {
    return Folder() + "/drawing.pdf";
}

// The steps after the open. The contour dialog's OK may ask whether that many shades are wanted (yes);
// the drawing is not saved on quitting, so that every run opens the same files.
std::string Script(const std::string& work) {
    return work + "quit\nanswer no\n";
}

const std::string kContours = "command 151\nclick OK\n";

void RunSession(benchmark::State& state, const std::string& work) {
    const vh::bench::SolvedSquareFiles* square = Square(static_cast<int>(state.range(0)));
    if (square == nullptr) {
        state.SkipWithError("writing the files failed");
        return;
    }
    long peak = 0;
    double cpu = 0;
    for (auto _ : state) {
        std::filesystem::remove(PdfPath());
        const vh::bench::ProgramRun outcome =
            vh::bench::RunHeadless(VH_WENDAL3, square->dataPath, Script(work), Folder());
        if (!outcome.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(outcome.seconds);
        peak = std::max(peak, outcome.peakKilobytes);
        cpu += outcome.cpuSeconds;
    }
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    std::error_code error;
    const auto pdfSize = std::filesystem::file_size(PdfPath(), error);
    if (!error) state.counters["pdf_MB"] = static_cast<double>(pdfSize) / (1024.0 * 1024.0);
}

void BM_OpenAndQuit(benchmark::State& state) {
    RunSession(state, "");
}

void BM_DrawContours(benchmark::State& state) {
    RunSession(state, kContours);
}

void BM_DrawContoursAndRepaintFiveTimes(benchmark::State& state) {
    RunSession(state, kContours + "command 134\ncommand 134\ncommand 134\ncommand 134\ncommand 134\n");
}

// File / Print on the printer "PDF File", to the file named.
void BM_DrawContoursAndPrintToPdf(benchmark::State& state) {
    RunSession(state, kContours + "command 200\nselect 1139 1\nclick OK\nfile " + PdfPath() + "\n");
}

// Edit / Copy All: the drawing as an enhanced and a placeable Windows metafile on the clipboard.
void BM_DrawContoursAndCopyAll(benchmark::State& state) {
    RunSession(state, kContours + "command 210\n");
}

void Sides(benchmark::internal::Benchmark* b) {
    b->Arg(316)->Arg(999)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
}

}  // namespace

BENCHMARK(BM_OpenAndQuit)->Apply(Sides);
BENCHMARK(BM_DrawContours)->Apply(Sides);
BENCHMARK(BM_DrawContoursAndRepaintFiveTimes)->Apply(Sides);
BENCHMARK(BM_DrawContoursAndPrintToPdf)->Apply(Sides);
BENCHMARK(BM_DrawContoursAndCopyAll)->Apply(Sides);
