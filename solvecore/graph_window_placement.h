#pragma once
// Where the convergence graph window opens: beside the solver's window, never over its buttons (the
// user's next click goes to Stop or Halt Iteration), and on the screen whole.
#include "platform/gdi/geometry.h"

namespace vh::solvecore {

// The narrowest and lowest a graph is made to fit beside or under the solver's window; with less room
// than that anywhere it goes beside on the roomier side, over the window if it must.
constexpr int kSmallestGraphWidth = 320;
constexpr int kSmallestGraphHeight = 240;

// The graph's rectangle for a solver window `owner` and a graph of `size` on `desktop`: right of the
// window at its top, else left of it; where neither side holds the whole width, on the roomier side
// narrowed to its room; where that is narrower than the smallest graph, under the window, else above it,
// lowered to the room there; and where no room holds the smallest graph, beside on the roomier side.
vh::Rect ConvergenceGraphPlacement(const vh::Rect& owner, vh::Size size, const vh::Rect& desktop);

}  // namespace vh::solvecore
