// Drawing a seepage problem of a hundred thousand elements and nodes with every layer shown: on the
// recording context and into a Qt backing image of a 1008 x 768 view, the whole page at zoom 1 and zoomed
// in on a tenth of the mesh (the rest lies outside the clip rectangle).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/support/define_draw_view.h"
#include "definecore/app/define_view_flags.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "platform/gdi/recording_dc.h"
#include "seepage/define/draw/seepage_drawing.h"
#include "seepage/define/problem/seepage_define_traits.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/water_table_records.h"
#include "seepage/define/view/seepage_view_flags.h"
#ifdef VH_WITH_QT
#include "platform/qt/painter/offscreen_image.h"
#include "seepage/define/problem/seepage_tables.h"

using namespace vh::bench;
using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;
#endif

namespace {

// Fills the global mesh tables once with a square mesh and times DrawSeepageProblem over it. Each
// benchmark goes through BuildLargeProblem, which starts a new problem, adds materials, nodes,
// elements and lines, and then has the edge list built. The view is prepared on a device context,
// the clip rectangle is taken from that context, and the problem is drawn. The recording
// benchmarks make a new context in each pass, while the Qt ones draw repeatedly into one image.
// Tables and view flags are shared by all of them, so a benchmark that changes either must put it
// back.
constexpr int kSide = 316;  // 99856 elements, 100489 nodes

SeepageDefineTraits g_traits;

// Slot 1 is written without an Append, so this must run after NewProblem. Materials 2 to 10 start
// as copies of it.
void AddMaterials() {
    FunctionRecord k;
    k.points = {vh::numerics::FunctionPoint{-10.0f, 1e-6f, 0}, vh::numerics::FunctionPoint{0.0f, 1e-5f, 0}};
    k.number = 1;
    g_functionTables[kConductivityFunction - 1].Append(k);
    SeepageMaterials().Slot(1).conductivityFunction = 1;
    for (int m = 2; m <= 10; ++m) {
        MaterialRecord material = SeepageMaterials().Slot(1);
        // Material 10 gets function number 0, that is none, so the mesh also has elements without
        // a conductivity function.
        material.conductivityFunction = m == 10 ? 0 : 1;
        // The low part differs for each material, so no two of the nine copies share a colour: m =
        // 3 gives 0x020000C0, m = 4 gives 0x02000100.
        material.colour = 0x02000000u | static_cast<std::uint32_t>(0x40 * m);
        SeepageMaterials().Append(material);
    }
}

// Nodes go in row by row, 317 to a row. SetSquareElementCorners is given just the side, row and
// column, so the corner numbers depend on this order.
void AddNodes() {
    for (int row = 0; row <= kSide; ++row) {
        for (int column = 0; column <= kSide; ++column) {
            NodeRecord n;
            n.x = static_cast<float>(column);
            n.y = static_cast<float>(row);
            if (column == 0) ScalarFields(n).boundaryType = row % 2 == 0 ? 1 : 4;
            if (column == kSide) ScalarFields(n).boundaryType = 2;
            // Later tests overwrite earlier ones: the node at row 316, column 0 first gets type 1
            // and ends as type 3. The one at row 316, column 316 keeps type 2, as 316 % 3 is 1.
            if (row == kSide && column % 3 == 0) ScalarFields(n).boundaryType = 3;
            ScalarFields(n).review = column == 0 && row % 5 == 0 ? 1 : 0;
            g_nodes.Append(n);
        }
    }
}

void AddElements() {
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            ElementRecord e;
            SetSquareElementCorners(e, kSide, row, column);
            // Bands of 32 rows share a material: rows 0 to 31 have material 1, and rows 288 to 315
            // have material 10, a band of 28 rows.
            e.material = static_cast<std::uint8_t>(1 + (row / 32) % 10);
            e.integrationOrder = 4;
            e.thickness = 1.0f;
            // the right-hand column extends to infinity
            if (column == kSide - 1) e.xInfinity = 1;
            g_elements.Append(e);
        }
    }
    // One element in each row was marked infinite above, so this count must change along with that
    // condition.
    g_infiniteElementCount = kSide;
    g_pole = {kSide / 2.0f, kSide / 2.0f};
}

// Adds one flux section of ten upright segments, at x = 30.5 to 305, and one water table of twenty
// joined segments.
void AddLines() {
    FluxSectionRecord flux;
    for (int i = 0; i < 10; ++i)
        flux.segments.push_back(LineSegment{30.5f * (i + 1), 1.0f, 30.5f * (i + 1), kSide - 1.0f});
    flux.number = 1;
    g_fluxSections.Append(flux);
    WaterTableLineRecord table;
    // Each segment ends where the next begins: the first runs from (0, 200) to (15, 199), the
    // second from there to (30, 198). The line ends at (300, 180).
    for (int i = 0; i < 20; ++i)
        table.segments.push_back(LineSegment{i * 15.0f, 200.0f - i, (i + 1) * 15.0f, 199.0f - i});
    table.number = 1;
    g_waterTableLines.Append(table);
}

