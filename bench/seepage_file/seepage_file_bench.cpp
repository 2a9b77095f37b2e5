// Writing and reading a seepage data file of a hundred thousand nodes and elements, and, as the yardstick
// for the reader, the same bytes read with fgets and scanned with sscanf alone. Beside them, the transport
// DEFINE program on the same mesh: a new transport problem made from that seepage file, and the transport
// data file of that problem read back.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/core/text_file.h"
#include "framework/page/engineering_units.h"
#include "platform/base/file_save.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "seepage/define/datafile/seepage_data_reader.h"
#include "seepage/define/datafile/seepage_data_writer.h"
#include "seepage/define/problem/seepage_define_traits.h"
#include "seepage/define/problem/seepage_settings.h"
#include "transport/define/datafile/transport_data_file.h"
#include "transport/define/datafile/transport_data_writer.h"
#include "transport/define/problem/transport_tables.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

// Times seepage and transport data files being written and read, with a plain C scan for
// comparison. PreparedFile builds the mesh and writes it once per process, and the reading
// benchmarks start from that file. The seepage reader and writer work on global tables, so
// StartProblem has to empty them before each build or read. The transport benchmarks hold their
// problem in a local ProblemState instead. Rates come from the size of the file handled,
// multiplied by the number of iterations.
extern const vh::StringTable g_mirren1StringTable;

namespace {

// Counts nodes along a side, so there are 319 elements in each direction.
constexpr int kSide = 320;  // 102400 nodes, 101761 elements

SeepageDefineTraits g_traits;

// The process number keeps two runs at the same time apart. Within one process each call gives the
// same name, which the clean-up at exit relies on.
std::string BenchFile() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr ? tmp : "/tmp") + "/vh-bench-seepage-" + std::to_string(::getpid()) +
           ".wnd";
}

void StartProblem() {
    SetProductTraits(&g_traits);
    NewProblem(1, 0);
}

// Has no guard against a second call: it starts a new problem each time, because a reading
// benchmark may have replaced the global one in between.
void BuildLargeProblem() {
    StartProblem();
    g_analysisKind = kAnalysisTransient;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            NodeRecord n;
            // x runs from 0 to 398.75 and y from -40 to 199.25, so the file holds fractions and
            // negative numbers as well as whole ones.
            n.x = static_cast<float>(column * 1.25);
            n.y = static_cast<float>(row * 0.75 - 40.0);
            if (column == 0) {
                ScalarFields(n).boundaryType = 1;
                ScalarFields(n).boundaryValue = 30.0f;
            }
            g_nodes.Append(n);
        }
    }
    for (int row = 0; row + 1 < kSide; ++row) {
        for (int column = 0; column + 1 < kSide; ++column) {
            ElementRecord e;
            // Number of the element's lower left node, counted from 1 in the order the nodes were
            // appended. For row 0, column 0 it is 1, and the corners are 322, 321, 1 and 2,
            // anticlockwise from the upper right.
            const int base = row * kSide + column + 1;
            e.nodes[0] = base + kSide + 1;
            e.nodes[1] = base + kSide;
            e.nodes[2] = base;
            e.nodes[3] = base + 1;
            e.material = 1;
            e.integrationOrder = 4;
            e.thickness = 1.0f;
            g_elements.Append(e);
        }
    }
    BuildEdgeList(true, false, nullptr, 0);
    // Gives every fiftieth edge a boundary value, wherever it lies, so that the file has edge
    // records to write and read. The edge list must exist by now.
    for (std::size_t i = 0; i < g_edges.size(); i += 50) {
        ScalarFields(g_edges[i]).hasBoundary = 1;
        ScalarFields(g_edges[i]).value = 1e-5f;
    }
}

// Returns true when the data were written and the writer was released with success. If writing
// fails, the && skips the release.
bool WriteFile(const std::string& path) {
    const int fd = vh::OpenForWriting(path);
    if (fd < 0) return false;
    bool written;
    {
        // The inner block ends the writer's life before its descriptor is closed below.
        FileWriter writer(fd);
        written = WriteSeepageDataFile(writer) == 1 && ReleaseFileWriter(writer) == 1;
    }
    vh::CloseFile(fd);
    return written;
}

// Finds the size by seeking to the end. A file that cannot be opened counts as 0 bytes.
long long FileSize(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return 0;
    std::fseek(f, 0, SEEK_END);
    const long long size = std::ftell(f);
    std::fclose(f);
    return size;
}

// Written once for the readers.
const std::string& PreparedFile() {
    // The first call replaces the global problem with the large mesh, so a reader must fetch the
    // path before it sets up its own state.
    static const std::string path = [] {
        BuildLargeProblem();
        const std::string p = BenchFile();
        WriteFile(p);
        // Builds the name anew rather than using path: the handler is registered while path is
        // still being initialised, so at exit path is destroyed before the handler runs.
        std::atexit([] { ::unlink(BenchFile().c_str()); });
        return p;
    }();
    return path;
}

void BM_WriteSeepageDataFile(benchmark::State& state) {
    BuildLargeProblem();
    // The added ending keeps this output apart from the file prepared for the readers.
    const std::string path = BenchFile() + ".out";
    for (auto _ : state) {
        if (!WriteFile(path)) state.SkipWithError("write failed");
    }
    // The size must be taken before the file is removed on the next line.
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    ::unlink(path.c_str());
}
BENCHMARK(BM_WriteSeepageDataFile)->Unit(benchmark::kMillisecond);

