#pragma once
// Wendal CONTOUR's graph quantities: the fourteen seepage quantities and the step files that carry them,
// which the shared graph builders read.
#include <span>

#include "contourcore/fieldproduct/field_product.h"

namespace vh {
class Window;
}

namespace vh::seepage {

// Total Head ... Vol. W.C. Fn. Slope (strings 380-393): where each value is and the files that carry it.
std::span<const vh::contourcore::GraphQuantitySource> SeepageGraphQuantities();

// Chosen step `step` read with `files` (LoadSeepageStep flags) for a graph. 1, or 0 after the message.
int LoadSeepageGraphStep(int step, int files);

}  // namespace vh::seepage
