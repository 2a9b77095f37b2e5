// Mirren CONTOUR's particle display on the 10^5-node square of field_draw_bench (contours shaded and
// lined, 20 levels) repainted into a Qt backing image of a 1008 x 768 view: the same view without paths
// and with 1,000 paths of 500 points each meandering across the mesh, as a particle run of 1,000 particles
// leaves them after its last step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/contoured_square_view.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "platform/qt/painter/offscreen_image.h"
#include "transport/contour/transport_contour_traits.h"
#include "transport/contour/transport_display.h"

using namespace vh::contourcore;
using vh::transport::TransportPathPoint;

namespace {

constexpr int kSide = 316;
constexpr int kPaths = 1000;
constexpr int kPointsPerPath = 500;

vh::transport::TransportContourTraits& Traits() {
    static vh::transport::TransportContourTraits traits;
    return traits;
}

void BuildDisplay() {
    static bool built = false;
    if (built) return;
    built = true;
    SetResultProductTraits(&Traits());
    vh::bench::ShowContouredSquare(kSide);

    vh::transport::TransportDisplay& display = Traits().Display();
    display.kind = vh::transport::TransportDisplayKind::Particle;
    display.particleCount = kPaths;
    display.paths.assign(kPaths, {});
    // Each path from the left side across the square in the meandering flow of the flow-path benchmarks.
    for (int k = 0; k < kPaths; ++k) {
        std::vector<TransportPathPoint>& path = display.paths[static_cast<std::size_t>(k)];
        double x = 0.5, y = 0.5 + 99.0 * k / kPaths;
        for (int i = 0; i < kPointsPerPath; ++i) {
            path.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(i), 0, 0});
            x += 0.19 * (0.87 + 0.3 * std::sin(y / 7));
            y += 0.19 * (0.5 + 0.3 * std::cos(x / 9)) * 0.2;
        }
    }
    display.pathsLoaded = true;
}

// Argument 0: the view without paths; 1: with them.
void BM_QtRepaintParticleDisplay(benchmark::State& state) {
    BuildDisplay();
    g_resultSettings.viewFlags[vh::transport::kTransportViewParticlePaths] =
        static_cast<std::int32_t>(state.range(0));
    vh::OffscreenImage image(vh::bench::kResultViewWidth, vh::bench::kResultViewHeight);
    vh::bench::PrepareContouredSquareView(image.Dc());
    const vh::Rect clip =
        image.Dc().DPtoLP(vh::Rect{0, 0, vh::bench::kResultViewWidth, vh::bench::kResultViewHeight});
    for (auto _ : state) Traits().DrawProblem(image.Dc(), clip, 0);
    state.counters["nodes"] = static_cast<double>(g_resultProblem.nodes.size());
    state.counters["pathPoints"] = state.range(0) ? static_cast<double>(kPaths) * kPointsPerPath : 0;
}
BENCHMARK(BM_QtRepaintParticleDisplay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
