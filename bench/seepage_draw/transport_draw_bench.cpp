// Mirren DEFINE's drawing of the mesh seepage_draw_bench draws for Wendal DEFINE (a square of 316 x 316
// 4-node elements, 100489 nodes) with every layer shown: the seepage benchmark's conditions as transport
// ones (C, Qm, qm and Cs nodes, exit reviews), an initial concentration on a third of the nodes, a particle
// in every tenth element, qm sides along the top, the infinite column and the flux sections. The same
// views: the whole page and a tenth of it zoomed in, recorded and, with Qt, drawn into an image.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/define_draw_view.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "platform/base/string_table.h"
#include "platform/gdi/recording_dc.h"
#include "transport/define/problem/transport_edge_list.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_particles.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/define/shell/transport_define_traits.h"
#include "transport/define/shell/transport_drawing.h"
#include "transport/define/shell/transport_view_flags.h"
#ifdef VH_WITH_QT
#include "platform/qt/painter/offscreen_image.h"
#endif

// Builds a transport problem in the global tables and times DrawTransportProblem over it.
// BuildLargeProblem does its work on the first call, and later benchmarks draw the same problem.
// Record makes a new recording context for each pass and reports the number of calls it received,
// while QtDraw prepares one image and draws into it repeatedly. In both, the view is prepared
// before the clip rectangle is taken from the context. The benchmark functions differ just in the
// zoom and the flag they pass.
extern const vh::StringTable g_mirren1StringTable;

using namespace vh::bench;
using namespace vh::framework;
using namespace vh::definecore;
using namespace vh::transport;

namespace {

constexpr int kSide = 316;

TransportDefineTraits g_traits;

// The order matters: string table and traits come first, then fresh tables, then nodes and
// elements, and the edge list before the loop that marks its edges. The static flag keeps a second
// call from appending everything again.
void BuildLargeProblem() {
    static bool built = false;
    if (built) return;
    built = true;
    vh::SetActiveStringTable(&g_mirren1StringTable);
    SetProductTraits(&g_traits);
    g_problem.tables = ProblemTables{};
    // Taken after the tables are replaced on the line above, since it refers to a part of them.
    TransportTables& t = TransportPart(g_problem);
    ResetPageState();
    vh::definecore::ResetViewFonts();
    // Ten materials, the last a null one, as the seepage benchmark's.
    t.materials.Slot(1).seepageFunction = 1;
    t.materials.Slot(1).longitudinalDispersivity = 1.0f;
    t.materials.Slot(1).transverseDispersivity = 0.1f;
    // Copies of material 1 carry its dispersivities along, so these must be set before the loop.
    // Just the seepage function differs: 0 for material 10.
    for (int m = 2; m <= 10; ++m) {
        auto material = t.materials.Slot(1);
        material.seepageFunction = m == 10 ? 0 : 1;
        t.materials.Append(material);
    }
    for (int row = 0; row <= kSide; ++row) {
        for (int column = 0; column <= kSide; ++column) {
            NodeRecord n;
            n.x = static_cast<float>(column);
            n.y = static_cast<float>(row);
            // The type is settled in a local variable first, because the exit review below depends
            // on the final choice. At row 316, column 0 it goes from concentration to unit mass
            // flux.
            int type = kTransportNoBoundary;
            if (column == 0) type = row % 2 == 0 ? kTransportConcentration : kTransportSourceConcentration;
            if (column == kSide) type = kTransportNodalMassFlux;
            if (row == kSide && column % 3 == 0) type = kTransportUnitMassFlux;
            ScalarFields(n).boundaryType = static_cast<std::uint8_t>(type);
            // Tests the final type, so a node overridden by a later condition is judged by what it
            // became. The top row gets no review whatever its type, as 316 % 5 is 1.
            if (TransportTypeTakesExitReview(type) && row % 5 == 0) ExitReview(n) = kTransportExitDispersion;
            // Picks nodes along diagonals: columns 0, 3, 6 in row 0 and columns 2, 5, 8 in row 1.
            if ((row + column) % 3 == 0) {
                InitialConditionType(n) = kTransportInitialConcentration;
                InitialConcentration(n) = 1.0f;
            }
            g_nodes.Append(n);
        }
    }
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            ElementRecord e;
            SetSquareElementCorners(e, kSide, row, column);
            // The division gives 0 to 9 over the 316 rows, so each of the ten materials gets a
            // band: row 31 has material 1, row 32 has material 2.
            e.material = static_cast<std::uint8_t>(1 + (row / 32) % 10);
            e.integrationOrder = 4;
            e.thickness = 1.0f;
            if (column == kSide - 1) e.xInfinity = 1;
            g_elements.Append(e);
        }
    }
    FluxSectionRecord flux;
    // Ten upright segments from y = 1 to y = 315, which belong to one section and stay inside the
    // mesh.
    for (int i = 0; i < 10; ++i)
        flux.segments.push_back(LineSegment{30.5f * (i + 1), 1.0f, 30.5f * (i + 1), kSide - 1.0f});
    flux.number = 1;
    g_fluxSections.Append(flux);
    BuildTransportEdgeList(g_problem, true, false, false);
    for (EdgeRecord& edge : g_edges) {
        // Selects the 316 outline edges along the top. Testing one node alone would also take in
        // the highest edge of the left and right sides.
        if (edge.element2 == 0 && g_nodes.Slot(edge.node1).y == kSide && g_nodes.Slot(edge.node2).y == kSide)
            ScalarFields(edge).hasBoundary = 1;
    }
    // Steps of ten in both directions give 32 x 32 = 1024 particles. Adding 0.5 puts each in the
    // middle of its element, away from shared edges.
    for (int row = 0; row < kSide; row += 10)
        for (int column = 0; column < kSide; column += 10) AddParticle(g_problem, column + 0.5f, row + 0.5f);
    // Flags count from 1 here, so the loop includes kTransportViewFlagCount itself and leaves
    // index 0 alone.
    for (int flag = 1; flag <= kTransportViewFlagCount; ++flag) g_transportViewFlags[flag] = 1;
    g_horizontalScale = g_verticalScale = 1500;
}

