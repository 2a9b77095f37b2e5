#pragma once
// The three defining corners of a grid of slip-circle centres or of a block, put in the order upper-left,
// lower-left, lower-right of the parallelogram they span, however they were clicked or keyed. The
// painter, the solver's search and the increment counts all read the corners in that order.
#include "slope/files/slope_problem.h"

namespace vh::slope {

// 1 when the corners were in order already, or have been put in order (apply set); 0 when they are out of
// order and apply is clear, or when the completed fourth corner, which has no point yet, cannot be added.
// The bottom edge is the flatter of the two edges at the lowest corner; a corner that becomes the
// completed fourth one reuses a point at its place or gets a new one; the X and Y counts change places
// when the bottom edge turns from the clicked lower edge to the clicked side.
int NormalizeGridCorners(SlopeProblem& problem, SlipBlockDefinition& definition, bool apply);

}  // namespace vh::slope
