#pragma once
// What a scalar-field product says about its unit fluxes: outside a plan view a unit flux lies on element
// sides, and the nodes of such a side carry the unit-flux type only to show it; in a plan view it lies on
// the nodes themselves.
#include "definecore/scalarfield/scalar_fields.h"

namespace vh::definecore {

struct UnitFluxSides {
    int unitFluxType = 0;  // the node boundary type of a unit flux
    bool onNodes = false;  // a plan view: the fluxes stay on the nodes
    // Whether a node's review byte belongs to its boundary condition, so that a node that only shows a
    // side's flux has none.
    bool reviewIsBoundary = false;
};

// A node that only shows the flux of a side keeps its type and nothing else of its boundary condition.
inline void KeepOnlyUnitFluxType(const UnitFluxSides& rules, ScalarNodeFields& fields) {
    fields.boundaryValue = 0.0f;
    fields.boundaryFunction = 0;
    fields.modifierFunction = 0;
    if (rules.reviewIsBoundary) fields.review = 0;
}

}  // namespace vh::definecore
