/*
 * Fills the shared reconciliation's rules with the thermal q type and whether q belongs on nodes
 * in the current view, then returns its result unchanged.
 */
#include "thermal/define/shell/thermal_q_reconcile.h"

#include "definecore/scalarfield/unit_flux_reconcile.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/problem/thermal_tables.h"

namespace vh::thermal {

int ReconcileThermalQBoundaryNodes() {
    vh::definecore::UnitFluxSides rules;
    rules.unitFluxType = kThermalUnitFluxBoundary;
    rules.onNodes = ThermalUnitFluxesOnNodes(ThermalPart(vh::definecore::g_problem).settings);
    return vh::definecore::ReconcileUnitFluxNodes(rules);
}

}  // namespace vh::thermal
