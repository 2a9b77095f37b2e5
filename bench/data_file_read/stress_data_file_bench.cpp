// Writing then reading the stress data file (.stv) of a mesh of 999,999 nodes and 998,000 elements (the
// most whose numbers take six digits) with the stress DEFINE program's writer and reader, beside the
// seepage DEFINE program's writer and reader on the seepage file (.wnd) of the same mesh. Both lists of
// sides are built as each reader builds them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/bench_folder.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/core/text_file.h"
#include "framework/page/engineering_units.h"
#include "framework/product/product_traits.h"
#include "platform/base/file_save.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "seepage/define/datafile/seepage_data_reader.h"
#include "seepage/define/datafile/seepage_data_writer.h"
#include "seepage/define/problem/seepage_define_traits.h"
#include "stress/define/datafile/stress_data_reader.h"
#include "stress/define/datafile/stress_data_writer.h"
#include "stress/define/problem/stress_edge_list.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_new_problem.h"
#include "stress/define/problem/stress_tables.h"

using namespace vh::definecore;

// Both benchmarks fill their tables with the same mesh through FillMesh, then repeat a write, an
// untimed reset and a read through WriteTo and ReadFrom, which own the descriptor and take the
// product's writer or reader as a callable. The stress side works on ProblemState objects it
// passes along, so each pass writes the same source problem and reads into a new one. The seepage
// side works on the global problem, which needs the string table and product traits set
// beforehand, and there each pass writes what the previous pass read.
extern const vh::StringTable g_wendal1StringTable;

namespace {

constexpr int kColumns = 1001;  // nodes in a row
// 999 rows of 1001 nodes make 999,999 nodes, and 998 x 1000 cells make 998,000 elements. One more
// row would bring the node numbers to 1,001,000, which takes seven digits.
constexpr int kRows = 999;

// Kept at file scope because SetProductTraits is given its address and the traits stay set after
// the benchmark returns.
vh::seepage::SeepageDefineTraits g_seepageTraits;

// The mesh into the tables: nodes along the rows, quadrilaterals counter-clockwise, the left edge fixed.
template <class MarkNode>
void FillMesh(ProblemTables& tables, MarkNode markNode) {
    // Records are appended straight to the slots, so the tables must be empty on entry; both
    // callers create a new problem first. Reserving the full size avoids moving the records as the
    // list grows.
    MeshOf(tables).nodes.Slots().reserve(static_cast<std::size_t>(kRows) * kColumns);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            NodeRecord n;
            n.number = row * kColumns + column + 1;
            n.x = static_cast<float>(column * 1.25);
            // Runs from -40 at the bottom row to 708.5 at the top one, so negative coordinates are
            // written and read as well.
            n.y = static_cast<float>(row * 0.75 - 40.0);
            // The node is marked before it is appended, because the table stores a copy.
            if (column == 0) markNode(n);
            MeshOf(tables).nodes.Slots().push_back(n);
        }
    }
    MeshOf(tables).elements.Slots().reserve(static_cast<std::size_t>(kRows - 1) * (kColumns - 1));
    for (int row = 0; row + 1 < kRows; ++row) {
        for (int column = 0; column + 1 < kColumns; ++column) {
            ElementRecord e;
            // The number is the slot count before the append plus one, so the first element is 1
            // and the numbers have no gaps.
            e.number = static_cast<int>(MeshOf(tables).elements.Slots().size()) + 1;
            // The lower left corner. The first element gets nodes 1, 2, 1003 and 1002, the upper
            // row being 1001 numbers further on.
            const int base = row * kColumns + column + 1;
            e.nodes[0] = base;
            e.nodes[1] = base + 1;
            e.nodes[2] = base + kColumns + 1;
            e.nodes[3] = base + kColumns;
            e.material = 1;
            e.integrationOrder = 4;
            e.thickness = 1.0f;
            MeshOf(tables).elements.Slots().push_back(e);
        }
    }
}

// Gives 0 if the file can't be opened, which makes the reported throughput 0 and does not stop the
// benchmark.
long long FileSize(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return 0;
    std::fseek(f, 0, SEEK_END);
    const long long size = std::ftell(f);
    std::fclose(f);
    return size;
}

