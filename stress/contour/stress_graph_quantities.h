#pragma once
// The 39 node quantities of Strova CONTOUR's graphs: displacements, boundary forces, the total and
// effective stresses, strains and properties of a node at each step, each with the step files that
// carry it. The normal and tangential stresses (12, 13, 20, 21) act on the edges of a path and are not
// graphed for picked nodes.
#include <span>

#include "contourcore/product/result_product.h"

namespace vh::stress {

constexpr int kStressGraphQuantityCount = 39;

std::span<const vh::contourcore::GraphQuantitySource> StressGraphQuantities();

// Whether graph quantity `index` is one of the normal or tangential stresses.
bool IsPathStressQuantity(int index);

}  // namespace vh::stress
