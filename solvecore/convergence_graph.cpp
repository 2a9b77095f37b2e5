/*
 * Stores the points of a convergence graph and turns a chosen range of them into a line chart.
 * StoreGraphPoint adds a point and its result tells the caller whether to redraw;
 * PlotConvergenceGraph later cuts the range out of the plotted series. Iteration n sits at index n
 * - 1 of iterations and of each series, and these vectors keep one common length while points are
 * stored. No function here locks, so the caller must keep other threads away from the state.
 */
#include "solvecore/convergence_graph.h"

#include <algorithm>
#include <cmath>

#include "platform/base/format.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "platform/chart/line_chart.h"

namespace vh::solvecore {

namespace {

// More iterations than any run makes: a line claiming more is not taken.
constexpr int kMaxIterations = 1000000;

// Five significant digits in single precision, as the graph has always shown the norms.
double RoundedNorm(double norm) {
    // The rounding comes from printing and parsing back: 0.00123456 is written as 1.2346E-03 and
    // read again.
    const std::string text = vh::Format(" %20.4E ", norm);
    return static_cast<float>(vh::ParseDouble(text.c_str()));
}

}  // namespace

void SetGraphDefaults(ConvergenceGraphState& g, const ConvergenceGraphTexts& texts) {
    // The assignment below resets every field, points and step lists included. Whether a window
    // exists does not depend on the problem, so that flag is carried across.
    const bool open = g.windowOpen;
    g = ConvergenceGraphState{};
    g.windowOpen = open;
    const std::string face = vh::LoadResString(texts.fontFace);
    if (!face.empty()) g.fontFace = face;
}

int GraphSeriesCount(const ConvergenceGraphTexts& texts) {
    int count = 1;
    while (count < kConvergenceSeries && texts.seriesTitles[count] != 0) ++count;
    return count;
}

bool StoreGraphPoint(ConvergenceGraphState& g, int step, int iteration, std::initializer_list<double> norms) {
    if (iteration < 1 || iteration > kMaxIterations) return false;
    g.step = step;
    // The vectors are cut as well as grown: when iteration 1 follows iteration 8 of the previous
    // step, the seven later points go. A skipped iteration leaves zeros in its place.
    g.iterations.resize(iteration);
    g.iterations[iteration - 1] = iteration;
    const double* norm = norms.begin();
    for (std::vector<double>& series : g.norms) {
        series.resize(iteration);
        // A series without a norm in the list gets 0, which keeps its length equal to the others';
        // surplus norms are ignored.
        series[iteration - 1] = norm != norms.end() ? *norm++ : 0.0;
    }
    g.pointCount = iteration;
    // With startIteration 1 and updateEvery 5, iterations 1, 6 and 11 ask for a redraw. Testing
    // updateEvery first keeps the remainder from dividing by zero.
    return g.windowOpen && g.updateMode == kGraphUpdateAutomatically && iteration <= g.endIteration &&
           g.updateEvery > 0 && (g.pointCount - g.startIteration) % g.updateEvery == 0;
}

void ClearGraphPoints(ConvergenceGraphState& g) {
    g.pointCount = 0;
    g.iterations.clear();
    for (std::vector<double>& series : g.norms) series.clear();
}

int PlotConvergenceGraph(vh::LineChart& chart, const ConvergenceGraphState& g, bool steadyState,
                         const ConvergenceGraphTexts& texts) {
    const int series = std::clamp(g.plottedSeries, 0, GraphSeriesCount(texts) - 1);
    const std::vector<double>& plotted = g.norms[series];
    // The range ends at the shortest limit: endIteration 10 with 7 points gives 7, and
    // startIteration 3 then leaves n = 5 points.
    const int last = std::min({g.endIteration, g.pointCount, static_cast<int>(plotted.size()),
                               static_cast<int>(g.iterations.size())});
    const int n = last - g.startIteration + 1;
    if (n <= 0 || g.startIteration < 1) return 1;

    chart.BeginDataDefinition();
    chart.SetGraphTitle(steadyState
                            ? vh::LoadResString(texts.steadyState)
                            : vh::Format("%s %d", vh::LoadResString(texts.stepNumber).c_str(), g.step));
    chart.SetBottomTitle(vh::LoadResString(texts.iteration));
    chart.SetLeftTitle(vh::LoadResString(texts.seriesTitles[series]));
    chart.SetGraphStyle(6, 0);
    chart.SetXAxisOptions(vh::kChartAxisAutomatic);
    chart.SetYAxisOptions(vh::kChartAxisAutomatic);

    unsigned options = vh::kChartBaseOption;
    if (g.options & kGraphSymbols) {
        options |= vh::kChartSymbols;
        chart.SetSymbols({7});
        chart.SetTextSize(12.0);
    }
    options |= vh::kChartGrid;
    if (g.options & kGraphThickLines) {
        options |= vh::kChartThickLines;
        chart.SetLineStyles({1});
    }
    if (g.options & kGraphColor)
        chart.SetColors({2});
    else
        options |= vh::kChartMonochrome;

    chart.SetFontFamily(1, g.fontFace);
    const int style = ((g.fontStyle & kGraphBold) ? vh::kChartFontBold : 0) |
                      ((g.fontStyle & kGraphItalic) ? vh::kChartFontItalic : 0);
    chart.SetTextFont(vh::kChartTitleFont, 1, style, static_cast<int>(std::lround(g.textSize)));
    // The other texts are three quarters of the title's size: 125 gives 93.75, rounded to 94.
    for (int k = 1; k <= 3; ++k)
        chart.SetTextFont(k, 1, style, static_cast<int>(std::lround(0.75 * g.textSize)));

    // Short runs from the first iteration get a mark on every whole iteration.
    if (g.startIteration == 1 && n < 4) chart.SetXAxisOptions(vh::kChartAxisFixed, n + 1, 1, n + 1.0);

    std::vector<double> norms(n), iterations(n);
    for (int i = 0; i < n; ++i) {
        norms[i] = RoundedNorm(plotted[g.startIteration - 1 + i]);
        iterations[i] = g.iterations[g.startIteration - 1 + i];
    }
    chart.SetYData(n, 1, norms.data());
    chart.SetXData(n, iterations.data());
    chart.DrawGraph(vh::kChartLinear, options, 0);
    chart.EndDataDefinition();
    return 1;
}

}  // namespace vh::solvecore
