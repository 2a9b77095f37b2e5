#pragma once
// What the Slice Forces list shows of the diagram's slice: its title, and rows "caption<TAB>value" of
// the slice's properties followed by every force that is not 0.
#include <string>
#include <vector>

#include "slope/contour/draw/slice_force_diagram.h"

namespace vh::slope {

// "Slice " alone without a slice (0), else "Slice 7 - Bishop Method" for the viewed slot.
std::string SliceForceListTitle(const SlopeResultProblem& problem, int slice);

// The fourteen property rows of the diagram's slice (signs kept), then its forces' magnitudes.
std::vector<std::string> SliceForceListRows(const SlopeResultProblem& problem,
                                            const SliceForceDiagram& diagram);

}  // namespace vh::slope
