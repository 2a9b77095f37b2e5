// Mirren CONTOUR's particle display on the 10^5-node square of field_draw_bench (contours shaded and
// lined, 20 levels) repainted into a Qt backing image of a 1008 x 768 view: the same view without paths
// and with 1,000 paths of 500 points each meandering across the mesh, as a particle run of 1,000 particles
// leaves them after its last step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/square_result_mesh.h"
#include "contourcore/contours/contour_generation.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "platform/qt/painter/offscreen_image.h"
#include "transport/contour/transport_contour_traits.h"
#include "transport/contour/transport_display.h"

using namespace vh::contourcore;
using vh::transport::TransportPathPoint;

namespace {

constexpr int kSide = 316;
constexpr int kViewWidth = 1008;
constexpr int kViewHeight = 768;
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
    ResultProblem& p = g_resultProblem;
    vh::bench::BuildSquareResultMesh(kSide, vh::bench::SquareNodes::WobbledWithField, p.nodes, p.elements,
                                     p.materials);
    vh::bench::ChooseTwentyLevels(p.nodes);
    for (int flag = 1; flag <= kResultViewFlagCount; ++flag) g_resultSettings.viewFlags[flag] = 0;
    g_resultSettings.viewFlags[kResultViewContourLines] = 1;
    g_resultSettings.viewFlags[kResultViewContourShading] = 1;
    const ContourMesh mesh{p.nodes, p.elements, p.materials};
    GenerateContours(mesh, true, true);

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

    vh::framework::ResetPageState();
    vh::framework::ResetViewFonts();
    // 100 m at 1:500 is 20 cm: the mesh fills the view at zoom 1.
    vh::framework::g_horizontalScale = vh::framework::g_verticalScale = 500;
    vh::framework::UpdatePageMapping();
}

void PrepareView(vh::DeviceContext& dc) {
    dc.SetMapMode(MM_LOMETRIC);
    const vh::Point corner = vh::framework::WorldToPage(0, 100, 0);
    dc.SetWindowOrg(corner.x - 20, corner.y + 20);
}

// Argument 0: the view without paths; 1: with them.
void BM_QtRepaintParticleDisplay(benchmark::State& state) {
    BuildDisplay();
    g_resultSettings.viewFlags[vh::transport::kTransportViewParticlePaths] =
        static_cast<std::int32_t>(state.range(0));
    vh::OffscreenImage image(kViewWidth, kViewHeight);
    PrepareView(image.Dc());
    const vh::Rect clip = image.Dc().DPtoLP(vh::Rect{0, 0, kViewWidth, kViewHeight});
    for (auto _ : state) Traits().DrawProblem(image.Dc(), clip, 0);
    state.counters["nodes"] = static_cast<double>(g_resultProblem.nodes.size());
    state.counters["pathPoints"] = state.range(0) ? static_cast<double>(kPaths) * kPointsPerPath : 0;
}
BENCHMARK(BM_QtRepaintParticleDisplay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