// The static flag makes later calls return at once, so the benchmarks share one mesh and the
// appends are not repeated. The edge list comes after the elements, and the loop over g_edges
// needs that list.
void BuildLargeProblem() {
    static bool built = false;
    if (built) return;
    built = true;
    SetProductTraits(&g_traits);
    NewProblem(1, 0);
    ResetPageState();
    ResetViewFlags();
    vh::definecore::ResetViewFonts();
    AddMaterials();
    AddNodes();
    AddElements();
    AddLines();
    BuildEdgeList(true, true, nullptr, 0);
    for (EdgeRecord& edge : g_edges) {
        // the top boundary carries a unit flux
        if (edge.element2 == 0 && g_nodes.Slot(edge.node1).y == kSide && g_nodes.Slot(edge.node2).y == kSide)
            ScalarFields(edge).hasBoundary = 1;
    }
    // The whole mesh on the page at zoom 1: 316 m at 1:1500 is 21 cm.
    g_horizontalScale = g_verticalScale = 1500;
}

void PrepareView(vh::DeviceContext& dc, const DrawView& view) {
    PrepareDrawView(dc, view, kSide / 2.0f, kSide / 2.0f);
}

// Setting up the view and the clip happens once, before the loop, so the time is that of drawing
// alone.
void DrawOn(benchmark::State& state, vh::DeviceContext& dc, const DrawView& view) {
    PrepareView(dc, view);
    const vh::Rect clip = DrawViewClip(dc);
    for (auto _ : state) vh::seepage::DrawSeepageProblem(dc, clip, 0);
}

void BM_RecordingWholePage(benchmark::State& state) {
    BuildLargeProblem();
    for (auto _ : state) {
        // A new context for each pass keeps the call count that of a single drawing. Making it and
        // preparing the view are part of the measured time here.
        vh::RecordingDc dc(vh::DeviceInfo{kDrawViewWidth, kDrawViewHeight, 96, 96});
        PrepareView(dc, DrawView{1.0f, false});
        const vh::Rect clip = DrawViewClip(dc);
        vh::seepage::DrawSeepageProblem(dc, clip, 0);
        benchmark::DoNotOptimize(dc.Calls().size());
        state.counters["calls"] = static_cast<double>(dc.Calls().size());
    }
}
BENCHMARK(BM_RecordingWholePage)->Unit(benchmark::kMillisecond);

void BM_RecordingZoomedIn(benchmark::State& state) {
    BuildLargeProblem();
    for (auto _ : state) {
        vh::RecordingDc dc(vh::DeviceInfo{kDrawViewWidth, kDrawViewHeight, 96, 96});
        // Lengths grow by the square root of 10, about 3.16, so the view covers a tenth of the
        // area it shows at zoom 1.
        PrepareView(dc, DrawView{std::sqrt(10.0f), true});
        const vh::Rect clip = DrawViewClip(dc);
        vh::seepage::DrawSeepageProblem(dc, clip, 0);
        state.counters["calls"] = static_cast<double>(dc.Calls().size());
    }
}
BENCHMARK(BM_RecordingZoomedIn)->Unit(benchmark::kMillisecond);

#ifdef VH_WITH_QT
void QtDraw(benchmark::State& state, const DrawView& view) {
    BuildLargeProblem();
    // The image is made once and not cleared between passes, so later passes draw over the earlier
    // picture.
    vh::OffscreenImage image(kDrawViewWidth, kDrawViewHeight);
    DrawOn(state, image.Dc(), view);
}

void BM_QtImageWholePage(benchmark::State& state) {
    QtDraw(state, DrawView{1.0f, false});
}
BENCHMARK(BM_QtImageWholePage)->Unit(benchmark::kMillisecond);

void BM_QtImageZoomedIn(benchmark::State& state) {
    QtDraw(state, DrawView{std::sqrt(10.0f), true});
}
BENCHMARK(BM_QtImageZoomedIn)->Unit(benchmark::kMillisecond);

// The same without node and element numbers: what the shapes cost.
void WithoutNumbers(benchmark::State& state, const DrawView& view) {
    // Needed although QtDraw builds too: if this benchmark runs first, ResetViewFlags would
    // otherwise be called after the two flags are cleared. QtDraw's own call then returns at once.
    BuildLargeProblem();
    g_viewFlags[kViewNodeNumbers] = g_viewFlags[kViewElementNumbers] = 0;
    QtDraw(state, view);
    // Sets both flags to 1 rather than to saved values, so that benchmarks run later draw the
    // numbers again.
    g_viewFlags[kViewNodeNumbers] = g_viewFlags[kViewElementNumbers] = 1;
}

void BM_QtImageWholePageNoNumbers(benchmark::State& state) {
    WithoutNumbers(state, DrawView{1.0f, false});
}
BENCHMARK(BM_QtImageWholePageNoNumbers)->Unit(benchmark::kMillisecond);

void BM_QtImageZoomedInNoNumbers(benchmark::State& state) {
    WithoutNumbers(state, DrawView{std::sqrt(10.0f), true});
}
BENCHMARK(BM_QtImageZoomedInNoNumbers)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
