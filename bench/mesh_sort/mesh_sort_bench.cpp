// Sorting a seepage mesh of n nodes of which a tenth are duplicates: nodes and elements put in
// coordinate order, the coincident nodes merged, the edge list merged and both tables compacted; the
// merge alone; and the whole of Verify/Sort over such a mesh, the sort chain followed by the seepage
// verification.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "definecore/edgelist/edge_list.h"
#include "definecore/mesh/duplicate_nodes.h"
#include "definecore/mesh/mesh_renumbering.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verify/sort_problem.h"
#include "definecore/verifycore/verify_log.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "platform/base/string_table.h"
#include "seepage/define/problem/seepage_define_traits.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/problem/verify_problem.h"
#include "testsupport/mesh_copy.h"

extern const vh::StringTable g_wendal1StringTable;

using namespace vh::definecore;

using namespace vh::seepage;

namespace {

using vh::test::MeshCopy;

// A side x side grid of nodes meshed with quadrilaterals, then `duplicates` of its elements have their
// first corner replaced by a new node lying on the old one, numbered after the grid.
MeshCopy GridWithDuplicates(int side, int duplicates) {
    g_problem.tables = ProblemTables{};
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            NodeRecord node;
            node.x = static_cast<float>(i);
            node.y = static_cast<float>(j);
            g_nodes.Append(node);
        }
    for (int i = 0; i + 1 < side; ++i)
        for (int j = 0; j + 1 < side; ++j) {
            ElementRecord e;
            const int n = i * side + j + 1;
            e.nodes[0] = n, e.nodes[1] = n + side, e.nodes[2] = n + side + 1, e.nodes[3] = n + 1;
            e.integrationOrder = 4;
            g_elements.Append(e);
        }
    // Spread the duplicates over the mesh so that they do not sit together in slot order.
    const int elements = g_elements.Count();
    for (int k = 0; k < duplicates && elements > 0; ++k) {
        ElementRecord& e =
            g_elements.Slot(static_cast<int>((static_cast<long long>(k) * 7919) % elements) + 1);
        NodeRecord copy = g_nodes.Slot(e.nodes[0]);
        e.nodes[0] = g_nodes.Append(copy);
    }
    BuildEdgeList(true, false, nullptr, 0);
    return vh::test::CopyOfMesh();
}

// The benchmark's mesh of range(0) nodes, a tenth of them duplicates, under the seepage settings and a
// picking tolerance that merges only coincident nodes.
MeshCopy StartGridWithDuplicates(const benchmark::State& state, SeepageDefineTraits& traits) {
    const int total = static_cast<int>(state.range(0));
    const int duplicates = total / 10;
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(total - duplicates))));
    vh::framework::SetProductTraits(&traits);
    ResetSeepageSettings(1);
    vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 1e-3f;
    return GridWithDuplicates(side, duplicates);
}

void BM_SortMeshWithDuplicateNodes(benchmark::State& state) {
    SeepageDefineTraits traits;
    const MeshCopy mesh = StartGridWithDuplicates(state, traits);
    for (auto _ : state) {
        state.PauseTiming();
        vh::test::RestoreMesh(mesh);
        state.ResumeTiming();
        const bool ran = SortNodes(nullptr, true) && SortElements(nullptr, true) &&
                         DeleteDuplicateNodes(nullptr) && SortEdgeList() >= 0 && CompactNodes(nullptr) &&
                         CompactElements(nullptr);
        if (!ran) {
            state.SkipWithError("sort failed");
            break;
        }
    }
    state.counters["nodes before"] = static_cast<double>(mesh.nodes.size());
    state.counters["nodes after"] = static_cast<double>(g_nodes.Count());
    state.SetComplexityN(state.range(0));
    vh::framework::SetProductTraits(nullptr);
}
BENCHMARK(BM_SortMeshWithDuplicateNodes)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// The merge of coincident nodes alone, over the mesh just sorted as the sort chain leaves it.
void BM_MergeDuplicateNodesOfSortedMesh(benchmark::State& state) {
    SeepageDefineTraits traits;
    StartGridWithDuplicates(state, traits);
    if (!SortNodes(nullptr, true)) state.SkipWithError("sort failed");
    const MeshCopy sorted = vh::test::CopyOfMesh();
    for (auto _ : state) {
        state.PauseTiming();
        vh::test::RestoreMesh(sorted);
        state.ResumeTiming();
        if (!DeleteDuplicateNodes(nullptr)) {
            state.SkipWithError("merge failed");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
    vh::framework::SetProductTraits(nullptr);
}
BENCHMARK(BM_MergeDuplicateNodesOfSortedMesh)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// Every step of Verify/Sort as the dialog runs it, with the log's lines counted instead of shown.
void BM_VerifyAndSortMeshWithDuplicateNodes(benchmark::State& state) {
    SeepageDefineTraits traits;
    vh::SetActiveStringTable(&g_wendal1StringTable);
    MeshCopy mesh = StartGridWithDuplicates(state, traits);
    for (ElementRecord& e : mesh.elements) e.material = 1;
    MaterialRecord material;
    material.conductivityFunction = 1;
    SeepageMaterials().Append(material);
    long long lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vh::test::RestoreMesh(mesh);
        state.ResumeTiming();
        VerifyLog log([&lines](const std::string&) { ++lines; });
        if (!SortProblem(log, true) || !VerifyProblem(log)) {
            state.SkipWithError("verify/sort stopped");
            break;
        }
        benchmark::DoNotOptimize(log.ErrorCount());
    }
    state.counters["nodes after"] = static_cast<double>(g_nodes.Count());
    state.counters["lines"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kAvgIterations);
    state.SetComplexityN(state.range(0));
    vh::framework::SetProductTraits(nullptr);
    vh::SetActiveStringTable(nullptr);
}
BENCHMARK(BM_VerifyAndSortMeshWithDuplicateNodes)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
