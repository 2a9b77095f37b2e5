// Wendal CONTOUR loading a solved square of side x side 4-node elements (10^5 and 10^6 nodes): the data
// file for display, a step's head file alone, all four files of the step, and the loaded step asked for
// again after the shell forgot it (the files unchanged). The files are written once per process by the
// solver's own row writers, with the heads, velocities and conductivities of a uniform flow across the
// square and one flux section down its middle.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <string>

#include "bench/support/bench_folder.h"
#include "contourcore/results/loaded_step_reuse.h"
#include "framework/core/text_file.h"
#include "platform/base/fixed_row.h"
#include "platform/base/number_parse.h"
#include "seepage/contour/seepage_problem_loading.h"
#include "seepage/contour/seepage_step_results.h"
#include "seepage/contour/seepage_time_steps.h"
#include "seepage/files/result_file_layouts.h"
#include "testsupport/seepage_test_problem.h"

using namespace vh::seepage;
using vh::contourcore::EdgeRecord;
using vh::contourcore::ResultProblem;

namespace {

constexpr float kLength = 100.0f;
constexpr float kHeight = 50.0f;
constexpr double kConductivity = 1e-5;

const std::string& BenchFolder() {
    return vh::bench::BenchFolder("seepload_bench");
}

// The layouts' lines through the suite's line writer.
class FileSink : public ResultLineSink {
  public:
    explicit FileSink(const std::string& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)),
          writer_(fd_, vh::framework::kSolveTextFiles) {}
    ~FileSink() {
        vh::framework::ReleaseFileWriter(writer_);
        if (fd_ >= 0) ::close(fd_);
    }
    bool Line(std::string_view text) override {
        ok_ = ok_ && fd_ >= 0 && vh::framework::WriteFileLine(writer_, text) == 1;
        return ok_;
    }
    bool Finish() { return vh::framework::ReleaseFileWriter(writer_) == 1 && ok_; }

  private:
    int fd_;
    vh::framework::FileWriter writer_;
    bool ok_ = true;
};

// Total head falls 10 across the square and 2 up it: the same velocity and gradient at every point.
double HeadAt(double x, double y) {
    return 110.0 - 10.0 * x / kLength - 2.0 * y / kHeight;
}

struct Square {
    std::string dataPath;
    std::string headPath;
    bool written = false;
};

bool WriteSquare(int side, Square& square) {
    if (BenchFolder().empty()) return false;
    const std::string stem = BenchFolder() + "/square" + std::to_string(side);
    square.dataPath = stem + ".wnd";
    square.headPath = stem + ".h00";
    TestProblem problem = RectangleProblem(side, side, kLength, kHeight);
    problem.conductivityFunctions = {ConstantFunction(static_cast<float>(kConductivity))};
    problem.fluxSections = {{kLength / 2, -1.0f, kLength / 2, kHeight + 1.0f}};
    if (!WriteTextFile(square.dataPath, problem.DataFileText())) return false;

    SeepageResultHeader header;
    header.title = "Test problem";
    header.savedDate = "01/02/26";
    header.savedTime = "12:00:00";
    vh::FixedRow row;
    FileSink head(square.headPath);
    WriteSeepageResultHead(head, header, SeepageResultKind::Head);
    for (std::size_t n = 0; n < problem.nodes.size(); ++n) {
        const TestNode& node = problem.nodes[n];
        head.Line(SeepageHeadRow(row, static_cast<int>(n + 1), HeadAt(node.x, node.y), 0.0, 0.0));
    }
    const double gx = 10.0 / kLength, gy = 2.0 / kHeight;
    FileSink velocity(stem + ".v00"), material(stem + ".m00");
    WriteSeepageResultHead(velocity, header, SeepageResultKind::Velocity);
    WriteSeepageResultHead(material, header, SeepageResultKind::Material);
    const double h = kLength / side, v = kHeight / side;
    for (int e = 0; e < static_cast<int>(problem.elements.size()); ++e) {
        const double x = (e / side + 0.5) * h, y = (e % side + 0.5) * v;
        const double pressure = (HeadAt(x, y) - y) * 9.807;
        for (int g = 1; g <= 4; ++g) {
            velocity.Line(
                SeepageGaussPointRow(row, e + 1, g, kConductivity * gx, kConductivity * gy, gx, gy));
            material.Line(SeepageGaussPointRow(row, e + 1, g, pressure, kConductivity, 0.0, 0.3));
        }
    }
    FileSink flux(stem + ".f00");
    WriteSeepageResultHead(flux, header, SeepageResultKind::Flux);
    const float q = static_cast<float>(kConductivity * gx * kHeight);
    WriteSeepageFluxSummary(flux, 1, q, 0.0f, 0.0f);
    WriteSeepageFluxElementTitles(flux);
    for (int j = 0; j < side; ++j) {
        flux.Line(SeepageFluxElementRow(row, 1, (side / 2) * side + j + 1, q / side, 0.0f, 0.0f));
    }
    return head.Finish() && velocity.Finish() && material.Finish() && flux.Finish();
}

