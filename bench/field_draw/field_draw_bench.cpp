// Repainting a field result of 10^5 and 10^6 nodes with its contours shaded and lined (20 levels, one
// shade per interval): the whole view into a Qt backing image of a 1008 x 768 view, the rectangle of one
// contour label at 10^6 nodes, and the size of the enhanced metafile the drawing exports at 10^6 nodes.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/contoured_square_view.h"
#include "contourcore/contours/contour_state.h"
#include "contourcore/draw/label_geometry.h"
#include "contourcore/fielddraw/field_drawing.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/page/page_state.h"
#include "platform/gdi/metafile_recorder.h"
#ifdef VH_WITH_QT
#include "platform/qt/painter/offscreen_image.h"
#endif

using namespace vh::contourcore;

namespace {

// side x side quadrilaterals over [0, 100]^2, interior nodes moved by up to a fifth of a cell, a field
// with hills and valleys; its contours generated.
void BuildResult(int side) {
    static int built = 0;
    if (built == side) return;
    built = side;
    vh::bench::ShowContouredSquare(side);
    // One label on the middle level.
    std::vector<ContourLineSet>& lines = g_contours.lines;
    ContourLineSet& middle = lines[lines.size() / 2];
    if (!middle.empty()) middle[middle.size() / 2].labelled = 1;
}

void Counters(benchmark::State& state) {
    std::size_t polygons = 0, segments = 0;
    for (const ShadingPolygonSet& band : g_contours.bands) polygons += band.size();
    for (const ContourLineSet& level : g_contours.lines) segments += level.size();
    state.counters["nodes"] = static_cast<double>(g_resultProblem.nodes.size());
    state.counters["polygons"] = static_cast<double>(polygons);
    state.counters["segments"] = static_cast<double>(segments);
}

// The rectangle of the labelled segment's label, in page units (page-top form), grown by half a font height.
vh::Rect LabelArea(vh::DeviceContext& dc) {
    for (std::size_t k = 0; k < g_contours.lines.size(); ++k)
        for (std::size_t i = 0; i < g_contours.lines[k].size(); ++i) {
            const ContourSegment& s = g_contours.lines[k][i];
            if (!s.labelled) continue;
            const vh::Point a = vh::framework::WorldToPage(s.x1, s.y1, 0);
            const vh::Point b = vh::framework::WorldToPage(s.x2, s.y2, 0);
            const vh::LogFont font = LabelFont(dc, g_resultSettings.contourLabelSize);
            dc.SelectFont(font);
            const vh::Size extent =
                dc.GetTextExtent(ContourValueLabelText(GetContourLevelValue(static_cast<int>(k))));
            vh::Point corners[4];
            LabelBoxCorners(SegmentMidpoint(a, b), extent, SegmentEscapement(a, b), corners);
            vh::Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
            for (const vh::Point& c : corners) {
                r.left = std::min(r.left, c.x);
                r.right = std::max(r.right, c.x);
                r.top = std::min(r.top, c.y);
                r.bottom = std::max(r.bottom, c.y);
            }
            const int grow = font.height / 2;
            return vh::Rect{r.left - grow, r.top - grow, r.right + grow, r.bottom + grow};
        }
    return vh::Rect{};
}

#ifdef VH_WITH_QT
void BM_QtRepaintShadedAndLined(benchmark::State& state) {
    BuildResult(static_cast<int>(state.range(0)));
    vh::OffscreenImage image(vh::bench::kResultViewWidth, vh::bench::kResultViewHeight);
    vh::bench::PrepareContouredSquareView(image.Dc());
    const vh::Rect clip =
        image.Dc().DPtoLP(vh::Rect{0, 0, vh::bench::kResultViewWidth, vh::bench::kResultViewHeight});
    for (auto _ : state) DrawFieldResults(image.Dc(), clip, 0);
    Counters(state);
}
BENCHMARK(BM_QtRepaintShadedAndLined)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_QtRepaintLabelRectangle(benchmark::State& state) {
    BuildResult(static_cast<int>(state.range(0)));
    vh::OffscreenImage image(vh::bench::kResultViewWidth, vh::bench::kResultViewHeight);
    vh::bench::PrepareContouredSquareView(image.Dc());
    const vh::Rect clip = LabelArea(image.Dc());
    for (auto _ : state) DrawFieldResults(image.Dc(), clip, 0);
    state.counters["clip_width"] = clip.right - clip.left;
    Counters(state);
}
BENCHMARK(BM_QtRepaintLabelRectangle)->Arg(1000)->Unit(benchmark::kMillisecond);
#endif

// The whole mesh recorded and written as an enhanced metafile.
void BM_EnhancedMetafileExport(benchmark::State& state) {
    BuildResult(static_cast<int>(state.range(0)));
    const vh::Point lowLeft = vh::framework::WorldToPage(0, 0, 0);
    const vh::Point highRight = vh::framework::WorldToPage(100, 100, 0);
    const vh::MetafileArea area{lowLeft.x, lowLeft.y, highRight.x, highRight.y};
    std::size_t bytes = 0;
    for (auto _ : state) {
        vh::MetafileRecorder recorder(area);
        DrawFieldResults(recorder, vh::Rect{area.left, area.top, area.right, area.bottom}, 0);
        bytes = recorder.EnhancedMetafile().size();
    }
    state.counters["emf_MB"] = static_cast<double>(bytes) / 1e6;
    Counters(state);
}
BENCHMARK(BM_EnhancedMetafileExport)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
