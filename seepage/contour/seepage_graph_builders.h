#pragma once
// Wendal CONTOUR's graphs beyond the shared graph against distance, x or y: the fourteen seepage graph
// quantities, a quantity against the elapsed time of the chosen steps, and the "View All Data Only"
// table of the chosen nodes over the chosen steps.
#include <span>

#include "contourcore/product/result_product.h"

namespace vh {
class Window;
}

namespace vh::seepage {

// Total Head ... Vol. W.C. Fn. Slope (strings 380-393): where each value is and the files that carry it.
std::span<const vh::contourcore::GraphQuantitySource> SeepageGraphQuantities();

// Chosen step `step` read with `files` (LoadSeepageStep flags) for a graph. 1, or 0 after the message.
int LoadSeepageGraphStep(int step, int files);

// Rows the chosen steps, a column per chosen node, against the steps' elapsed times. 1 when built; 0
// after a message, or silently for a steady state, which has no time to graph against.
int BuildSeepageGraphVsTime(vh::Window* owner);

// Rows the chosen nodes in table order, a column per chosen step; the axis table holds the nodes' x and
// then their y. 1 when built, 0 after a message.
int BuildSeepageGraphAllData(vh::Window* owner);

}  // namespace vh::seepage
