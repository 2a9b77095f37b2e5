#include "platform/chart/line_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/recording_dc.h"

namespace {

using vh::DrawCall;
using vh::DrawOp;

const vh::Rect kArea{0, 0, 480, 360};

std::vector<const DrawCall*> CallsOf(const vh::RecordingDc& dc, DrawOp op) {
    std::vector<const DrawCall*> out;
    for (const DrawCall& c : dc.Calls())
        if (c.op == op) out.push_back(&c);
    return out;
}

const DrawCall* TextCall(const vh::RecordingDc& dc, const std::string& text) {
    for (const DrawCall& c : dc.Calls())
        if (c.op == DrawOp::Text && c.text == text) return &c;
    return nullptr;
}

// The graph a solver draws of one step's vector norms.
void DefineNormGraph(vh::LineChart& chart, const std::vector<double>& norms, unsigned extraOptions) {
    std::vector<double> iterations;
    for (size_t i = 0; i < norms.size(); ++i) iterations.push_back(static_cast<double>(i + 1));
    chart.ClearData();
    chart.BeginDataDefinition();
    chart.SetGraphTitle("Step Number 3");
    chart.SetBottomTitle("Iteration #");
    chart.SetLeftTitle("Vector Norm");
    chart.SetXAxisOptions(vh::kChartAxisAutomatic);
    chart.SetSymbols({7});
    chart.SetLineStyles({1});
    chart.SetColors({2});
    ASSERT_TRUE(chart.SetYData(static_cast<int>(norms.size()), 1, norms.data()));
    ASSERT_TRUE(chart.SetXData(static_cast<int>(iterations.size()), iterations.data()));
    chart.DrawGraph(vh::kChartLinear, vh::kChartBaseOption | vh::kChartGrid | extraOptions, 0);
    chart.EndDataDefinition();
}

TEST(LineChart, DrawsTitlesAxesAndTheSeries) {
    vh::LineChart chart;
    DefineNormGraph(chart, {10, 4, 1}, vh::kChartSymbols | vh::kChartThickLines);
    chart.SetXAxisOptions(vh::kChartAxisFixed, 4, 1, 4.0);  // a short run: whole-number marks 1 to 4
    vh::RecordingDc dc;
    vh::ChartLayout layout = chart.Paint(dc, kArea);
    ASSERT_TRUE(layout.drawn);

    ASSERT_NE(TextCall(dc, "Step Number 3"), nullptr);
    ASSERT_NE(TextCall(dc, "Iteration #"), nullptr);
    const DrawCall* left = TextCall(dc, "Vector Norm");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->state.font.escapement, 900);
    for (const char* mark : {"1", "2", "3", "4"}) EXPECT_NE(TextCall(dc, mark), nullptr) << mark;
    EXPECT_EQ(TextCall(dc, "5"), nullptr);

