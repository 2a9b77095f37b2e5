#pragma once
// The 39 node quantities of Strova CONTOUR's graphs: displacements, boundary forces, the total and
// effective stresses, strains and properties of a node at each step, each with the step files that
// carry it. The normal and tangential stresses (12, 13, 20, 21) act on the line the chosen nodes make:
// they are graphed along it, never at a node alone.
#include <span>

#include "contourcore/fieldproduct/field_product.h"

namespace vh::stress {

constexpr int kStressGraphQuantityCount = 39;

std::span<const vh::contourcore::GraphQuantitySource> StressGraphQuantities();

// Whether graph quantity `index` is one of the normal or tangential stresses.
bool IsPathStressQuantity(int index);

}  // namespace vh::stress