// Written once per side and process.
const Square* SquareFiles(int side) {
    static std::map<int, Square> squares;
    Square& square = squares[side];
    if (!square.written) {
        vh::UseCNumberFormat();
        square.written = WriteSquare(side, square);
    }
    return square.written ? &square : nullptr;
}

bool LoadProblem(const Square& square, ResultProblem& problem) {
    std::vector<EdgeRecord> edges;
    std::string failed;
    TimeStepsOutcome steps;
    if (ReadSeepageDataForDisplay(problem, edges, square.dataPath, failed) != 1 ||
        ReadSeepageTimeSteps(problem, square.dataPath, steps) != 1) {
        return false;
    }
    problem.steps = {{square.headPath, 0.0f, vh::contourcore::kStepSteadyState}};
    problem.loadedStep = -1;
    return true;
}

void SetCounters(benchmark::State& state, const ResultProblem& problem) {
    state.counters["nodes"] = static_cast<double>(problem.nodes.size());
    state.counters["elements"] = static_cast<double>(problem.elements.size());
}

void BM_ProblemForDisplay(benchmark::State& state) {
    const Square* square = SquareFiles(static_cast<int>(state.range(0)));
    if (square == nullptr) {
        state.SkipWithError("writing the files failed");
        return;
    }
    ResultProblem problem;
    for (auto _ : state) {
        std::vector<EdgeRecord> edges;
        std::string failed;
        if (ReadSeepageDataForDisplay(problem, edges, square->dataPath, failed) != 1)
            state.SkipWithError("loading failed");
    }
    SetCounters(state, problem);
}

// A step read from its files each time: the problem forgets what it loaded before every load.
void LoadStepEachTime(benchmark::State& state, int flags) {
    const Square* square = SquareFiles(static_cast<int>(state.range(0)));
    ResultProblem problem;
    if (square == nullptr || !LoadProblem(*square, problem)) {
        state.SkipWithError("set-up failed");
        return;
    }
    for (auto _ : state) {
        problem.loadedStep = -1;
        vh::contourcore::ForgetLoadedStep(problem);
        StepLoadOutcome outcome;
        if (LoadSeepageStep(problem, 0, flags, outcome) != 1 || !outcome.missingFiles.empty())
            state.SkipWithError("loading the step failed");
    }
    SetCounters(state, problem);
    state.counters["head"] = problem.nodes[problem.nodes.size() / 2].primaryValue;
}

void BM_StepHeads(benchmark::State& state) {
    LoadStepEachTime(state, kStepHeadFile);
}

void BM_StepEveryQuantity(benchmark::State& state) {
    LoadStepEachTime(state, 0xFFFF);
}

// The shell asks for the step it had loaded (after a new-results check that found nothing new, or a new
// choice of the same step): the files are unchanged, so nothing is read.
void BM_StepReload(benchmark::State& state) {
    const Square* square = SquareFiles(static_cast<int>(state.range(0)));
    ResultProblem problem;
    StepLoadOutcome first;
    if (square == nullptr || !LoadProblem(*square, problem) ||
        LoadSeepageStep(problem, 0, 0xFFFF, first) != 1) {
        state.SkipWithError("set-up failed");
        return;
    }
    for (auto _ : state) {
        problem.loadedStep = -1;
        StepLoadOutcome outcome;
        if (LoadSeepageStep(problem, 0, 0xFFFF, outcome) != 1) state.SkipWithError("reloading failed");
    }
    SetCounters(state, problem);
}

void Sides(benchmark::internal::Benchmark* b) {
    b->Arg(316)->Arg(999)->Unit(benchmark::kMillisecond)->Iterations(3);
}

}  // namespace

BENCHMARK(BM_ProblemForDisplay)->Apply(Sides);
BENCHMARK(BM_StepHeads)->Apply(Sides);
BENCHMARK(BM_StepEveryQuantity)->Apply(Sides);
BENCHMARK(BM_StepReload)->Apply(Sides);
