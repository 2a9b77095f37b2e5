/*
 * Runs the single graph window and turns the shared graph table and settings into a chart. Opening
 * stores the plotter and options first, because creating the window already plots from them; an
 * open window is reused and replotted instead. Plotting goes in a fixed order: titles, legend,
 * look of the series, fonts, data, scale. Painting only draws what the chart was last given, so a
 * change of settings shows after a replot and a repaint. Destroying the window clears the chart's
 * data and the stored request, then tells the opener.
 */
#include "contourcore/graph/graph_window.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_options_dialog.h"
#include "contourcore/graph/graph_texts.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/core/messages.h"
#include "framework/graphoutput/graph_output.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/chart/line_chart.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace vh::contourcore {
namespace {

constexpr int kVersusTitleBase = 460;  // "Distance", "X", "Y", "Time"
constexpr int kStrVersus = 1320;       // " vs. "
constexpr int kMsgNotEnoughMemory = 1869;
constexpr int kMsgCannotWriteToPrinter = 1077;
constexpr int kStrPrinterFilter = 1601;
constexpr int kStrPrinterExtension = 1602;
constexpr int kStrPrintToFileTitle = 1603;

// Axis options of a CONTOUR graph: both scales follow the data.
constexpr int kHorizontalAxisOptions = 513;
constexpr int kVerticalAxisOptions = 257;
constexpr double kSymbolPoints = 12.0;
constexpr double kSmallTextScale = 0.6666667;
constexpr int kWindowSize = 350;

// One instance serves the whole program. A null window means none is open, and the getters for the
// mask and the help id then answer 0.
struct GraphWindowState {
    vh::Window* window = nullptr;
    vh::LineChart chart;
    GraphPlotter plot;
    std::function<void()> closed;
    int optionsMask = 0;
    int optionsHelpId = 0;
    bool createdPlotFailed = false;  // the window closes itself
};

GraphWindowState& State() {
    static GraphWindowState state;
    return state;
}

// Symbol per column (c mod 10), in the chart's numbering of its shapes; the ninth series of every ten goes
// without marks.
int SymbolOf(int column) {
    static constexpr int kSymbols[10] = {7, 6, 2, 3, 4, 5, 8, 9, 0, 1};
    // Column 12 gets 2, the same mark as column 2.
    return kSymbols[column % 10];
}

// Palette index per column (c mod 14): the light grey of index 7 is left out, it would hardly show on the
// white ground.
int ColourOf(int column) {
    static constexpr int kColours[14] = {4, 1, 2, 3, 0, 5, 6, 8, 9, 10, 11, 12, 13, 14};
    // Column 7 gets colour 8, and column 14 starts again with 4.
    return kColours[column % 14];
}

void SendTitles(vh::LineChart& chart, const GraphSettings& graph) {
    chart.SetLeftTitle(graph.verticalTitle);
    chart.SetBottomTitle(graph.horizontalTitle);
    chart.SetGraphTitle(graph.graphTitle);
}

// Writes the new titles into the settings as well as the chart, so the options dialog shows them.
// A product's own builder replaces all of the default wording, the rotation included.
void BuildTitles(vh::LineChart& chart, GraphSettings& graph) {
    if (const GraphTexts& texts = ProductGraphTexts(); texts.buildTitles) {
        texts.buildTitles(graph);
        SendTitles(chart, graph);
        if (State().window) State().window->SetText(graph.graphTitle);
        return;
    }
    graph.verticalTitle = ActiveResultProductTraits().GraphQuantityTitle(false);
    // The versus choice is the offset into the titles: 0 loads string 460, the first of them.
    graph.horizontalTitle = vh::LoadResString(kVersusTitleBase + graph.versus);
    graph.graphTitle = graph.verticalTitle + vh::LoadResString(kStrVersus) + graph.horizontalTitle;
    if (graph.versus == kVersusY) {
        // The quantity against height reads best with height upwards.
        graph.lineFlags |= kGraphRotated;
        // Swapped only after the graph title is put together, so that one still names the quantity
        // first while the axis titles follow the rotated axes.
        std::swap(graph.verticalTitle, graph.horizontalTitle);
    } else {
        // A rotation the user chose ends here too, when a new quantity or versus choice brings new
        // titles.
        graph.lineFlags &= ~kGraphRotated;
    }
    SendTitles(chart, graph);
    if (State().window) State().window->SetText(graph.graphTitle);
}

// The legend text of each column: the step's time for a graph across nodes, the node against time.
bool SetLegend(vh::LineChart& chart, const GraphSettings& graph) {
    const GraphDataTable& data = g_graphData;
    try {
        std::vector<std::string> texts;
        texts.reserve(static_cast<std::size_t>(data.columns));
        for (int c = 0; c < data.columns; ++c) {
            if (const GraphTexts& product = ProductGraphTexts(); product.legendText) {
                texts.push_back(product.legendText(c));
            } else if (graph.versus < kVersusTime) {
                // A column without a step gets -1, and a step outside the step table gets time 0,
                // so a short list gives a plain label and no read past the end.
                const int step = c < static_cast<int>(data.steps.size()) ? data.steps[c] : -1;
                const auto& steps = g_resultProblem.steps;
                const double time =
                    step >= 0 && step < static_cast<int>(steps.size()) ? steps[step].elapsedTime : 0.0;
                texts.push_back(vh::Format("%11.4e", time));
            } else {
                const int node = c < static_cast<int>(data.nodes.size()) ? data.nodes[c] : 0;
                texts.push_back(vh::Format("Node %d", node));
            }
        }
        chart.SetLegendTexts(std::move(texts));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// A per-column array that cannot be had is left out: the chart keeps its own for those series.
template <typename Value>
bool PerColumn(int columns, Value value, std::vector<int>& out) {
    try {
        out.resize(static_cast<std::size_t>(std::max(columns, 0)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Runs only after the resize succeeded, so each index is in range; a negative count gives an
    // empty array and no pass through the loop.
    for (int c = 0; c < columns; ++c) out[c] = value(c);
    return true;
}

// Returns the option bits for DrawGraph and hands the per-column arrays to the chart on the way. A
// bit is set even when its array could not be had.
unsigned SetSeriesLook(vh::LineChart& chart, const GraphSettings& graph, int columns) {
    unsigned bits = vh::kChartBaseOption;
    std::vector<int> values;
    if (graph.lineFlags & kGraphSymbols) {
        bits |= vh::kChartSymbols;
        if (PerColumn(columns, SymbolOf, values)) chart.SetSymbols(values);
    }
    if (graph.axisFlags & kGraphGridLines) bits |= vh::kChartGrid;
    // Tested before the patterns, so thick lines win if both flags are set.
    if (graph.lineFlags & kGraphThickLines) {
        bits |= vh::kChartThickLines;
        if (PerColumn(
                columns, [](int) { return 1; }, values))
            chart.SetLineStyles(values);
    } else if (graph.lineFlags & kGraphStyledLines) {
        bits |= vh::kChartStyledLines;
        // Five patterns in turn: columns 0 to 4 differ, and column 5 looks like column 0.
        if (PerColumn(
                columns, [](int c) { return c % 5; }, values))
            chart.SetLineStyles(values);
    }
    if (graph.lineFlags & kGraphColor) {
        if (PerColumn(columns, ColourOf, values)) chart.SetColors(values);
    } else {
        bits |= vh::kChartMonochrome;
    }
    return bits;
}

void SetFonts(vh::LineChart& chart, const GraphSettings& graph) {
    chart.SetTextSize(kSymbolPoints);
    chart.SetFontFamily(1, graph.fontFace);
    const int style = ((graph.fontFlags & kGraphFontBold) ? vh::kChartFontBold : 0) |
                      ((graph.fontFlags & kGraphFontItalic) ? vh::kChartFontItalic : 0);
    chart.SetTextFont(vh::kChartTitleFont, 1, style, static_cast<int>(graph.fontSize));
    // Two thirds of the title size, cut to a whole number: 100 gives 66 and 150 gives 100.
    const int small = static_cast<int>(graph.fontSize * kSmallTextScale);
    for (int element : {vh::kChartAxisTitleFont, vh::kChartLegendFont, vh::kChartLabelFont})
        chart.SetTextFont(element, 1, style, small);
}

vh::framework::GraphOutput ContourGraphOutput() {
    // Static, because the returned object keeps its address after this function has ended.
    static std::mutex unshared;  // the chart is only touched on the interface thread
    return vh::framework::GraphOutput{
        vh::framework::PrintFileTexts{kStrPrinterFilter, kStrPrinterExtension, kStrPrintToFileTitle},
        kMsgCannotWriteToPrinter,
        [](int stringId) { vh::framework::ShowResourceMessage(State().window, stringId); }, &unshared};
}

void OnGraphCommand(vh::Window& window, int command) {
    switch (command) {
        case IDM_GRAPH_CLOSE:
            // Posted, so the window is destroyed after this command has been dealt with, not in
            // the middle of it.
            vh::PostMessage(&window, WM_CLOSE);
            break;
        case IDM_GRAPH_OPTIONS:
            RunGraphOptionsDialog(window);
            break;
        case IDM_GRAPH_PRINT:
            PrintGraph(window);
            break;
        case IDM_GRAPH_COPY:
            vh::framework::CopyGraph(window, State().chart, ContourGraphOutput());
            break;
        default:
            break;
    }
}

}  // namespace

vh::Window* GraphWindow() {
    return State().window;
}

vh::LineChart& GraphChart() {
    return State().chart;
}

int AreGraphValuesPositive(bool rotated) {
    const GraphDataTable& data = g_graphData;
    // The table that lies on the vertical axis, chosen just as PlotGraph chooses it; the two must
    // agree or a logarithmic scale could meet a value of 0 or less.
    const std::vector<double>& table = rotated ? data.axis : data.values;
    const std::size_t cells = static_cast<std::size_t>(std::max(data.rows, 0)) * std::max(data.columns, 0);
    // An empty table counts as not positive. The size test also covers all-data tables, whose axis
    // holds 2 x rows values: 10 rows by 5 columns need 50 cells but the axis has 20, so the answer
    // is 0.
    if (cells == 0 || table.size() < cells) return 0;
    // The smallest cell decides: if it is above 0, so are the others.
    return *std::min_element(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(cells)) > 0.0 ? 1 : 0;
}

int PlotGraph(vh::Window* owner, bool clearing) {
    GraphSettings& graph = g_resultSettings.graph;
    const GraphDataTable& data = g_graphData;
    vh::LineChart& chart = State().chart;

    // New titles are built only when the quantity or the versus choice differs from the one last
    // titled. Otherwise the stored titles are sent again, which keeps what the user typed.
    const bool retitle = graph.quantity != graph.titledQuantity || graph.versus != graph.titledVersus;
    graph.titledQuantity = graph.quantity;
    graph.titledVersus = graph.versus;

    if (clearing) chart.ClearData();
    chart.BeginDataDefinition();
    if (retitle)
        BuildTitles(chart, graph);
    else
        SendTitles(chart, graph);
    chart.SetGraphStyle(6, 0);

    if (graph.lineFlags & kGraphLegend) {
        if (!SetLegend(chart, graph)) {
            vh::framework::ShowResourceMessage(owner, kMsgNotEnoughMemory);
            // The definition begun above is ended on this way out as well.
            chart.EndDataDefinition();
            return 0;
        }
    }
    chart.SetXAxisOptions(kHorizontalAxisOptions);
    chart.SetYAxisOptions(kVerticalAxisOptions);
    const unsigned bits = SetSeriesLook(chart, graph, data.columns);
    SetFonts(chart, graph);

    // Read only now, because building the titles may have set or cleared the rotation.
    const bool rotated = (graph.lineFlags & kGraphRotated) != 0;
    const std::vector<double>& vertical = rotated ? data.axis : data.values;
    const std::vector<double>& horizontal = rotated ? data.values : data.axis;
    chart.SetYData(data.rows, data.columns, vertical.data());
    // The horizontal values come one per cell, not one per row: 3 rows and 2 columns give 6, so
    // each series has its own.
    chart.SetXData(data.rows * data.columns, horizontal.data());

    int scale = vh::kChartLinear;
    if (graph.axisFlags & kGraphSemiLog) {
        if (AreGraphValuesPositive(rotated))
            scale = vh::kChartLogarithmic;
        else
            graph.axisFlags &= ~kGraphSemiLog;
    }
    chart.DrawGraph(scale, bits, 0);
    chart.EndDataDefinition();
    return 1;
}

int PrintGraph(vh::Window& window) {
    return vh::framework::PrintGraph(window, State().chart, ContourGraphOutput());
}

vh::LRESULT GraphWndProc(vh::Window& window, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // Set before plotting, because BuildTitles puts the graph title on the window it finds
            // here.
            State().window = &window;
            // The text OpenGraphWindow passes by address. It is the first caption only; plotting
            // may replace it with a built title.
            if (lParam) window.SetText(*reinterpret_cast<const std::string*>(lParam));
            vh::SetWindowCursor(&window, IDC_WAIT);
            State().createdPlotFailed =
                !(State().plot ? State().plot(&window, false) : PlotGraph(&window, false));
            // Posted, because the window is still being created. The flag tells OpenGraphWindow
            // not to show it in the meantime.
            if (State().createdPlotFailed) vh::PostMessage(&window, WM_CLOSE);
            vh::SetWindowCursor(&window, IDC_ARROW);
            return 0;
        case WM_SIZE:
            // The chart is fitted to the client area at each paint, so a new size needs a repaint
            // and no replot.
            vh::InvalidateRect(&window);
            return 0;
        case WM_PAINT: {
            const auto* paint = reinterpret_cast<const vh::PaintInfo*>(lParam);
            if (paint && paint->dc) {
                paint->dc->FillRect(window.ClientRect(), vh::WhiteBrush());
                State().chart.Paint(*paint->dc, window.ClientRect());
            }
            return 0;
        }
        case WM_COMMAND:
            OnGraphCommand(window, static_cast<int>(vh::LOWORD(wParam)));
            return 0;
        case WM_CLOSE:
            vh::DestroyWindow(&window);
            return 0;
        case WM_DESTROY:
            State().chart.ClearData();
            // A window that is no longer the current one must not wipe the state of its successor.
            if (State().window == &window) {
                State().window = nullptr;
                State().plot = nullptr;
                State().optionsMask = 0;
                State().optionsHelpId = 0;
                // Moved out and cleared before the call, with the window already null, so the
                // callback can open another graph without its new state being erased here.
                if (std::function<void()> closed = std::move(State().closed)) {
                    State().closed = nullptr;
                    closed();
                }
            }
            return 0;
        default:
            break;
    }
    return vh::DefWindowProc(window, message, wParam, lParam);
}

int OpenGraphWindow(vh::Window& owner, const std::string& caption) {
    // With an empty plotter the window uses PlotGraph, and the mask of 0 leaves each option
    // available.
    return OpenGraphWindow(owner, GraphWindowRequest{caption, {}, 0, kWindowSize, {}});
}

int ReplotGraphWindow(vh::Window* owner) {
    if (!State().window) return 0;
    // Passes true so the chart's old data is cleared first; the plot made on creation passes
    // false.
    return State().plot ? State().plot(owner, true) : PlotGraph(owner, true);
}

int GraphWindowOptionsMask() {
    return State().window ? State().optionsMask : 0;
}

int GraphWindowOptionsHelpId() {
    return State().window ? State().optionsHelpId : 0;
}

int OpenGraphWindow(vh::Window& owner, GraphWindowRequest request) {
    if (vh::Window* window = State().window) {
        // The open window takes the new plotter, mask and help id. Its place, its size and the
        // closed callback of the request that opened it stay.
        State().plot = request.plot;
        State().optionsMask = request.optionsMask;
        State().optionsHelpId = request.optionsHelpId;
        if (ReplotGraphWindow(&owner)) {
            vh::InvalidateRect(window);
            return 1;
        }
        // A window whose replot failed is closed rather than left with a half-defined chart.
        CloseGraphWindow();
        return 0;
    }
    // Beside the dialog, on its left unless that leaves the desktop.
    const int size = request.size;
    const vh::Rect dialog = vh::ScreenRect(&owner);
    int left = dialog.left - size;
    // With a size of 350, a dialog at 400 puts the window at 50; a dialog at 200 would put it at
    // -150, so it goes to the dialog's right edge.
    if (left < 0) left = dialog.right;
    const vh::Rect rect{left, dialog.top, left + size, dialog.top + size};
    // Stored before the window is created, because WM_CREATE plots with them during the call
    // below.
    State().plot = std::move(request.plot);
    State().optionsMask = request.optionsMask;
    State().optionsHelpId = request.optionsHelpId;
    State().closed = std::move(request.closed);
    vh::Window* window = vh::CreatePopupWindow(IDM_GRAPH_PLOT, &owner, GraphWndProc, rect,
                                               reinterpret_cast<vh::LPARAM>(&request.caption));
    // After a failed plot the window exists but stays hidden, and the close message posted in
    // WM_CREATE takes it away.
    if (!window || State().createdPlotFailed) return 0;
    vh::SetWindowMenu(window, IDM_GRAPH_PLOT);
    vh::ShowWindow(window, true);
    return 1;
}

void CloseGraphWindow() {
    // Goes straight to destruction without WM_CLOSE; the WM_DESTROY branch does the clearing up
    // and calls the closed callback.
    if (vh::Window* window = State().window) vh::DestroyWindow(window);
    State().window = nullptr;
}

}  // namespace vh::contourcore
