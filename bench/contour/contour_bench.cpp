// Contour generation and point location on square quadrilateral meshes of 10^5 and 10^6 nodes: 20 levels
// with lines and bands of a field with hills and valleys, and the element under a random point found
// through the element index (built once, as a problem load would).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <random>
#include <vector>

#include "bench/support/square_result_mesh.h"
#include "contourcore/fieldcontours/element_contours.h"
#include "contourcore/location/element_location.h"
#include "fe/element_index.h"

using namespace vh::contourcore;

namespace {

struct Mesh {
    std::vector<ResultNode> nodes;
    std::vector<ResultElement> elements;
    std::vector<ResultMaterial> materials;
};

// side x side quadrilaterals over [0, 100]^2, interior nodes moved by up to a fifth of a cell.
Mesh SquareMesh(int side) {
    Mesh mesh;
    vh::bench::BuildSquareResultMesh(side, vh::bench::SquareNodes::WobbledWithField, mesh.nodes,
                                     mesh.elements, mesh.materials);
    return mesh;
}

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 20 levels from the minimum to the maximum, lines and bands, one shade per interval.
void BM_GenerateContours(benchmark::State& state) {
    const Mesh mesh = SquareMesh(static_cast<int>(state.range(0)));
    vh::bench::ChooseTwentyLevels(mesh.nodes);
    const ContourMesh view{mesh.nodes, mesh.elements, mesh.materials};
    for (auto _ : state) {
        if (!GenerateContours(view, true, true)) state.SkipWithError("generation failed");
    }
    std::size_t polygons = 0, polygonBytes = 0, segments = 0;
    for (const ShadingPolygonSet& band : g_contours.bands) {
        polygons += band.size();
        polygonBytes += band.capacity() * sizeof(ShadingPolygon) + sizeof(band);
    }
    for (const ContourLineSet& level : g_contours.lines) segments += level.size();
    state.counters["nodes"] = static_cast<double>(mesh.nodes.size());
    state.counters["polygons"] = static_cast<double>(polygons);
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["polygon_MB"] = static_cast<double>(polygonBytes) / 1e6;
    state.counters["peak_RSS_MB"] = static_cast<double>(PeakResidentKilobytes()) / 1e3;
}
BENCHMARK(BM_GenerateContours)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The element under a random point of a mesh of side x side elements, through the index.
void BM_FindElementAtPoint(benchmark::State& state) {
    const Mesh mesh = SquareMesh(static_cast<int>(state.range(0)));
    vh::fe::ElementIndex index;
    index.Build(mesh.elements, mesh.nodes);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> anywhere(0, 100);
    int found = 0;
    for (auto _ : state) {
        found += FindElementAtPoint(anywhere(rng), anywhere(rng), mesh.elements, mesh.nodes, &index) >= 0;
    }
    state.counters["elements"] = static_cast<double>(mesh.elements.size());
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FindElementAtPoint)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Building the index once for a mesh of side x side elements.
void BM_BuildElementIndex(benchmark::State& state) {
    const Mesh mesh = SquareMesh(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        vh::fe::ElementIndex index;
        index.Build(mesh.elements, mesh.nodes);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_BuildElementIndex)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The scan every query would make without the index, for comparison.
void BM_FindElementAtPointByScan(benchmark::State& state) {
    const Mesh mesh = SquareMesh(static_cast<int>(state.range(0)));
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> anywhere(0, 100);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindElementAtPoint(anywhere(rng), anywhere(rng), mesh.elements, mesh.nodes));
    }
}
BENCHMARK(BM_FindElementAtPointByScan)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
