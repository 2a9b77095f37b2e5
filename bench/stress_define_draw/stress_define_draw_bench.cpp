// Drawing a stress problem of the seepage drawing benchmark's mesh (a hundred thousand elements and nodes)
// with every layer shown, boundary symbols on a tenth of the nodes and pressure arrows on a fiftieth of
// the sides: on the recording context and into a Qt backing image of a 1008 x 768 view, the whole page at
// zoom 1 and zoomed in on a tenth of the mesh. Run beside seepage_draw_bench, which draws the same mesh.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/define_draw_view.h"
#include "definecore/app/define_view_flags.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "platform/gdi/recording_dc.h"
#include "stress/define/problem/stress_edge_list.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/define/shell/stress_define_traits.h"
#include "stress/define/shell/stress_drawing.h"
#include "stress/define/shell/stress_view_flags.h"
#ifdef VH_WITH_QT
#include "platform/qt/painter/offscreen_image.h"
#endif

using namespace vh::bench;
using namespace vh::framework;
using namespace vh::definecore;
using namespace vh::stress;

namespace {

constexpr int kSide = 316;  // 99856 elements, 100489 nodes

StressDefineTraits g_traits;

void AddMaterials() {
    StressTables& part = StressPart(g_problem);
    for (int m = 1; m <= 10; ++m) {
        StressMaterial material = NewStressMaterial(m);
        material.model = m == 10 ? kNoModel : kLinearElastic;
        material.parameters[0] = 1e4f;
        material.verticalUnitLoad = m % 2 == 0 ? -18.0f : 0.0f;
        if (m == 1)
            part.materials.Slot(1) = material;
        else
            part.materials.Append(material);
    }
}

// A tenth of the nodes carry a condition: the base fixed, the sides on rollers, a force on every
// twentieth node of the rest.
void AddNodes() {
    for (int row = 0; row <= kSide; ++row) {
        for (int column = 0; column <= kSide; ++column) {
            NodeRecord n;
            n.x = static_cast<float>(column);
            n.y = static_cast<float>(row);
            StressNodeFields& f = Stress(n);
            if (row == 0) f.xType = f.yType = kDisplacementCondition;
            if (column == 0 || column == kSide) f.xType = kDisplacementCondition;
            if ((row * (kSide + 1) + column) % 12 == 5) {
                f.yType = kForceCondition;
                f.yAction = -10.0f;
            }
            g_nodes.Append(n);
        }
    }
}

void AddElements() {
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            ElementRecord e;
            SetSquareElementCorners(e, kSide, row, column);
            e.material = static_cast<std::uint8_t>(1 + (row / 32) % 10);
            e.integrationOrder = 4;
            e.thickness = 1.0f;
            if (row >= kSide - 10) Stress(e).fillStep = 2;  // the top fill, not there at step 1
            g_elements.Append(e);
        }
    }
}

void BuildLargeProblem() {
    static bool built = false;
    if (built) return;
    built = true;
    SetProductTraits(&g_traits);
    NewProblem(1, 0);
    ResetPageState();
    ResetViewFlags();
    std::fill(std::begin(g_stressViewFlags), std::end(g_stressViewFlags), 1);
    vh::definecore::ResetViewFonts();
    MeshOf(g_problem.tables).timeSteps.assign(3, {1.0f, 1.0f, 1});
    AddMaterials();
    AddNodes();
    AddElements();
    BuildStressEdgeList(g_problem, true, false);
    // A fiftieth of the sides carry a pressure, of each kind in turn.
    int k = 0;
    for (EdgeRecord& edge : g_edges) {
        if (++k % 50 != 0) continue;
        StressEdgeFields& f = Stress(edge);
        f.pressureType = static_cast<std::uint8_t>(1 + (k / 50) % 3);
        f.action1 = f.pressureType == kFluidPressure ? 400.0f : 100.0f;
        f.action2 = 9.807f;
    }
    // The whole mesh on the page at zoom 1: 316 m at 1:1500 is 21 cm.
    g_horizontalScale = g_verticalScale = 1500;
}

void PrepareView(vh::DeviceContext& dc, const DrawView& view) {
    PrepareDrawView(dc, view, kSide / 2.0f, kSide / 2.0f);
}

void BM_RecordingWholePage(benchmark::State& state) {
    BuildLargeProblem();
    for (auto _ : state) {
        vh::RecordingDc dc(vh::DeviceInfo{kDrawViewWidth, kDrawViewHeight, 96, 96});
        PrepareView(dc, DrawView{1.0f, false});
        const vh::Rect clip = DrawViewClip(dc);
        DrawStressProblem(dc, clip, 0);
        state.counters["calls"] = static_cast<double>(dc.CallCount());
    }
}
BENCHMARK(BM_RecordingWholePage)->Unit(benchmark::kMillisecond);

#ifdef VH_WITH_QT
void QtDraw(benchmark::State& state, const DrawView& view) {
    BuildLargeProblem();
    vh::OffscreenImage image(kDrawViewWidth, kDrawViewHeight);
    PrepareView(image.Dc(), view);
    const vh::Rect clip = DrawViewClip(image.Dc());
    for (auto _ : state) DrawStressProblem(image.Dc(), clip, 0);
}

void BM_QtImageWholePage(benchmark::State& state) {
    QtDraw(state, DrawView{1.0f, false});
}
BENCHMARK(BM_QtImageWholePage)->Unit(benchmark::kMillisecond);

void BM_QtImageZoomedIn(benchmark::State& state) {
    QtDraw(state, DrawView{std::sqrt(10.0f), true});
}
BENCHMARK(BM_QtImageZoomedIn)->Unit(benchmark::kMillisecond);

// The same without the body-load hatch over the elements of the materials that carry a unit load (half of
// them here): the symbols and arrows the seepage drawing has no counterpart of, and no more.
void WithoutBodyLoad(benchmark::State& state, const DrawView& view) {
    BuildLargeProblem();
    g_stressViewFlags[kViewBodyLoad] = 0;
    QtDraw(state, view);
    g_stressViewFlags[kViewBodyLoad] = 1;
}

void BM_QtImageWholePageNoBodyLoad(benchmark::State& state) {
    WithoutBodyLoad(state, DrawView{1.0f, false});
}
BENCHMARK(BM_QtImageWholePageNoBodyLoad)->Unit(benchmark::kMillisecond);

void BM_QtImageZoomedInNoBodyLoad(benchmark::State& state) {
    WithoutBodyLoad(state, DrawView{std::sqrt(10.0f), true});
}
BENCHMARK(BM_QtImageZoomedInNoBodyLoad)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