    auto lines = CallsOf(dc, DrawOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    const DrawCall& series = *lines[0];
    ASSERT_EQ(series.points.size(), 3u);
    EXPECT_EQ(series.state.pen.color, vh::ChartPaletteColor(2));
    EXPECT_EQ(series.state.pen.width, 2);
    EXPECT_TRUE(series.state.clipped);
    // Iterations 1..3 of an axis from 1 to 4: the first point on the left edge, equal spacing.
    EXPECT_EQ(series.points[0].x, layout.plot.left);
    EXPECT_NEAR(series.points[1].x - series.points[0].x, series.points[2].x - series.points[1].x, 1);
    // Falling norms go down the plot (device y grows downwards).
    EXPECT_LT(series.points[0].y, series.points[1].y);
    EXPECT_LT(series.points[1].y, series.points[2].y);

    // Symbol 7 is a filled square in the series colour at every point.
    auto squares = CallsOf(dc, DrawOp::Rectangle);
    int symbols = 0;
    for (const DrawCall* r : squares)
        if (r->state.brush.style == BS_SOLID && r->state.brush.color == vh::ChartPaletteColor(2)) ++symbols;
    EXPECT_EQ(symbols, 3);
}

TEST(LineChart, OptionsChangeGridSymbolsAndColours) {
    struct Case {
        const char* name;
        unsigned options;
        bool grid, symbols, black;
    } cases[] = {
        {"grid only", vh::kChartBaseOption | vh::kChartGrid, true, false, false},
        {"no grid", vh::kChartBaseOption, false, false, false},
        {"monochrome symbols", vh::kChartBaseOption | vh::kChartSymbols | vh::kChartMonochrome, false, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vh::LineChart chart;
        DefineNormGraph(chart, {5, 3, 2, 1}, 0);
        chart.DrawGraph(vh::kChartLinear, c.options, 0);
        vh::RecordingDc dc;
        vh::ChartLayout layout = chart.Paint(dc, kArea);
        int dotted = 0;
        for (const DrawCall* l : CallsOf(dc, DrawOp::Line)) dotted += l->state.pen.style == PS_DOT;
        EXPECT_EQ(dotted, c.grid ? static_cast<int>(layout.x.marks.size() + layout.y.marks.size()) : 0);
        EXPECT_EQ(CallsOf(dc, DrawOp::Rectangle).size(), c.symbols ? 5u : 1u);  // the frame and the symbols
        EXPECT_EQ(CallsOf(dc, DrawOp::Polyline)[0]->state.pen.color,
                  c.black ? vh::Rgb(0, 0, 0) : vh::ChartPaletteColor(2));
    }
}

// The symbols of one graph: every symbol's box (squares and circles) in the order drawn.
std::vector<vh::Rect> SymbolBoxes(const vh::RecordingDc& dc, const vh::Rect& plot) {
    std::vector<vh::Rect> boxes;
    for (const DrawCall& c : dc.Calls())
        if ((c.op == DrawOp::Rectangle || c.op == DrawOp::Ellipse) && c.rect != plot &&
            c.rect.Width() == c.rect.Height())
            boxes.push_back(c.rect);
    return boxes;
}

TEST(LineChart, SymbolsKeepOneSizeThatFollowsTheGraphAndNeverMerge) {
    vh::LineChart chart;
    DefineNormGraph(chart, {5, 3, 2, 1}, vh::kChartSymbols);
    chart.SetTextSize(12.0);
    chart.SetLegendTexts({"Norm"});
    auto paint = [&](const vh::Rect& area) {
        vh::RecordingDc dc;
        const vh::ChartLayout layout = chart.Paint(dc, area);
        const vh::Rect frame{layout.plot.left, layout.plot.top, layout.plot.right + 1,
                             layout.plot.bottom + 1};
        return std::make_pair(layout, SymbolBoxes(dc, frame));
    };
    // Four points and the legend's sample: one size for all of them.
    const auto [small, smallBoxes] = paint(vh::Rect{0, 0, 640, 480});
    ASSERT_EQ(smallBoxes.size(), 5u);
    for (const vh::Rect& box : smallBoxes) EXPECT_EQ(box.Width(), smallBoxes[0].Width());
    EXPECT_EQ(smallBoxes[0].Width(), 2 * small.symbolRadius + 1);
    // Twice the window: twice the symbols.
    const auto [large, largeBoxes] = paint(vh::Rect{0, 0, 1280, 960});
    EXPECT_EQ(large.symbolRadius, 2 * small.symbolRadius);

    // Long runs on a small graph: the symbols shrink, and where even the smallest would touch, points
    // go unmarked, so that the marks stay apart instead of merging into a bar.
    for (int count : {40, 400}) {
        SCOPED_TRACE(count);
        std::vector<double> norms;
        for (int i = 0; i < count; ++i) norms.push_back(7.13 + 0.0001 * (i % 3));
        DefineNormGraph(chart, norms, vh::kChartSymbols);
        chart.SetTextSize(12.0);
        const auto [dense, denseBoxes] = paint(vh::Rect{0, 0, 480, 360});
        EXPECT_LT(dense.symbolRadius, small.symbolRadius);
        ASSERT_GE(denseBoxes.size(), 20u);
        for (std::size_t i = 1; i < denseBoxes.size(); ++i) {
            const vh::Rect &a = denseBoxes[i - 1], &b = denseBoxes[i];
            const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            EXPECT_FALSE(overlap) << "symbols " << i - 1 << " and " << i;
        }
    }
}

// Points at the ends of both axes (the first iteration, the largest and the smallest norm, an axis that
// ends on them) keep their whole symbols inside the frame, clear of its lines; without symbols the values
// reach the frame.
TEST(LineChart, SymbolsAtTheAxesEndsStayClearOfTheFrame) {
    vh::LineChart chart;
    DefineNormGraph(chart, {5, 3, 2, 1}, vh::kChartSymbols | vh::kChartThickLines);
    chart.SetXAxisOptions(vh::kChartAxisFixed, 4, 1, 4.0);
    chart.SetYAxisOptions(vh::kChartAxisFixed, 5, 1, 5.0);
    chart.SetTextSize(12.0);
    vh::RecordingDc dc;
    const vh::ChartLayout layout = chart.Paint(dc, vh::Rect{0, 0, 640, 480});
    const vh::Rect& frame = layout.frame;
    const vh::Rect drawnFrame{frame.left, frame.top, frame.right + 1, frame.bottom + 1};
    ASSERT_EQ(CallsOf(dc, DrawOp::Rectangle).front()->rect, drawnFrame);
    const std::vector<vh::Rect> symbols = SymbolBoxes(dc, drawnFrame);
    ASSERT_EQ(symbols.size(), 4u);
    // The first and the last point stand on the value area's corners.
    EXPECT_EQ(symbols.front().left + layout.symbolRadius, layout.plot.left);
    EXPECT_EQ(symbols.front().top + layout.symbolRadius, layout.plot.top);
    EXPECT_EQ(symbols.back().right - 1 - layout.symbolRadius, layout.plot.right);
    EXPECT_EQ(symbols.back().bottom - 1 - layout.symbolRadius, layout.plot.bottom);
    // Outlined by the series' thick pen, half of whose width lies outside the symbol's box.
    const DrawCall* firstSymbol = nullptr;
    for (const DrawCall& c : dc.Calls())
        if (c.op == DrawOp::Rectangle && c.rect == symbols.front()) firstSymbol = &c;
    ASSERT_NE(firstSymbol, nullptr);
    const int half = (firstSymbol->state.pen.width + 1) / 2;
    EXPECT_GE(half, 1);
    for (const vh::Rect& box : symbols)
        EXPECT_TRUE(box.left - half > frame.left && box.right + half <= frame.right &&
                    box.top - half > frame.top && box.bottom + half <= frame.bottom)
            << "symbol at " << box.left << "," << box.top;
    // The ticks stand at the values, under the frame: the first and the last at the value area's ends.
    std::vector<int> ticks;
    for (const DrawCall* l : CallsOf(dc, DrawOp::Line))
        if (l->points[0].y == frame.bottom && l->points[1].y > frame.bottom) ticks.push_back(l->points[0].x);
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks.front(), layout.plot.left);
    EXPECT_EQ(ticks.back(), layout.plot.right);

    DefineNormGraph(chart, {5, 3, 2, 1}, 0);
    vh::RecordingDc plain;
    const vh::ChartLayout lines = chart.Paint(plain, vh::Rect{0, 0, 640, 480});
    EXPECT_EQ(lines.plot, lines.frame);
}

TEST(LineChart, LogarithmicScaleSpacesDecadesEvenly) {
    vh::LineChart chart;
    DefineNormGraph(chart, {1e-3, 1e-1, 10}, 0);
    chart.DrawGraph(vh::kChartLogarithmic, vh::kChartBaseOption, 0);
    vh::RecordingDc dc;
    vh::ChartLayout layout = chart.Paint(dc, kArea);
    ASSERT_TRUE(layout.y.logarithmic);
    const auto& p = CallsOf(dc, DrawOp::Polyline)[0]->points;
    EXPECT_NEAR(p[1].y - p[0].y, p[2].y - p[1].y, 1);
    EXPECT_EQ(p[2].y, layout.plot.top);
    EXPECT_EQ(p[0].y, layout.plot.bottom);
    EXPECT_NE(TextCall(dc, "1E-003"), nullptr);
    EXPECT_NE(TextCall(dc, "1E+001"), nullptr);

    // A value of 0 cannot go on a logarithmic axis: the graph is drawn linear instead.
    DefineNormGraph(chart, {0, 1e-1, 10}, 0);
    chart.DrawGraph(vh::kChartLogarithmic, vh::kChartBaseOption, 0);
    vh::RecordingDc linear;
    EXPECT_FALSE(chart.Paint(linear, kArea).y.logarithmic);
}

TEST(LineChart, LegendNamesEverySeriesBesideThePlot) {
    const double y[] = {1, 10, 2, 20, 3, 30};  // row by row: a column per series
    const double x[] = {0, 1, 2};
    vh::LineChart chart;
    chart.BeginDataDefinition();
    chart.SetColors({4, 9});
    ASSERT_TRUE(chart.SetYData(3, 2, y));
    ASSERT_TRUE(chart.SetXData(3, x));
    chart.DrawGraph(vh::kChartLinear, vh::kChartBaseOption, 0);
    chart.EndDataDefinition();
    vh::RecordingDc plainDc;
    const vh::Rect plainPlot = chart.Paint(plainDc, kArea).plot;

    chart.SetLegendTexts({"Node 12", "Node 40"});
    vh::RecordingDc dc;
    const vh::Rect plot = chart.Paint(dc, kArea).plot;
    EXPECT_LT(plot.right, plainPlot.right);
    const DrawCall* first = TextCall(dc, "Node 12");
    const DrawCall* second = TextCall(dc, "Node 40");
    ASSERT_TRUE(first && second);
    EXPECT_GT(first->points[0].x, plot.right);
    EXPECT_LT(first->points[0].y, second->points[0].y);

    auto polylines = CallsOf(dc, DrawOp::Polyline);
    ASSERT_EQ(polylines.size(), 2u);
    // The second series starts at 10 on an axis from 0 to 30.
    EXPECT_NEAR(polylines[1]->points[0].y, plot.bottom - plot.Height() / 3.0, 1);
    // The legend's sample lines carry the series colours.
    std::vector<vh::ColorRef> samples;
    for (const DrawCall* l : CallsOf(dc, DrawOp::Line))
        if (l->points[0].x > plot.right && l->points[0].y == l->points[1].y)
            samples.push_back(l->state.pen.color);
    EXPECT_EQ(samples, (std::vector<vh::ColorRef>{vh::ChartPaletteColor(4), vh::ChartPaletteColor(9)}));
}

TEST(LineChart, DrawsNothingUntilAskedAndAfterClearing) {
    vh::LineChart chart;
    vh::RecordingDc dc;
    EXPECT_FALSE(chart.Paint(dc, kArea).drawn);
    DefineNormGraph(chart, {3, 2}, 0);
    chart.ClearData();
    EXPECT_FALSE(chart.Paint(dc, kArea).drawn);
    EXPECT_TRUE(dc.Calls().empty());

    // Bad counts leave the data as it was.
    const double y[] = {1, 2};
    EXPECT_TRUE(chart.SetYData(2, 1, y));
    EXPECT_FALSE(chart.SetYData(-1, 1, y));
    EXPECT_FALSE(chart.SetYData(2, 1, nullptr));
    EXPECT_EQ(chart.PointCount(), 2);
}

}  // namespace

