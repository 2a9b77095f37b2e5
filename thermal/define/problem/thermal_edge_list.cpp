/*
 * Gives the shared side-list builder the thermal rules: which boundary type is the unit flux, and
 * whether it lies on nodes. The part is looked up, not created; a problem without one counts as
 * outside the plan view.
 */
#include "thermal/define/problem/thermal_edge_list.h"

#include "definecore/scalarfield/scalar_edge_list.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/problem/thermal_tables.h"

namespace vh::thermal {

int BuildThermalEdgeList(vh::definecore::ProblemState& problem, bool rebuild, bool handOver, bool append,
                         const vh::definecore::ElementRecord* elements, int count) {
    const ThermalTables* part = FindThermalPart(problem);
    vh::definecore::UnitFluxSides rules;
    rules.unitFluxType = kThermalUnitFluxBoundary;
    rules.onNodes = part != nullptr && part->settings.analysisView == kThermalViewPlan;
    return vh::definecore::BuildScalarEdgeList(problem, rules, rebuild, handOver, append, elements, count);
}

}  // namespace vh::thermal
