#include "thermal/define/shell/thermal_q_reconcile.h"

#include "definecore/scalarfield/unit_flux_reconcile.h"
#include "thermal/define/problem/thermal_current_problem.h"
#include "thermal/define/problem/thermal_node_fields.h"

namespace vh::thermal {

int ReconcileThermalQBoundaryNodes() {
    vh::definecore::UnitFluxSides rules;
    rules.unitFluxType = kThermalUnitFluxBoundary;
    rules.onNodes = ThermalUnitFluxesOnNodes();
    return vh::definecore::ReconcileUnitFluxNodes(rules);
}

}  // namespace vh::thermal
