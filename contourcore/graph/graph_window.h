#pragma once
// The graph window of a CONTOUR program: one popup at a time showing the graph the Draw Graph dialog
// built, with its own menu to print, copy and style it.
#include <functional>
#include <string>

#include "platform/ui/messages.h"

namespace vh {
class LineChart;
class Window;
}  // namespace vh

namespace vh::contourcore {

// The window's menu (and class name) and its commands.
constexpr int IDM_GRAPH_PLOT = 1322;
constexpr int IDM_GRAPH_PRINT = 200;
constexpr int IDM_GRAPH_CLOSE = 108;
constexpr int IDM_GRAPH_COPY = 210;
constexpr int IDM_GRAPH_OPTIONS = 120;

// The open graph window, or null.
vh::Window* GraphWindow();
// The chart the window shows (defined by PlotGraph).
vh::LineChart& GraphChart();

// What plots a graph window's chart: given the window or dialog to tell of a failure, and whether the
// chart's data are cleared first. 1, or 0 after a message.
using GraphPlotter = std::function<int(vh::Window* owner, bool clearing)>;

struct GraphWindowRequest {
    std::string caption;
    GraphPlotter plot;    // PlotGraph when empty
    int optionsMask = 0;  // the Graph Options boxes the graph has no use for (kGraphOption...)
    int size = 350;       // pixels, square
    // Called as the window that this request created goes: its owner offers again what it held back
    // while the graph showed.
    std::function<void()> closed;
    int optionsHelpId = 0;  // the help Graph Options shows over this graph; 0: its own
};

// Shows the graph of g_graphData: a graph window already open is plotted anew in place (and closed when
// that fails); otherwise the window is created beside owner (the Draw Graph dialog, which owns it) with
// the caption. 1 when the graph shows, 0 after the user was told why not.
int OpenGraphWindow(vh::Window& owner, const std::string& caption);
int OpenGraphWindow(vh::Window& owner, GraphWindowRequest request);
// Plots the open window's graph again by its own plotter; 0 when none is open or the plot failed.
int ReplotGraphWindow(vh::Window* owner);
// The boxes of Graph Options the open window's graph has no use for.
int GraphWindowOptionsMask();
// The help id of Graph Options over the open window's graph (0: the dialog's own).
int GraphWindowOptionsHelpId();
void CloseGraphWindow();

// Defines and draws the chart of g_graphData under g_resultSettings.graph, clearing the chart's data
// first when asked. 1, or 0 after a message over owner.
int PlotGraph(vh::Window* owner, bool clearing);

// Whether every value of the table that gives the vertical axis (the axis table when rotated) is above
// 0, so that a logarithmic scale can show it.
int AreGraphValuesPositive(bool rotated);

// File / Print... of the graph window: 1 printed, 0 cancelled or failed (the user was told).
int PrintGraph(vh::Window& window);

vh::LRESULT GraphWndProc(vh::Window& window, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

}  // namespace vh::contourcore
