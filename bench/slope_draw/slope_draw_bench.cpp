// Repainting a slope result of 316 x 316 slip centres (10^5) with 20 factor contours, each level
// labelled: the whole view into a Qt backing image of a 1008 x 768 view with the centres as dots and
// with every centre's factor, the rectangle of one contour label, and the PDF the drawing prints to.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "platform/base/string_table.h"
#include "platform/gdi/pdf_dc.h"
#include "slope/contour/draw/slope_result_drawing.h"
#include "slope/contour/factor_contours.h"
#ifdef VH_WITH_QT
#include "platform/qt/painter/offscreen_image.h"
#endif

extern const vh::StringTable g_bravik3StringTable;

using namespace vh::slope;

namespace {

constexpr int kSide = 316;
constexpr int kViewWidth = 1008;
constexpr int kViewHeight = 768;

// The grid over [0, 100]^2 with a bowl of factors, a few centres without a solution, 20 levels over it
// and the middle segment of every level labelled.
SlopeResultProblem& Problem() {
    static SlopeResultProblem p = [] {
        // The texts of the codes ("E999") are the program's.
        vh::SetActiveStringTable(&g_bravik3StringTable);
        SlopeResultProblem r;
        r.data.settings.slipOption = SlipSurfaceOption::GridAndRadius;
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                SlipCentre c;
                c.number = j * kSide + i + 1;
                c.x = 100.0f * static_cast<float>(i) / (kSide - 1);
                c.y = 100.0f * static_cast<float>(j) / (kSide - 1);
                r.surfaces.centres.push_back(c);
                const float x = (c.x - 40) / 100, y = (c.y - 60) / 100;
                r.centreMinima.push_back((i * 7 + j) % 997 == 0 ? 999.0f : 1.0f + 2.0f * (x * x + y * y));
            }
        BuildCentreGridCells(kSide - 1, kSide - 1, kSide * kSide, r.cells);
        r.levels = {20, 1.05f, 0.05f};
        BuildFactorOfSafetyContours(r.surfaces.centres, r.centreMinima, r.cells, r.levels, 1e-4f, r.contours);
        for (vh::contourcore::ContourLineSet& level : r.contours)
            if (!level.empty()) level[level.size() / 2].labelled = 1;
        vh::framework::ResetPageState();
        vh::framework::ResetViewFonts();
        // 100 m at 1:500 is 20 cm: the grid fills the view at zoom 1.
        vh::framework::g_horizontalScale = vh::framework::g_verticalScale = 500;
        vh::framework::UpdatePageMapping();
        return r;
    }();
    return p;
}

SlopeDrawItems Items(bool allFactors) {
    SlopeDrawItems items;
    items.allFactors = allFactors;
    return items;
}

SlopeDrawTarget PageTarget() {
    SlopeDrawTarget target;
    target.pageFlag = 0;
    return target;
}

void Counters(benchmark::State& state) {
    std::size_t segments = 0;
    for (const auto& level : Problem().contours) segments += level.size();
    state.counters["centres"] = static_cast<double>(Problem().surfaces.centres.size());
    state.counters["segments"] = static_cast<double>(segments);
}

#ifdef VH_WITH_QT
void PrepareView(vh::DeviceContext& dc) {
    dc.SetMapMode(MM_LOMETRIC);
    const vh::Point corner = vh::framework::WorldToPage(0, 100, 0);
    dc.SetWindowOrg(corner.x - 20, corner.y + 20);
}

void BM_QtRepaint(benchmark::State& state) {
    SlopeResultProblem& p = Problem();
    const SlopeDrawItems items = Items(state.range(0) != 0);
    vh::OffscreenImage image(kViewWidth, kViewHeight);
    PrepareView(image.Dc());
    const vh::Rect clip = image.Dc().DPtoLP(vh::Rect{0, 0, kViewWidth, kViewHeight});
    for (auto _ : state) DrawSlopeResults(image.Dc(), clip, p, items, PageTarget());
    Counters(state);
}
// 0: the centres as dots; 1: every centre's factor beside it.
BENCHMARK(BM_QtRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A small repaint about a label in the middle of the grid, every factor shown.
void BM_QtRepaintLabelRectangle(benchmark::State& state) {
    SlopeResultProblem& p = Problem();
    const SlopeDrawItems items = Items(true);
    vh::OffscreenImage image(kViewWidth, kViewHeight);
    PrepareView(image.Dc());
    const vh::Point middle = vh::framework::WorldToPage(50, 50, 0);
    const vh::Rect clip{middle.x - 60, middle.y - 30, middle.x + 60, middle.y + 30};
    for (auto _ : state) DrawSlopeResults(image.Dc(), clip, p, items, PageTarget());
    Counters(state);
}
BENCHMARK(BM_QtRepaintLabelRectangle)->Unit(benchmark::kMillisecond);
#endif

// The drawing printed to a PDF page of 8.5 x 11 in at 300 dpi, every factor shown.
void BM_PdfExport(benchmark::State& state) {
    SlopeResultProblem& p = Problem();
    const SlopeDrawItems items = Items(true);
    std::size_t bytes = 0;
    for (auto _ : state) {
        vh::DeviceInfo page;
        page.widthPixels = 2550;
        page.heightPixels = 3300;
        page.dpiX = page.dpiY = 300;
        vh::PdfDc pdf(page);
        pdf.SetMapMode(MM_LOMETRIC);
        const vh::Rect clip = pdf.DPtoLP(vh::Rect{0, 0, page.widthPixels, page.heightPixels});
        DrawSlopeResults(pdf, clip, p, items, PageTarget());
        bytes = pdf.Document().size();
    }
    state.counters["pdf_MB"] = static_cast<double>(bytes) / 1e6;
    Counters(state);
}
BENCHMARK(BM_PdfExport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
