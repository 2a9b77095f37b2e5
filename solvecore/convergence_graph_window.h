#pragma once
// The convergence graph window of a solver's shell and its Graph Options dialog: opened by the panel's
// Graph button, it follows a run through the points the run thread stores (redrawn at the run thread's
// request) and, between runs, shows any step of the convergence file. The solver gives its graph, its
// mutex, its problem's time table and its file through a ConvergenceGraphSource, which its traits hand
// out. Everything here runs on the interface thread.
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "solvecore/convergence_graph_source.h"

namespace vh {
class LineChart;
}

namespace vh::solvecore {

// Opens the graph window beside the solver's window (or fills the open one).
void OpenConvergenceGraph(ConvergenceGraphSource& source);
void CloseConvergenceGraph();
// Plots the graph's data anew and repaints the window (the run thread's redraw request); nothing while
// no graph window is open.
void RedrawConvergenceGraph(ConvergenceGraphSource& source);

// Reads the graph's step (the last one when asked, or when the file no longer lists it) from the
// convergence file while no run holds the graph's data, without the graph's mutex (a failing reader shows
// a message box, and the graph window paints meanwhile). False when a reader failed (it has said why); the
// graph then lists no step and holds no point.
bool ReadGraphStep(ConvergenceGraphSource& source, bool lastStep);

// Prints the chart on the printer the print dialog chooses; 1 when printed, 0 when cancelled or failed.
int PrintGraph(ConvergenceGraphSource& source, vh::Window& window, const vh::LineChart& chart);
// Puts the chart as the window shows it on the clipboard.
void CopyGraph(ConvergenceGraphSource& source, vh::Window& window, const vh::LineChart& chart);

vh::LRESULT ConvergenceGraphWndProc(vh::Window& window, unsigned message, vh::WPARAM wParam,
                                    vh::LPARAM lParam);
vh::LRESULT GraphOptionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

}  // namespace vh::solvecore
