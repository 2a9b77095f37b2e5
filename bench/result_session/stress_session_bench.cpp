// Strova CONTOUR's path beside Wendal CONTOUR's, each on a solved problem of about 10^5 nodes, each run as
// the user runs it without a display, in its own process: open and quit; open, Draw Contours and quit; the
// same with fifty repaints, so that one repaint stands out of the spread of the open; the same with a print
// to a PDF file. The stress problem is a confined column of
// four-node elements 10 wide and 9089 high (99 990 nodes) solved by Strova SOLVE under its weight in one load
// step, its contours those of the Y-Total Stress; the seepage one result_session_bench's square of side 316.
// The counters are those of result_session_bench. Beside them, the Mohr circle window's paint as the desktop
// paints it, into a Qt image of its first size (400 x 300) and of a screen of 1024 x 768.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/bench_folder.h"
#include "bench/support/headless_program.h"
#include "bench/support/solved_square_files.h"
#include "bench/support/stress_column_file.h"
#include "framework/page/engineering_units.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "stress/contour/mohr_circle.h"
#include "stress/contour/mohr_circle_tool.h"

#ifdef VH_WITH_QT
#include "platform/qt/painter/offscreen_image.h"
#endif

extern const vh::StringTable g_strova3StringTable;

namespace {

const std::string& Folder() {
    return vh::bench::BenchFolder("stress_session_bench");
}

// The column written and solved once per process; empty when that failed.
const std::string& Column() {
    static const std::string path = [] {
        vh::UseCNumberFormat();
        if (Folder().empty()) return std::string();
        const std::string column = Folder() + "/column.stv";
        if (!vh::bench::WriteStressColumn(column, 10, 9089)) return std::string();
        // Solved by Strova SOLVE in its own process, so that this one stays small: a program started from it
        // counts its starter's pages in its peak until it runs its own image.
        const vh::bench::ProgramRun solved =
            vh::bench::RunHeadless(VH_STROVA2, column, "click Start\nwait run-end\nquit\n", Folder());
        return solved.ok ? column : std::string();
    }();
    return path;
}

const std::string& Square() {
    static const std::string path = [] {
        vh::UseCNumberFormat();
        vh::bench::SolvedSquareFiles files;
        if (Folder().empty() || !vh::bench::WriteSolvedSquare(316, Folder() + "/square316", files))
            return std::string();
        return files.dataPath;
    }();
    return path;
}

// Draw > Contours with the dialog's levels: Strova CONTOUR's of Y-Total Stress (quantity 3).
const std::string kSeepageContours = "command 151\nclick OK\n";
const std::string kStressContours = "command 151\nselect 2021 3\nclick OK\n";
std::string Repaints() {
    std::string commands;
    for (int i = 0; i < 50; ++i) commands += "command 134\n";
    return commands;
}
// File / Print on the printer "PDF File", to the file named in place of %PDF%.
const std::string kPrint = "command 200\nselect 1139 1\nclick OK\nfile %PDF%\n";

std::string PdfPath() {
    return Folder() + "/drawing.pdf";
}

void RunSession(benchmark::State& state, bool stress, std::string work) {
    const std::string& data = stress ? Column() : Square();
    if (data.empty()) {
        state.SkipWithError("writing or solving the problem failed");
        return;
    }
    if (const std::size_t at = work.find("%PDF%"); at != std::string::npos) work.replace(at, 5, PdfPath());
    std::filesystem::remove(PdfPath());
    // The drawing is not saved on quitting, so that every run opens the same files.
    vh::bench::TimeHeadlessRuns(state, stress ? VH_STROVA3 : VH_WENDAL3, data, work + "quit\nanswer no\n",
                                Folder());
    std::error_code error;
    const auto pdfSize = std::filesystem::file_size(PdfPath(), error);
    if (!error) state.counters["pdf_MB"] = static_cast<double>(pdfSize) / (1024.0 * 1024.0);
}

void BM_Wendal3OpenAndQuit(benchmark::State& state) {
    RunSession(state, false, "");
}
void BM_Strova3OpenAndQuit(benchmark::State& state) {
    RunSession(state, true, "");
}
void BM_Wendal3DrawContours(benchmark::State& state) {
    RunSession(state, false, kSeepageContours);
}
void BM_Strova3DrawContours(benchmark::State& state) {
    RunSession(state, true, kStressContours);
}
void BM_Wendal3DrawContoursAndRepaintFiftyTimes(benchmark::State& state) {
    RunSession(state, false, kSeepageContours + Repaints());
}
void BM_Strova3DrawContoursAndRepaintFiftyTimes(benchmark::State& state) {
    RunSession(state, true, kStressContours + Repaints());
}
void BM_Wendal3DrawContoursAndPrintToPdf(benchmark::State& state) {
    RunSession(state, false, kSeepageContours + kPrint);
}
void BM_Strova3DrawContoursAndPrintToPdf(benchmark::State& state) {
    RunSession(state, true, kStressContours + kPrint);
}

void Runs(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

#ifdef VH_WITH_QT
// The state of the stress fixtures' integration point (sx 100, sy 200, txy -60), as Total Stress at an
// element's point in metres.
void BM_Strova3MohrWindowPaint(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    vh::OffscreenImage image(width, height);
    vh::stress::MohrState mohr;
    vh::stress::ComputeMohrState(100, 200, -60, mohr);
    vh::SetActiveStringTable(&g_strova3StringTable);
    const std::string title = vh::stress::MohrTitle(vh::stress::kMohrTotalStress, -1, 0, 0);
    const std::string note =
        vh::stress::MohrUnitsNote(vh::stress::kMohrTotalStress, vh::framework::kUnitsMetres);
    vh::SetActiveStringTable(nullptr);
    for (auto _ : state) vh::stress::PaintMohrClient(image.Dc(), width, height, mohr, title, note);
}
BENCHMARK(BM_Strova3MohrWindowPaint)->Args({400, 300})->Args({1024, 768})->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_Wendal3OpenAndQuit)->Apply(Runs);
BENCHMARK(BM_Strova3OpenAndQuit)->Apply(Runs);
BENCHMARK(BM_Wendal3DrawContours)->Apply(Runs);
BENCHMARK(BM_Strova3DrawContours)->Apply(Runs);
BENCHMARK(BM_Wendal3DrawContoursAndRepaintFiftyTimes)->Apply(Runs);
BENCHMARK(BM_Strova3DrawContoursAndRepaintFiftyTimes)->Apply(Runs);
BENCHMARK(BM_Wendal3DrawContoursAndPrintToPdf)->Apply(Runs);
BENCHMARK(BM_Strova3DrawContoursAndPrintToPdf)->Apply(Runs);

}  // namespace
