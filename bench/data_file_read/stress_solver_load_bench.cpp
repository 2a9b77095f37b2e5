// The stress solver's strict reader on a .stv of 10^6 nodes (a square of 4-node quadrilaterals, every
// node with a condition code), and the numbering and sparse layout of the mesh it reads. The file is
// written once per process through the file's own row writers. The rows of the format hold 99 characters:
// an 8-node element whose node numbers run to six digits does not fit (Strova DEFINE refuses to write
// one), a 4-node element numbered up to a million does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/bench_folder.h"
#include "platform/base/number_parse.h"
#include "stress/files/stress_data_layout.h"
#include "stress/solve/stress_data_reader.h"
#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_equations.h"

using namespace vh::stress;

namespace {

// File() writes the data file section by section on first use, and both benchmarks read it by the
// path it returns. The load benchmark reads into a new problem on every pass. The layout benchmark
// reads once before timing, then repeats the numbering and the layout on that one job. Quiet
// stands in for the run's message channel, and the load benchmark reports the message it kept as
// the reason for a failure.
constexpr int kSide = 999;  // elements along a side: (999 + 1)^2 = 1,000,000 nodes

// Node numbers of the square, row by row.
int NodeAt(int row, int column) {
    // Rows and columns count from 0 and numbers from 1: the first row holds 1 to 1000, row 1
    // starts at 1001, and the far corner (999, 999) is 1,000,000.
    return row * (kSide + 1) + column + 1;
}

std::string* File() {
    static std::string path;
    static bool written = false;
    if (written) return path.empty() ? nullptr : &path;
    // Set before the work starts, so the file is written at most once even if an attempt fails.
    written = true;
    vh::UseCNumberFormat();
    const std::string& folder = vh::bench::BenchFolder("stress_solver_load_bench");
    if (folder.empty()) return nullptr;
    path = folder + "/square.stv";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return nullptr;
    // Adds the CR LF to every line. The line goes through %s, so a percent sign in it would not be
    // taken as a format.
    const auto put = [&](const std::string& line) { std::fprintf(f, "%s\r\n", line.c_str()); };
    put(StressKeywordOnlyLine(StressSection::FileInfo));
    put(FormatStressFileInfo(kStressDataFileVersion));
    put(StressKeywordOnlyLine(StressSection::Title));
    for (const char* line : {" Square", " ", " 16/12/26", " 11:00:00"}) put(line);
    put(StressKeywordOnlyLine(StressSection::Analysis));
    put(FormatStressAnalysis({1, 1, 9.807f, 1, 0, 0}));
    put(StressKeywordLine(StressSection::Converge, 0));
    put(FormatStressConverge({1, 1.0f, 1.0f}));
    put(FormatStressTimeLine({1, 0.0f, 1.0f, 0.0f, 1.0f, 1, 1, 1}));
    put(FormatStressTimeRow({1, 1.0f, 1.0f, 1}));
    // The count is in materials, not lines: one material takes three lines, its head, its odd
    // parameters and its even parameters. Its number 1 is the one every element below refers to.
    put(StressKeywordLine(StressSection::Material, 1));
    StressMaterialRow material;
    material.number = 1;
    material.model = 1;
    material.parameterType = 1;
    material.verticalUnitLoad = -20.0f;
    material.parameters[0] = 1e4f;
    material.parameters[1] = 0.3f;
    put(FormatStressMaterialHead(material));
    put(FormatStressMaterialOddParameters(material));
    put(FormatStressMaterialEvenParameters(material));
    // Function sections without content still get their keyword line, with a count of 0.
    for (StressSection s : kStressFunctionSections) put(StressKeywordLine(s, 0));
    // The number of the last node is also the node count, because the numbering starts at 1 and
    // has no gaps.
    const int nodes = NodeAt(kSide, kSide);
    put(StressKeywordLine(StressSection::Node, nodes));
    for (int row = 0; row <= kSide; ++row) {
        for (int column = 0; column <= kSide; ++column) {
            StressNodeRow n;
            n.number = NodeAt(row, column);
            n.x = static_cast<float>(column * 0.5);
            n.y = static_cast<float>(row * 0.5);
            // Code 1 goes to the bottom row and the left column in x, 1999 nodes, but only to the
            // 1000 nodes of the bottom row in y; the others get code 2, so no node is left without
            // a condition.
            n.xType = row == 0 || column == 0 ? 1 : 2;
            n.yType = row == 0 ? 1 : 2;
            put(FormatStressNode(n));
        }
    }
    put(StressKeywordLine(StressSection::Element, static_cast<long long>(kSide) * kSide));
    int number = 0;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            StressElementRow e;
            e.number = ++number;
            // Counter-clockwise from the lower left corner: the first element has nodes 1, 2, 1002
            // and 1001. Only the first four node entries of the row are set; the rest keep their
            // defaults.
            const int corners[4] = {NodeAt(r, c), NodeAt(r, c + 1), NodeAt(r + 1, c + 1), NodeAt(r + 1, c)};
            for (int k = 0; k < 4; ++k) e.nodes[k] = corners[k];
            e.material = 1;
            e.integrationOrder = 4;
            e.thickness = 1.0f;
            put(FormatStressElement(e));
        }
    }
    put(StressKeywordLine(StressSection::Pole, 0));
    put(StressKeywordLine(StressSection::WaterTable, 0));
    put(StressKeywordLine(StressSection::PressureBoundary, 0));
    put(StressKeywordLine(StressSection::Structural, 0));
    put(StressKeywordLine(StressSection::MaterialColour, 0));
    // Buffered text may reach the disk only at the close, so a failure can first show here.
    // Emptying the path makes this call and later ones return null.
    if (std::fclose(f) != 0) path.clear();
    return path.empty() ? nullptr : &path;
}

