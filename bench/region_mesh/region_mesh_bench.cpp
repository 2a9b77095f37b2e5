// The region mesher on large meshes: a region of n quadrilaterals generated and committed (rounded,
// sorted, merged with the mesh, compacted, its edge list sorted) beside a mesh that already holds n
// elements and shares one side with it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "definecore/mesh/region_mesh.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"
#include "testsupport/mesh_copy.h"

using namespace vh::definecore;

namespace {

using vh::test::MeshCopy;

MeshRegion ClickCorners(float x0, float x1, float height) {
    const float xs[4] = {x0, x1, x1, x0};
    const float ys[4] = {0, 0, height, height};
    MeshRegion region;
    region.cornerCount = 4;
    for (int c = 0; c < 4; ++c) {
        NodeRecord node;
        node.x = xs[c];
        node.y = ys[c];
        region.cornerNodes[c] = g_nodes.Append(node);
    }
    return region;
}

RegionMeshSettings Grid(int u, int v) {
    RegionMeshSettings settings;
    settings.side1Count = u;
    settings.side2Count = v;
    return settings;
}

// An existing mesh of n elements (u x v) on [0, u] x [0, v], committed.
MeshCopy ExistingMesh(int u, int v) {
    g_nodes.Clear();
    g_elements.Clear();
    g_edges.clear();
    GenerateRegionMesh(ClickCorners(0, static_cast<float>(u), static_cast<float>(v)), Grid(u, v));
    CommitRegionMesh(4);
    return vh::test::CopyOfMesh();
}

void BM_GenerateAndCommitBesideAMesh(benchmark::State& state) {
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 1e-3f;
    const MeshCopy existing = ExistingMesh(side, side);
    for (auto _ : state) {
        state.PauseTiming();
        vh::test::RestoreMesh(existing);
        const MeshRegion region =
            ClickCorners(static_cast<float>(side), static_cast<float>(2 * side), static_cast<float>(side));
        state.ResumeTiming();
        if (!GenerateRegionMesh(region, Grid(side, side)) || !CommitRegionMesh(4)) {
            state.SkipWithError("meshing failed");
            break;
        }
    }
    state.counters["elements"] = static_cast<double>(g_elements.Count());
    state.counters["nodes"] = static_cast<double>(g_nodes.Count());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GenerateAndCommitBesideAMesh)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
