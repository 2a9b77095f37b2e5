// A full repaint of a slope problem of a thousand points, fifty soil lines and an imported mesh of ten
// thousand elements with every view flag on: on the recording context and into a Qt backing image of a
// 1008 x 768 view.
#include <benchmark/benchmark.h>

#include "framework/page/page_state.h"
#include "platform/gdi/recording_dc.h"
#include "slope/define/drawing/slope_model_painter.h"
#include "slope/files/slope_problem.h"
#ifdef VH_WITH_QT
#include "platform/qt/painter/offscreen_image.h"
#endif

namespace {

using namespace vh::slope;

constexpr int kViewWidth = 1008;
constexpr int kViewHeight = 768;
constexpr int kSide = 100;  // mesh of 100 x 100 elements
constexpr int kLines = 50;
constexpr int kPointsPerLine = 20;

// Builds the problem on the first call and returns the same object afterwards. That call also sets
// the global page scales, zoom and mapping, so a benchmark must call this before it converts
// coordinates or paints.
SlopeProblem& LargeProblem() {
    static SlopeProblem problem;
    static bool built = false;
    if (built) return problem;
    built = true;
    NewSlopeProblem(problem, 1);
    vh::framework::ResetPageState();
    // 50 lines of 20 points each, one above the other across 100 m.
    for (int line = 0; line < kLines; ++line) {
        LineRecord record;
        for (int k = 0; k < kPointsPerLine; ++k) {
            SlopePointRecord p;
            // Dividing by 19 puts the first point at x = 0 and the last at x = 100.
            p.x = static_cast<float>(k * 100.0 / (kPointsPerLine - 1));
            p.y = static_cast<float>(100 - 2 * line - (k % 3));
            // The line refers to its points by what Append returns, so a point has to be appended
            // before its line.
            record.points[k] = problem.points.Append(p);
        }
        problem.lines.Append(record);
        SlopeSoilRecord soil;
        // Five shades in turn, 0x30 to 0xF0, which stay within the lowest byte.
        soil.colour = 0x02000000u | static_cast<unsigned>(0x30 * (line % 5 + 1));
        problem.soils.Append(soil);
    }
    // Both loops include kSide, since 100 elements need 101 nodes along a side: 10,201 in all.
    for (int row = 0; row <= kSide; ++row)
        for (int column = 0; column <= kSide; ++column)
            problem.meshNodes.Append({0, static_cast<float>(column), static_cast<float>(row)});
    // Node numbers start at 1 and follow the append order above, row by row: node(0, 0) is 1,
    // node(1, 0) is 102 and node(100, 100) is 10,201. The first element therefore has the corners
    // 1, 2, 103, 102.
    const auto node = [](int row, int column) { return row * (kSide + 1) + column + 1; };
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            problem.meshElements.Append({0,
                                         {node(row, column), node(row, column + 1), node(row + 1, column + 1),
                                          node(row + 1, column), 0, 0, 0, 0},
                                         4});
    problem.meshPresent = true;
    vh::framework::g_horizontalScale = vh::framework::g_verticalScale = 500;
    vh::framework::g_zoom = 1;
    // Called once the scales and zoom are set, so that the mapping is made from the new values.
    vh::framework::UpdatePageMapping();
    return problem;
}

void Paint(benchmark::State& state, vh::DeviceContext& dc) {
    SlopeProblem& problem = LargeProblem();
    dc.SetMapMode(MM_LOMETRIC);
    // DPtoLP converts by the mapping mode in force, so the mode is set first.
    const vh::Rect clip = dc.DPtoLP(vh::Rect{0, 0, kViewWidth, kViewHeight});
    for (auto _ : state) PaintSlopeModel(dc, clip, problem, 0);
}

void BM_RecordingFullRepaint(benchmark::State& state) {
    SlopeProblem& problem = LargeProblem();
    for (auto _ : state) {
        // A new context for each repaint keeps the call count to one repaint; its construction is
        // timed too.
        vh::RecordingDc dc(vh::DeviceInfo{kViewWidth, kViewHeight, 96, 96});
        dc.SetMapMode(MM_LOMETRIC);
        PaintSlopeModel(dc, dc.DPtoLP(vh::Rect{0, 0, kViewWidth, kViewHeight}), problem, 0);
        state.counters["calls"] = static_cast<double>(dc.Calls().size());
    }
}
BENCHMARK(BM_RecordingFullRepaint)->Unit(benchmark::kMillisecond);

#ifdef VH_WITH_QT
void BM_QtImageFullRepaint(benchmark::State& state) {
    vh::OffscreenImage image(kViewWidth, kViewHeight);
    Paint(state, image.Dc());
}
BENCHMARK(BM_QtImageFullRepaint)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
