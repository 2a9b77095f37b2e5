// Mirren CONTOUR's path beside Wendal CONTOUR's on the same solved square (side x side 4-node elements,
// 10^5 and 10^6 nodes), each run as the user runs it without a display, in its own process: open and quit;
// open, Draw Contours and quit; the same with five repaints; the same with a print to a PDF file. The
// transport problem is the square made into a transport problem as Mirren DEFINE makes one from the
// seepage file, with one saved step of a plume moving across it: its concentration, Peclet and Courant,
// dispersion, mass and mass-flux files. The counters are those of result_session_bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/headless_program.h"
#include "bench/support/result_file_sink.h"
#include "bench/support/solved_square_files.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/text_file.h"
#include "framework/page/engineering_units.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "transport/define/datafile/transport_data_file.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/files/transport_result_writers.h"

extern const vh::StringTable g_mirren1StringTable;

namespace {

using namespace vh::transport;

constexpr double kStepTime = 10.0;

const std::string& Folder() {
    return vh::bench::BenchFolder("transport_session_bench");
}

struct Square {
    std::string seepage;    // stem.wnd, with its head files for Wendal CONTOUR
    std::string transport;  // stem.mrn, with its step 1
};

// The transport problem made from the seepage file, with one saved step, and that step's files.
bool WriteTransportSquare(const std::string& seepage, const std::string& transport) {
    vh::SetActiveStringTable(&g_mirren1StringTable);
    vh::definecore::ProblemState problem;
    problem.tables.product.reset(NewTransportTables(vh::framework::kUnitsMetres));
    if (LoadTransportDataFile(seepage, problem, TransportOpenType::NewFromSeepage) != 1) return false;
    vh::definecore::MeshOf(problem.tables).timeSteps = {
        vh::definecore::TimeStepRecord{static_cast<float>(kStepTime), static_cast<float>(kStepTime), 1}};
    if (SaveTransportDataFile(transport, problem) != 1) return false;

    const auto& nodes = vh::definecore::MeshOf(problem.tables).nodes.Slots();
    const auto& elements = vh::definecore::MeshOf(problem.tables).elements.Slots();
    float right = 1;
    for (const auto& n : nodes) right = std::max(right, n.x);
    std::vector<float> concentration(nodes.size()), head(nodes.size()), zero(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        concentration[i] = std::max(0.0f, 1.0f - nodes[i].x / (0.5f * right));  // a front half-way across
        head[i] = 110.0f - 10.0f * nodes[i].x / right;
    }
    TransportResultHeader header;
    header.title = "Test problem";
    header.savedDate = "01/02/26";
    header.savedTime = "12:00:00";
    header.step = 1;
    header.elapsedTime = kStepTime;
    header.fluidMass = 1.0;
    header.solidMass = 0.5;
    vh::bench::ResultFileSink c(TransportStepFileName(transport, 'c', 1));
    bool ok =
        WriteTransportConcentrationFile(c, header, {concentration, zero, zero, head, zero}) && c.Finish();
    const int count = static_cast<int>(elements.size());
    const auto points = [&](int reals, double value) {
        return [reals, value](int e, TransportPointRow* rows) {
            for (int g = 0; g < 4; ++g) {
                rows[g].element = e + 1;
                rows[g].point = g + 1;
                rows[g].realCount = reals;
                for (int r = 0; r < reals; ++r) rows[g].reals[r] = value * (r + 1);
            }
            return 4;
        };
    };
    const std::pair<TransportResultKind, int> files[] = {{TransportResultKind::PecletCourant, 4},
                                                         {TransportResultKind::Dispersion, 6},
                                                         {TransportResultKind::Mass, 6}};
    for (const auto& [kind, reals] : files) {
        vh::bench::ResultFileSink sink(TransportStepFileName(transport, TransportResultLetter(kind), 1));
        ok = ok && WriteTransportPointFile(sink, header, kind, count, points(reals, 1e-3)) && sink.Finish();
    }
    std::vector<TransportSectionSums> sections(MeshOf(problem.tables).fluxSections.Count());
    vh::bench::ResultFileSink q(TransportStepFileName(transport, 'q', 1));
    ok = ok && WriteTransportFluxFile(q, header, sections) && q.Finish();
    vh::SetActiveStringTable(nullptr);
    return ok;
}

// Written once per side and process.
const Square* SquareOf(int side) {
    static std::map<int, Square> squares;
    if (const auto found = squares.find(side); found != squares.end()) return &found->second;
    vh::UseCNumberFormat();
    if (Folder().empty()) return nullptr;
    const std::string stem = Folder() + "/square" + std::to_string(side);
    vh::bench::SolvedSquareFiles files;
    if (!vh::bench::WriteSolvedSquare(side, stem, files)) return nullptr;
    Square square{files.dataPath, stem + ".mrn"};
    if (!WriteTransportSquare(square.seepage, square.transport)) return nullptr;
    return &squares.emplace(side, square).first->second;
}

std::string PdfPath() {
    return Folder() + "/drawing.pdf";
}

const std::string kContours = "command 151\nclick OK\n";
const std::string kRepaints = "command 134\ncommand 134\ncommand 134\ncommand 134\ncommand 134\n";
// File / Print on the printer "PDF File", to the file named in place of %PDF%.
const std::string kPrint = "command 200\nselect 1139 1\nclick OK\nfile %PDF%\n";

void RunSession(benchmark::State& state, bool transport, std::string work) {
    const Square* square = SquareOf(static_cast<int>(state.range(0)));
    if (square == nullptr) {
        state.SkipWithError("writing the files failed");
        return;
    }
    if (const std::size_t at = work.find("%PDF%"); at != std::string::npos) work.replace(at, 5, PdfPath());
    std::filesystem::remove(PdfPath());
    // The drawing is not saved on quitting, so that every run opens the same files.
    vh::bench::TimeHeadlessRuns(state, transport ? VH_MIRREN3 : VH_WENDAL3,
                                transport ? square->transport : square->seepage, work + "quit\nanswer no\n",
                                Folder());
    std::error_code error;
    const auto pdfSize = std::filesystem::file_size(PdfPath(), error);
    if (!error) state.counters["pdf_MB"] = static_cast<double>(pdfSize) / (1024.0 * 1024.0);
}

void BM_Wendal3OpenAndQuit(benchmark::State& state) {
    RunSession(state, false, "");
}
void BM_Mirren3OpenAndQuit(benchmark::State& state) {
    RunSession(state, true, "");
}
void BM_Wendal3DrawContours(benchmark::State& state) {
    RunSession(state, false, kContours);
}
void BM_Mirren3DrawContours(benchmark::State& state) {
    RunSession(state, true, kContours);
}
void BM_Wendal3DrawContoursAndRepaintFiveTimes(benchmark::State& state) {
    RunSession(state, false, kContours + kRepaints);
}
void BM_Mirren3DrawContoursAndRepaintFiveTimes(benchmark::State& state) {
    RunSession(state, true, kContours + kRepaints);
}
void BM_Wendal3DrawContoursAndPrintToPdf(benchmark::State& state) {
    RunSession(state, false, kContours + kPrint);
}
void BM_Mirren3DrawContoursAndPrintToPdf(benchmark::State& state) {
    RunSession(state, true, kContours + kPrint);
}

void Sides(benchmark::internal::Benchmark* b) {
    b->Arg(316)->Arg(999)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_Wendal3OpenAndQuit)->Apply(Sides);
BENCHMARK(BM_Mirren3OpenAndQuit)->Apply(Sides);
BENCHMARK(BM_Wendal3DrawContours)->Apply(Sides);
BENCHMARK(BM_Mirren3DrawContours)->Apply(Sides);
BENCHMARK(BM_Wendal3DrawContoursAndRepaintFiveTimes)->Apply(Sides);
BENCHMARK(BM_Mirren3DrawContoursAndRepaintFiveTimes)->Apply(Sides);
BENCHMARK(BM_Wendal3DrawContoursAndPrintToPdf)->Apply(Sides);
BENCHMARK(BM_Mirren3DrawContoursAndPrintToPdf)->Apply(Sides);

}  // namespace