void BM_ReadSeepageDataFile(benchmark::State& state) {
    const std::string& path = PreparedFile();
    for (auto _ : state) {
        // Emptying the tables left by the previous pass and opening the file stay outside the
        // timing. Reading, and ending the reader, are inside it.
        state.PauseTiming();
        StartProblem();
        const int fd = vh::OpenForReading(path);
        state.ResumeTiming();
        std::string line;
        int read;
        {
            FileReader reader(fd);
            read = ReadSeepageDataFile(reader, line);
        }
        vh::CloseFile(fd);
        if (read != 1) state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}
BENCHMARK(BM_ReadSeepageDataFile)->Unit(benchmark::kMillisecond);

// The yardstick: every line through fgets, every data line through sscanf with its section's format.
void BM_FgetsSscanfSameBytes(benchmark::State& state) {
    const std::string& path = PreparedFile();
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        char line[96];
        char section = 0;
        long long sum = 0;
        // fgets takes at most 95 characters at a time, so the rest of a longer line would come
        // back as a line of its own.
        while (std::fgets(line, sizeof line, f) != nullptr) {
            const char* text = line + std::strspn(line, " ");
            // A capital letter or a small q after the blanks marks a section heading. Its letter
            // selects the format for the data lines that follow, until the next heading.
            if ((*text >= 'A' && *text <= 'Z') || *text == 'q') {
                section = *text;
                continue;
            }
            // Cleared for each line, so fields that sscanf does not fill stay 0 and a line that
            // matches nothing adds 0 to the sum.
            int i[14] = {};
            float v[6] = {};
            switch (section) {
                case 'N':
                    // The widths split digits written without blanks: 102304 is read as 1, 2, 3
                    // and 4.
                    std::sscanf(text, "%d %f %f %f %f %1d%2d%1d%2d %f", &i[0], &v[0], &v[1], &v[2], &v[3],
                                &i[1], &i[2], &i[3], &i[4], &v[4]);
                    break;
                case 'E':
                    std::sscanf(text, "%d%d%d%d%d%d%d%d%d%d%d%f%d%d", &i[0], &i[1], &i[2], &i[3], &i[4],
                                &i[5], &i[6], &i[7], &i[8], &i[9], &i[10], &v[0], &i[11], &i[12]);
                    break;
                case 'q':
                    std::sscanf(text, "%d %d %d %d %f %d %d", &i[0], &i[1], &i[2], &i[3], &v[0], &i[4],
                                &i[5]);
                    break;
                default:
                    std::sscanf(text, "%d %f %f", &i[0], &v[0], &v[1]);
                    break;
            }
            // Using one scanned number from each line, and passing the sum to DoNotOptimize, keeps
            // the compiler from dropping the results.
            sum += i[0];
        }
        std::fclose(f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}
BENCHMARK(BM_FgetsSscanfSameBytes)->Unit(benchmark::kMillisecond);

// A transport problem as the transport DEFINE program starts one, empty.
ProblemState EmptyTransportProblem() {
    vh::SetActiveStringTable(&g_mirren1StringTable);
    ProblemState problem;
    problem.tables.product.reset(vh::transport::NewTransportTables(kUnitsMetres));
    return problem;
}

void BM_NewTransportProblemFromSeepageFile(benchmark::State& state) {
    const std::string& path = PreparedFile();
    for (auto _ : state) {
        state.PauseTiming();
        ProblemState problem = EmptyTransportProblem();
        state.ResumeTiming();
        if (vh::transport::LoadTransportDataFile(path, problem,
                                                 vh::transport::TransportOpenType::NewFromSeepage) != 1)
            state.SkipWithError("making the transport problem failed");
        state.PauseTiming();
        // The local problem would otherwise be destroyed at the end of the pass, with the clock
        // running again.
        problem = ProblemState{};  // freed outside the timing, as the seepage reader's problem is
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}
BENCHMARK(BM_NewTransportProblemFromSeepageFile)->Unit(benchmark::kMillisecond);

// Makes its input first, outside the timing: the seepage file is turned into a transport problem
// and written under a name of its own. The loop then reads that file into a new problem in each
// pass.
void BM_ReadTransportDataFile(benchmark::State& state) {
    const std::string& seepage = PreparedFile();
    const std::string path = BenchFile() + ".mrn";
    {
        ProblemState problem = EmptyTransportProblem();
        const int fd = vh::OpenForWriting(path);
        // Stays false if loading, opening, writing or releasing fails, so one test below covers
        // all four.
        bool written = false;
        if (vh::transport::LoadTransportDataFile(seepage, problem,
                                                 vh::transport::TransportOpenType::NewFromSeepage) == 1 &&
            fd >= 0) {
            FileWriter writer(fd);
            written =
                vh::transport::WriteTransportDataFile(writer, problem) == 1 && ReleaseFileWriter(writer) == 1;
        }
        // The descriptor was opened before the load, so it is closed here even when the load
        // failed and no writer was made.
        if (fd >= 0) vh::CloseFile(fd);
        if (!written) state.SkipWithError("writing the transport file failed");
    }
    for (auto _ : state) {
        state.PauseTiming();
        ProblemState problem = EmptyTransportProblem();
        state.ResumeTiming();
        if (vh::transport::LoadTransportDataFile(path, problem, vh::transport::TransportOpenType::OwnFile) !=
            1)
            state.SkipWithError("reading the transport file failed");
        state.PauseTiming();
        problem = ProblemState{};
        state.ResumeTiming();
    }
    // Counts the bytes of the transport file, not those of the seepage file it was made from.
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    ::unlink(path.c_str());
}
BENCHMARK(BM_ReadTransportDataFile)->Unit(benchmark::kMillisecond);

}  // namespace
