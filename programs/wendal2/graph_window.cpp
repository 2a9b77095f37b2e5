/*
 * Shows the convergence graph window and feeds its chart either from a running calculation's data
 * or from the convergence file. When no run is active and no run thread is alive, the time table
 * and the file's points are loaded into the shared tables and marked as loaded for the graph, so
 * that closing the window can free them. During a run the tables belong to the run, and the window
 * only plots what g_convergenceGraph already holds. Plotting and painting take GraphDataMutex;
 * loading happens outside it.
 */
#include "framework/core/data_file_path.h"
#include "framework/graphoutput/graph_output.h"
#include "platform/base/string_table.h"
#include "platform/chart/line_chart.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/commands.h"
#include "platform/ui/message_queue.h"
#include "programs/wendal2/solver_app.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/engine/time_table_reader.h"
#include "seepage/solve/run/convergence_reader.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/convergence_graph.h"
#include "seepage/solve/shell/shell_state.h"

using namespace vh::framework;
using namespace vh::seepage;

namespace wendal2 {
namespace {

constexpr int kGraphMenu = 2;
constexpr int kGraphOptionsDialog = 102;
constexpr int kStrGraphTitle = 1100;
constexpr int kCmdPrint = 121;
constexpr int kCmdClose = 110;
constexpr int kCmdCopy = 100;
constexpr int kCmdOptions = 125;
constexpr int kCmdUpdate = 123;
constexpr int kCmdGraphHelp = 113;
constexpr int kMsgHelpNotAvailable = 1290;

// The chart is defined and drawn under GraphDataMutex, like the data it shows.
vh::LineChart g_chart;

constexpr int kMsgCannotWriteToPrinter = 1600;
constexpr int kStrPrinterFilter = 1601;
constexpr int kStrPrinterExtension = 1602;
constexpr int kStrPrintToFileTitle = 1603;

// Bundles what the shared print and copy routines need from this program: text ids, a way to show
// messages, and the mutex that guards the chart.
GraphOutput ConvergenceGraphOutput() {
    return GraphOutput{PrintFileTexts{kStrPrinterFilter, kStrPrinterExtension, kStrPrintToFileTitle},
                       kMsgCannotWriteToPrinter, [](int stringId) { ShowSolverMessage(stringId); },
                       &GraphDataMutex};
}

}  // namespace

int PrintGraph(vh::Window& window, const vh::LineChart& chart) {
    return vh::framework::PrintGraph(window, chart, ConvergenceGraphOutput());
}

void CopyGraph(vh::Window& window, const vh::LineChart& chart) {
    vh::framework::CopyGraph(window, chart, ConvergenceGraphOutput());
}

// Fills g_convergenceGraph from the convergence file: first an index of its steps, then the points
// of one step. A failed scan returns before the graph's state is touched; a failed point read
// returns after the step list, the range and the step have been replaced. It takes no lock itself.
bool ReadGraphStep(bool lastStep) {
    ConvergenceGraphState& g = g_convergenceGraph;
    const int type = g_solverProblem.analysisType;
    ConvergenceFileIndex index;
    if (!ScanConvergenceFile(g_solverShell.convergenceFilePath, type, g_solverProblem.timeStepCount, index))
        return false;
    g.steps.clear();
    g.stepIterations.clear();
    // The range drawn is what the file holds: a step that seepage-face reviews lengthened past the maximum
    // number of iterations is shown whole.
    g.startIteration = index.startIteration;
    g.endIteration = index.endIteration;
    // The two lists run in parallel: stepIterations[i] belongs to steps[i].
    for (const ConvergenceStepEntry& entry : index.steps) {
        g.steps.push_back(entry.step);
        g.stepIterations.push_back(entry.iterations);
    }
    // A steady-state graph uses step 0. Otherwise the last step in the file is taken when asked
    // for or when no step was chosen yet: with steps 1, 2 and 5 that is 5. A step the user chose
    // earlier is kept only if lastStep is false.
    if (type == kSteadyState)
        g.step = 0;
    else if (lastStep || g.step == 0)
        g.step = g.steps.empty() ? 0 : g.steps.back();
    if (!ReadConvergenceGraphData(g_solverShell.convergenceFilePath, type, index, g.step, g.iterations,
                                  g.norms))
        return false;
    g.pointCount = static_cast<int>(g.norms.size());
    return true;
}

namespace {

// True while a run goes on or a stopped run's thread still uses the tables, which the graph of an idle
// problem would free and reload.
bool RunHoldsTables() {
    return vh::seepage::SeepageRun().active.load() || IsRunThreadAlive();
}

// Loads the time table and the convergence file's points of the graph's step when no run holds the
// tables, so no other thread touches the graph's data. Call without GraphDataMutex: a reader that fails
// says why in a message box, and the graph window paints meanwhile, which takes the mutex. False when a
// reader failed.
bool LoadIdleGraphData(bool lastStep) {
    // Old tables are released before new ones are set up. The mark is set before reading, so that
    // ForgetTablesLoadedForGraph also cleans up after a reader that fails. The convergence file is
    // read second because ReadGraphStep uses the analysis type and step count.
    FreeModelArrays();
    InitializeModelArrays(1);
    g_solverShell.loadedForGraph = 1;
    return ReadAnalysisAndTimeTable() && ReadGraphStep(lastStep);
}

// The caller holds GraphDataMutex. Old curves are cleared first, so a redraw does not add to them.
void Plot() {
    g_chart.ClearData();
    PlotConvergenceGraph(g_chart, g_convergenceGraph, g_solverProblem.analysisType);
}

// Frees the tables only if the graph loaded them, and leaves a fresh empty set behind. It does not
// check for a run, so callers must know that none holds the tables.
void ForgetTablesLoadedForGraph() {
    if (g_solverShell.loadedForGraph != 1) return;
    FreeModelArrays();
    InitializeModelArrays(1);
    g_solverShell.loadedForGraph = 0;
}

void OnGraphCommand(vh::Window& window, int command) {
    switch (command) {
        case kCmdPrint:
            PrintGraph(window, g_chart);
            break;
        case kCmdClose:
            // Posting WM_CLOSE sends the menu command down the same path as closing the window,
            // where the graph's tables are released.
            vh::PostMessage(&window, WM_CLOSE);
            break;
        case kCmdCopy:
            CopyGraph(window, g_chart);
            break;
        case kCmdUpdate:
            // During a run the tables must not be reloaded, so Update then only plots again what
            // is in memory.
            if (!RunHoldsTables()) LoadIdleGraphData(true);
            RedrawConvergenceGraph();
            break;
        case kCmdOptions:
            // Only a result of 1 from the options dialog leads to a redraw.
            if (vh::DialogBoxParam(kGraphOptionsDialog, &window, GraphOptionsDlgProc) == 1)
                RedrawConvergenceGraph();
            break;
        case kCmdGraphHelp:
            ShowSolverMessage(kMsgHelpNotAvailable);
            break;
        default:
            break;
    }
}

}  // namespace

// Plots under the mutex but repaints after releasing it, because painting takes the same mutex and
// would wait for itself forever if UpdateWindow painted while the lock was held. Callers must not
// hold it either.
void RedrawConvergenceGraph() {
    {
        std::lock_guard<std::mutex> lock(GraphDataMutex);
        Plot();
    }
    if (g_windows.graph) {
        vh::InvalidateRect(g_windows.graph);
        vh::UpdateWindow(g_windows.graph);
    }
}

// Creates the window only if there is none, then loads and plots in both cases, so calling it
// again refreshes an open graph.
void OpenConvergenceGraph() {
    if (!g_windows.graph) {
        // Over the panel, shifted down and right, and on the desktop whole.
        const vh::Rect panel = vh::ScreenRect(g_windows.panel);
        // The graph gets the panel's size: a panel at (100, 50) measuring 400 by 300 asks for
        // (120, 70) to (520, 370), before FitOnDesktop adjusts it.
        const int left = panel.left + 20, top = panel.top + 20;
        vh::Window* graph = vh::CreatePopupWindow(
            0, g_windows.main, GraphWndProc,
            vh::FitOnDesktop(vh::Rect{left, top, left + panel.Width(), top + panel.Height()}));
        graph->SetText(vh::LoadResString(kStrGraphTitle) + DataFileName());
        vh::SetWindowMenu(graph, kGraphMenu);
        g_windows.graph = graph;
        {
            // The run's thread may use this state too, so it is changed under the mutex. The end
            // of the range is the maximum number of iterations until a convergence file supplies
            // its own.
            std::lock_guard<std::mutex> lock(GraphDataMutex);
            g_convergenceGraph.windowOpen = true;
            g_convergenceGraph.endIteration = g_solverProblem.maxIterations;
        }
        vh::ShowWindow(graph, true);
    }
    // With a run going on, the right side is not evaluated and the result is true. A false result
    // therefore means that an idle load failed, which makes it right to free the tables below.
    const bool loaded = RunHoldsTables() || LoadIdleGraphData(true);
    if (loaded) {
        std::lock_guard<std::mutex> lock(GraphDataMutex);
        Plot();
    }
    if (!loaded) {
        ForgetTablesLoadedForGraph();
        UpdateMenuState();
    }
    vh::InvalidateRect(g_windows.graph);
    UpdatePanelButtons();
}

// Destroys the window directly, without WM_CLOSE, so the tables loaded for the graph are not freed
// on this path; NewProblem and OnDestroy see to the tables themselves.
void CloseConvergenceGraph() {
    if (g_windows.graph) vh::DestroyWindow(g_windows.graph);
}

// Handles painting, commands and the end of the graph window. Messages that leave the switch go to
// DefWindowProc, except WM_DESTROY, which is finished after it.
vh::LRESULT GraphWndProc(vh::Window& window, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            const auto* paint = reinterpret_cast<const vh::PaintInfo*>(lParam);
            if (paint && paint->dc) {
                // Held for the whole paint, so the chart cannot be cleared or plotted anew halfway
                // through.
                std::lock_guard<std::mutex> lock(GraphDataMutex);
                paint->dc->FillRect(window.ClientRect(), vh::WhiteBrush());
                g_chart.Paint(*paint->dc, window.ClientRect());
            }
            return 0;
        }
        case WM_SIZE:
            vh::InvalidateRect(&window);
            return 0;
        case WM_COMMAND:
            OnGraphCommand(window, static_cast<int>(vh::LOWORD(wParam)));
            return 0;
        case WM_CLOSE:
            // The tables are freed only when no run uses them; otherwise they stay and only the
            // window goes.
            if (!RunHoldsTables()) ForgetTablesLoadedForGraph();
            vh::DestroyWindow(&window);
            return 0;
        case WM_DESTROY: {
            std::lock_guard<std::mutex> lock(GraphDataMutex);
            g_convergenceGraph.windowOpen = false;
            g_chart.ClearData();
            // The pointer is cleared only if it still refers to this window, so a newer graph
            // window would not be lost.
            if (g_windows.graph == &window) g_windows.graph = nullptr;
            break;
        }
        default:
            break;
    }
    // Done outside the switch because leaving the case's block has released GraphDataMutex; the
    // panel is then updated without the lock, and with g_windows.graph already cleared.
    if (message == WM_DESTROY) {
        UpdatePanelButtons();
        return 0;
    }
    return vh::DefWindowProc(window, message, wParam, lParam);
}

}  // namespace wendal2
