#pragma once
// Where the convergence graph window opens: beside the solver's window, never over its buttons (the
// user's next click goes to Stop or Halt Iteration), and on the screen whole.
#include "platform/gdi/geometry.h"

namespace vh::solvecore {

// The narrowest and lowest a graph is made to fit beside or under the solver's window; beside it, a graph
// is narrowed further, to the narrowest one, before it goes over the window.
constexpr int kSmallestGraphWidth = 320;
constexpr int kSmallestGraphHeight = 240;
constexpr int kNarrowestGraphWidth = 160;

// The graph's rectangle for a solver window `owner` and a graph of `size` on `desktop`: right of the
// window at its top, else left of it; where neither side holds the whole width, on the roomier side
// narrowed to its room; where that is narrower than the smallest graph, under the window, else above it,
// lowered to the room there; where neither holds the smallest graph, beside on the roomier side narrowed
// to its room down to the narrowest graph; and where even that does not fit, beside on the roomier side
// as far as the screen lets it, over the window.
vh::Rect ConvergenceGraphPlacement(const vh::Rect& owner, vh::Size size, const vh::Rect& desktop);

}  // namespace vh::solvecore