namespace {

// A histogram of four classes with a curve over it, labelled every second class, and a marker line: the
// bars stand side by side from 0 in the first series' colour, the curve goes through the bars' middles,
// only the labelled classes are named, and a line outside the values is left out.
TEST(LineChart, DrawsBarsWithALineOverThemAndLinesAmongTheValues) {
    vh::LineChart chart;
    chart.BeginDataDefinition();
    const double values[] = {10, 12, 40, 35, 30, 38, 20, 15};  // bar, curve per row
    ASSERT_TRUE(chart.SetYData(4, 2, values));
    chart.SetColors({12, 1});
    chart.SetXLabels({"1.1", "1.3", "1.5", "1.7"}, 2);
    chart.AddOverlayLine(1, 0, 1, 30, PS_DASH, 12);
    chart.AddOverlayLine(9, 0, 9, 30, PS_DASH, 12);  // beyond the last class
    chart.DrawGraph(vh::kChartBarsUnderLines, vh::kChartBaseOption, 0);
    chart.EndDataDefinition();
    vh::RecordingDc dc;
    const vh::ChartLayout layout = chart.Paint(dc, kArea);
    ASSERT_TRUE(layout.drawn);

    std::vector<const DrawCall*> bars;
    for (const DrawCall* c : CallsOf(dc, DrawOp::Rectangle))
        if (c->state.brush.color == vh::ChartPaletteColor(12)) bars.push_back(c);
    ASSERT_EQ(bars.size(), 4u);
    for (std::size_t i = 0; i + 1 < bars.size(); ++i)
        EXPECT_NEAR(bars[i]->rect.right, bars[i + 1]->rect.left + 1, 1);
    for (const DrawCall* bar : bars) EXPECT_NEAR(bar->rect.bottom, layout.plot.bottom + 1, 1);
    // The tallest bar is the third.
    EXPECT_LT(bars[2]->rect.top, bars[0]->rect.top);

    const std::vector<const DrawCall*> lines = CallsOf(dc, DrawOp::Polyline);
    ASSERT_FALSE(lines.empty());
    const DrawCall* curve = lines.back();
    ASSERT_EQ(curve->points.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(curve->points[i].x, (bars[i]->rect.left + bars[i]->rect.right) / 2.0, 1.5);

    EXPECT_NE(TextCall(dc, "1.1"), nullptr);
    EXPECT_NE(TextCall(dc, "1.5"), nullptr);
    EXPECT_EQ(TextCall(dc, "1.3"), nullptr);

    int markers = 0;
    for (const DrawCall* c : CallsOf(dc, DrawOp::Line))
        if (c->state.pen.style == PS_DASH && c->state.pen.color == vh::ChartPaletteColor(12)) ++markers;
    EXPECT_EQ(markers, 1);
}

// Large values in a small window: the horizontal labels ("200000", "400000" ...) never run into each
// other, and every mark keeps its tick whether labelled or not; the vertical ones neither.
TEST(LineChart, AxisLabelsThatWouldRunTogetherAreThinned) {
    vh::LineChart chart;
    const std::vector<double> y = {0, 250000, 500000, 750000, 1000000};
    const std::vector<double> x = {0, 250000, 500000, 750000, 1000000};
    chart.BeginDataDefinition();
    chart.SetXAxisOptions(vh::kChartAxisAutomatic);
    ASSERT_TRUE(chart.SetYData(5, 1, y.data()));
    ASSERT_TRUE(chart.SetXData(5, x.data()));
    chart.DrawGraph(vh::kChartLinear, vh::kChartBaseOption, 0);
    chart.EndDataDefinition();
    for (const vh::Rect area : {vh::Rect{0, 0, 220, 120}, vh::Rect{0, 0, 480, 360}}) {
        vh::RecordingDc dc;
        const vh::ChartLayout layout = chart.Paint(dc, area);
        ASSERT_TRUE(layout.drawn);
        struct Label {
            int left, right, top, bottom;
        };
        std::vector<Label> below, beside;
        for (const DrawCall& c : dc.Calls()) {
            if (c.op != DrawOp::Text || c.text.find_first_not_of("0123456789") != std::string::npos) continue;
            dc.SelectFont(c.state.font);
            const vh::Size size = dc.GetTextExtent(c.text);
            const vh::Point at = c.points[0];
            if (at.y > layout.plot.bottom)
                below.push_back({at.x - size.cx / 2, at.x + size.cx / 2, at.y, at.y + size.cy});
            else if (at.x < layout.plot.left)
                beside.push_back({at.x - size.cx, at.x, at.y, at.y + size.cy});
        }
        ASSERT_GE(below.size(), 2u) << area.right;
        ASSERT_GE(beside.size(), 2u) << area.right;
        for (std::size_t i = 1; i < below.size(); ++i)
            EXPECT_LT(below[i - 1].right, below[i].left)
                << area.right << ": labels " << i - 1 << " and " << i;
        for (std::size_t i = 1; i < beside.size(); ++i)
            EXPECT_LE(beside[i].bottom, beside[i - 1].top)
                << area.right << ": labels " << i - 1 << " and " << i;
        // A tick at every mark of the scale, below the plot.
        int ticks = 0;
        for (const DrawCall& c : dc.Calls())
            if (c.op == DrawOp::Line && c.points.size() == 2 && c.points[0].y == layout.plot.bottom &&
                c.points[1].y == layout.plot.bottom + 4)
                ++ticks;
        EXPECT_EQ(ticks, static_cast<int>(layout.x.marks.size())) << area.right;
        if (area.right == 480) {
            EXPECT_EQ(below.size(), layout.x.marks.size());
        }
    }
}

}  // namespace
