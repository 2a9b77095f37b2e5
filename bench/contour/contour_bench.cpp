// Contour generation and point location on square quadrilateral meshes of 10^5 and 10^6 nodes: 20 levels
// with lines and bands of a field with hills and valleys, and the element under a random point found
// through the element index (built once, as a problem load would).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <random>
#include <vector>

#include "contourcore/contours/contour_generation.h"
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
    mesh.materials.resize(1);
    mesh.materials[0].number = 1;
    mesh.materials[0].model = 1;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> wobble(-0.2f, 0.2f);
    const float h = 100.0f / side;
    mesh.nodes.reserve(static_cast<std::size_t>(side + 1) * (side + 1));
    for (int j = 0; j <= side; ++j) {
        for (int i = 0; i <= side; ++i) {
            const bool inner = i > 0 && i < side && j > 0 && j < side;
            ResultNode n;
            n.number = static_cast<std::int32_t>(mesh.nodes.size() + 1);
            n.x = (i + (inner ? wobble(rng) : 0.0f)) * h;
            n.y = (j + (inner ? wobble(rng) : 0.0f)) * h;
            n.displayValue = static_cast<float>(std::sin(n.x * 0.09) * std::cos(n.y * 0.07) * 40 + n.x * 0.3);
            mesh.nodes.push_back(n);
        }
    }
    mesh.elements.reserve(static_cast<std::size_t>(side) * side);
    auto at = [side](int i, int j) { return j * (side + 1) + i + 1; };
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            ResultElement e;
            e.number = static_cast<std::int32_t>(mesh.elements.size() + 1);
            e.nodes[0] = at(i + 1, j + 1);
            e.nodes[1] = at(i, j + 1);
            e.nodes[2] = at(i, j);
            e.nodes[3] = at(i + 1, j);
            e.material = 1;
            e.integrationOrder = 4;
            mesh.elements.push_back(e);
        }
    }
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
    ResetContourState();
    ContourSettings& s = g_contours.settings;
    s.dataMinimum = s.dataMaximum = mesh.nodes[0].displayValue;
    for (const ResultNode& n : mesh.nodes) {
        s.dataMinimum = std::min(s.dataMinimum, n.displayValue);
        s.dataMaximum = std::max(s.dataMaximum, n.displayValue);
    }
    s.levelCount = 20;
    s.firstLevel = s.dataMinimum;
    s.increment = (s.dataMaximum - s.dataMinimum) / 19;
    s.shadesPerInterval = 1;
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