void PrepareView(vh::DeviceContext& dc, const DrawView& view) {
    PrepareDrawView(dc, view, kSide / 2.0f, kSide / 2.0f);
}

// Shared by both recording benchmarks. The context is made inside the loop so that its calls do
// not add up over the passes, which puts its set-up into the measured time.
void Record(benchmark::State& state, const DrawView& view) {
    BuildLargeProblem();
    for (auto _ : state) {
        vh::RecordingDc dc(vh::DeviceInfo{kDrawViewWidth, kDrawViewHeight, 96, 96});
        PrepareView(dc, view);
        const vh::Rect clip = DrawViewClip(dc);
        DrawTransportProblem(dc, clip, 0);
        // Assigned rather than added to, so the report shows the calls of the last pass.
        state.counters["calls"] = static_cast<double>(dc.CallCount());
    }
}

void BM_RecordingWholePage(benchmark::State& state) {
    Record(state, DrawView{1.0f, false});
}
BENCHMARK(BM_RecordingWholePage)->Unit(benchmark::kMillisecond);

void BM_RecordingZoomedIn(benchmark::State& state) {
    Record(state, DrawView{std::sqrt(10.0f), true});
}
BENCHMARK(BM_RecordingZoomedIn)->Unit(benchmark::kMillisecond);

#ifdef VH_WITH_QT
// Image, view and clip are set up before the loop, so the loop measures drawing alone, each pass
// over the picture left by the one before.
void QtDraw(benchmark::State& state, const DrawView& view) {
    BuildLargeProblem();
    vh::OffscreenImage image(kDrawViewWidth, kDrawViewHeight);
    PrepareView(image.Dc(), view);
    const vh::Rect clip = DrawViewClip(image.Dc());
    for (auto _ : state) DrawTransportProblem(image.Dc(), clip, 0);
}

void BM_QtImageWholePage(benchmark::State& state) {
    QtDraw(state, DrawView{1.0f, false});
}
BENCHMARK(BM_QtImageWholePage)->Unit(benchmark::kMillisecond);

void BM_QtImageZoomedIn(benchmark::State& state) {
    QtDraw(state, DrawView{std::sqrt(10.0f), true});
}
BENCHMARK(BM_QtImageZoomedIn)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