// Keeps the first message only, as its id followed by the extra text, because later messages may
// just be consequences of the first.
class Quiet : public StressRunChannel {
  public:
    std::string first;
    void ShowMessage(int id, std::string_view extra) override {
        if (first.empty()) first = std::to_string(id) + " " + std::string(extra);
    }
};

void BM_StressSolverLoad(benchmark::State& state) {
    const std::string* path = File();
    if (path == nullptr) {
        state.SkipWithError("writing the file failed");
        return;
    }
    std::size_t nodes = 0;
    for (auto _ : state) {
        // New objects for every pass, so each load starts from an empty problem and a channel with
        // no message.
        StressProblem problem;
        StressRunState run;
        Quiet channel;
        problem.dataFilePath = *path;
        if (ReadStressSolverDataFile({problem, run, channel}) != 1)
            state.SkipWithError(channel.first.c_str());
        nodes = problem.nodes.size();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_StressSolverLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StressNumberingAndLayout(benchmark::State& state) {
    const std::string* path = File();
    StressProblem problem;
    StressRunState run;
    Quiet channel;
    const StressJob job{problem, run, channel};
    problem.dataFilePath = path ? *path : std::string();
    // With no path the test stops at its first half, so the reader is never called with the empty
    // path stored above.
    if (path == nullptr || ReadStressSolverDataFile(job) != 1) {
        state.SkipWithError("loading failed");
        return;
    }
    std::size_t entries = 0;
    for (auto _ : state) {
        StressEquationLayout layout;
        // Numbering has to come first, and a result of 0 from it skips the layout. The two report
        // differently: numbering fails with 0, while the layout succeeds only with 1.
        if (NumberStressEquations(job) == 0 || BuildStressEquationLayout(job, layout) != 1)
            state.SkipWithError("layout failed");
        entries = layout.rows.size();
    }
    // Read after the loop, since the equation count is held in the run state that the job refers
    // to.
    state.counters["equations"] = static_cast<double>(run.equationCount);
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_StressNumberingAndLayout)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
