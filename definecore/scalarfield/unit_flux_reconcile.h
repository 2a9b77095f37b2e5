#pragma once
// Outside a plan view a unit flux lies on element sides, and the nodes of such a side carry the unit-flux
// type only to show it. After sides, elements, functions or nodes change, the node types are brought back
// in line with the sides.
#include "definecore/scalarfield/unit_flux_sides.h"

namespace vh::definecore {

// A unit-flux node loses its boundary when the first side in the side list that ends at it carries no
// boundary (one that ends no side keeps it); then every end node and mid-side node of a boundary side
// takes the unit-flux type with nothing else of a boundary. Changed nodes are repainted. 1 (at once when
// the fluxes lie on nodes), or 0 after "Not enough memory available.".
int ReconcileUnitFluxNodes(const UnitFluxSides& rules);

}  // namespace vh::definecore
