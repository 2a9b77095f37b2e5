#pragma once
// Draw / Graph of Bravik CONTOUR: a quantity of the critical slip surface's slices, for the method
// viewed, graphed against a position along the surface in the graph window, its numbers listed in Graph
// Data.
#include "slope/contour/slope_result_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kDrawSliceGraphDialog = 2032;

// The command: refused with a message when the viewed method has no critical factor; otherwise the
// critical surface of the slice forces is shown and the dialog opens beside the view as the program's
// tool dialog while the graph mode lasts. The command again, or any other tool, ends the mode and closes
// the dialog with its graph window; the graph window's menu stays at the user's hand meanwhile.
void RunDrawSliceGraph(vh::Window* view, SlopeResultProblem& problem);

// The graph mode's tool: its end closes the dialog.
void RegisterDrawSliceGraphMode();

// The open dialog, or null.
vh::Window* DrawSliceGraphDialog();

}  // namespace vh::slope
