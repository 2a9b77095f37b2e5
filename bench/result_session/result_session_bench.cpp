// Wendal CONTOUR's whole path on a solved square of side x side 4-node elements (10^5 and 10^6 nodes), run
// as the user runs it without a display: the program's own process plays a script of the headless
// backend. Open and quit; open, Draw Contours at the levels offered and quit; the same with five repaints
// of the whole view (View / Redraw); the same with a print to a PDF file; the same with a copy of the
// whole drawing to the clipboard. The time is the process's wall
// time; the counters give its processor time (user and system, which a machine shared with other work
// moves less than the wall time), its peak resident memory and the PDF file's size. A repaint's time is
// the difference of the repaint run and the contour run, divided by five.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/solved_square_files.h"
#include "platform/base/number_parse.h"

extern char** environ;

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

struct Outcome {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system
    long peakKilobytes = 0;
    bool ok = false;
};

// Runs the program on the data file with the script; its exit code must be 0.
Outcome RunProgram(const std::string& dataFile, const std::string& script) {
    Outcome outcome;
    const std::string scriptPath = Folder() + "/steps.script";
    std::ofstream(scriptPath) << script;
    std::vector<std::string> variables = {"VARNHOLT_UI=headless", "VARNHOLT_SCRIPT=" + scriptPath,
                                          "XDG_CONFIG_HOME=" + Folder() + "/config"};
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view name(*e);
        if (!name.starts_with("VARNHOLT_") && !name.starts_with("XDG_CONFIG_HOME=") &&
            !name.starts_with("DISPLAY=") && !name.starts_with("WAYLAND_DISPLAY="))
            envp.push_back(*e);
    }
    envp.push_back(nullptr);
    std::string program = VH_WENDAL3, data = dataFile;
    char* argv[] = {program.data(), data.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return outcome;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return outcome;
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    outcome.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    outcome.peakKilobytes = usage.ru_maxrss;
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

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
        const Outcome outcome = RunProgram(square->dataPath, Script(work));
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