template <class Write>
bool WriteTo(const std::string& path, Write write) {
    const int fd = vh::OpenForWriting(path);
    if (fd < 0) return false;
    bool written;
    {
        // The inner block ends the writer's life before the descriptor is closed. Success needs
        // both the write and the release to return 1; after a failed write the release call is
        // skipped and only the scope end disposes of the writer.
        vh::framework::FileWriter writer(fd);
        written = write(writer) == 1 && vh::framework::ReleaseFileWriter(writer) == 1;
    }
    vh::CloseFile(fd);
    return written;
}

template <class Read>
bool ReadFrom(const std::string& path, Read read) {
    const int fd = vh::OpenForReading(path);
    if (fd < 0) return false;
    std::string line;
    int result;
    {
        // Scoped like the writer above, so that the reader is gone before its descriptor is
        // closed.
        vh::framework::FileReader reader(fd);
        result = read(reader, line);
    }
    vh::CloseFile(fd);
    return result == 1;
}

void BM_StressWriteThenRead(benchmark::State& state) {
    vh::UseCNumberFormat();
    const std::string& folder = vh::bench::BenchFolder("stress_data_file_bench");
    ProblemState problem;
    vh::stress::NewStressProblem(problem, vh::framework::kUnitsMetres);
    FillMesh(problem.tables, [](NodeRecord& n) {
        vh::stress::Stress(n).xType = vh::stress::kDisplacementCondition;
        vh::stress::Stress(n).yType = vh::stress::kDisplacementCondition;
    });
    // Every element made by FillMesh uses material 1, so that is the one slot given a model.
    vh::stress::StressPart(problem).materials.Slot(1).model = vh::stress::kLinearElastic;
    // Comes after FillMesh, since the sides are those of the elements already in the tables.
    vh::stress::BuildStressEdgeList(problem, true, false);
    const std::string path = folder + "/square.stv";
    std::size_t nodes = 0;
    for (auto _ : state) {
        if (!WriteTo(path, [&](vh::framework::FileWriter& w) {
                return vh::stress::WriteStressDataFile(w, problem);
            }))
            state.SkipWithError("writing failed");
        // Setting up the empty target problem is kept out of the time. Its destruction at the end
        // of the pass is not.
        state.PauseTiming();
        ProblemState read;
        vh::stress::NewStressProblem(read, vh::framework::kUnitsMetres);
        state.ResumeTiming();
        if (!ReadFrom(path, [&](vh::framework::FileReader& r, std::string& line) {
                return vh::stress::ReadStressDataFile(r, line, read);
            }))
            state.SkipWithError("reading failed");
        nodes = static_cast<std::size_t>(MeshOf(read.tables).nodes.Count());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    // The size is taken before the file is removed. It counts once per pass, although a pass both
    // writes and reads the file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileSize(path));
    ::unlink(path.c_str());
}
BENCHMARK(BM_StressWriteThenRead)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SeepageWriteThenRead(benchmark::State& state) {
    vh::UseCNumberFormat();
    // The folder name is shared with the stress benchmark; the file extensions keep the two files
    // apart.
    const std::string& folder = vh::bench::BenchFolder("stress_data_file_bench");
    vh::SetActiveStringTable(&g_wendal1StringTable);
    vh::framework::SetProductTraits(&g_seepageTraits);
    NewProblem(1, 0);
    FillMesh(g_problem.tables, [](NodeRecord& n) {
        ScalarFields(n).boundaryType = 1;
        ScalarFields(n).boundaryValue = 30.0f;
    });
    BuildEdgeList(true, false, nullptr, 0);
    const std::string path = folder + "/square.wnd";
    std::size_t nodes = 0;
    for (auto _ : state) {
        if (!WriteTo(path, [](vh::framework::FileWriter& w) { return vh::seepage::WriteSeepageDataFile(w); }))
            state.SkipWithError("writing failed");
        state.PauseTiming();
        // Clears the global problem that was just written, so the nodes counted below can only
        // come from the file.
        NewProblem(1, 0);
        state.ResumeTiming();
        if (!ReadFrom(path, [](vh::framework::FileReader& r, std::string& line) {
                return vh::seepage::ReadSeepageDataFile(r, line);
            }))
            state.SkipWithError("reading failed");
        nodes = static_cast<std::size_t>(g_nodes.Count());
        // The next pass writes what was read.
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileSize(path));
    ::unlink(path.c_str());
    // Takes off the table set above, so that it does not stay active for code that runs later in
    // the process.
    vh::SetActiveStringTable(nullptr);
}
BENCHMARK(BM_SeepageWriteThenRead)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
