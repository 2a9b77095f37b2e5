/*
 * Fills in the seepage answers to the shared node-condition rule and leaves the work to it. The
 * analysis view is read at each call, so a changed view counts from the next one.
 */
#include "seepage/define/problem/node_boundary.h"

#include "definecore/scalarfield/node_condition_tool.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/files/boundary_kinds.h"

namespace vh::seepage {

int ApplyNodeBoundaryCondition() {
    vh::definecore::NodeConditionRules rules;
    rules.isUnitFluxKind = [](int kind) { return IsUnitFluxKind(kind); };
    rules.unitFluxesOnNodes = g_analysisView == kViewPlan;
    return vh::definecore::ApplyNodeBoundaryCondition(rules);
}

}  // namespace vh::seepage
