/*
 * Answers the shared DEFINE code by forwarding to the seepage settings, tables and node
 * reconciliation, and keeps no problem data of its own. Whatever depends on the analysis view is
 * read from the global setting when asked.
 */
#include "seepage/define/problem/seepage_define_traits.h"

#include "definecore/scalarfield/scalar_field_rules.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "seepage/define/problem/q_boundary_reconcile.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;

namespace vh::seepage {

int SeepageDefineTraits::MakeProductTables(
    vh::definecore::ClonedPart<vh::definecore::ProductTables>& tables) {
    tables.reset(NewSeepageTables());
    return tables ? 1 : 0;
}

void SeepageDefineTraits::ResetProblemSettings(int engineeringUnits) {
    ResetSeepageSettings(engineeringUnits);
    ResetBoundaryToolSettings();
}

bool SeepageDefineTraits::UnitFluxesOnNodes() const {
    return g_analysisView == kViewPlan;
}

const MeshFieldRules& SeepageDefineTraits::FieldRules() const {
    // Built at the first call and shared by the later ones. It holds the view test as a function,
    // not as a value, so the one object follows later changes of view.
    static const ScalarFieldRules rules(
        {[](int kind) { return IsUnitFluxKind(kind); }, [] { return g_analysisView == kViewPlan; }, true});
    return rules;
}

int SeepageDefineTraits::EdgeBoundariesRemoved() {
    return vh::seepage::ReconcileQBoundaryNodes();
}

int SeepageDefineTraits::SortDirection() const {
    return g_sortDirection;
}

void SeepageDefineTraits::SetSortDirection(int direction) {
    // Any non-zero direction is stored as 1, so a 5 comes back as 1.
    g_sortDirection = direction != 0 ? 1 : 0;
}

double SeepageDefineTraits::ScaleUnitWeight() const {
    return g_unitWeightOfWater;
}

void SeepageDefineTraits::SetScaleUnitWeight(double unitWeight) {
    g_unitWeightOfWater = static_cast<float>(unitWeight);
}

}  // namespace vh::seepage
