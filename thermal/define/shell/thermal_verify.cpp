/*
 * Verifies the thermal problem by giving the shared verify chain its thermal steps.
 * VerifyThermalProblem collects the two material checks, the q reconciliation and the flags taken
 * from the settings, and VerifyFieldProblem runs them. The checks read the global element and
 * material tables and report through the log they are given.
 */
#include "thermal/define/shell/thermal_verify.h"

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verify/field_verify_chain.h"
#include "definecore/verifycore/verify_log.h"
#include "thermal/define/problem/thermal_tables.h"
#include "thermal/define/shell/thermal_q_reconcile.h"

using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kAllNull[2] = {1384, 1385};
constexpr int kNoUnfrozenFunction[2] = {1386, 1387};

const ThermalMaterial* MaterialOf(const ElementRecord& e) {
    return ThermalPart(g_problem).materials.Find(e.material);
}

}  // namespace

int CheckNotAllNullElements(VerifyLog& log) {
    for (const ElementRecord& e : g_elements.Slots()) {
        // Number 0 marks an unused slot, and material 0 means the element has none.
        if (e.number == 0 || e.material == 0) continue;
        if (const ThermalMaterial* m = MaterialOf(e); m && m->conductivityFunction != 0) return 1;
    }
    // Reached also when there are no used elements, or when all of them have material 0 or a
    // material number that is not in the table.
    log.CountError();
    log.LogError(static_cast<int>(g_elements.Slots().size()), kAllNull[0], kAllNull[1]);
    return log.Pump();
}

int CheckUnfrozenWaterContentFunctions(VerifyLog& log) {
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0 || e.material == 0) continue;
        // A material number that is not in the table fails like a material without the function,
        // because the lookup gives null.
        if (const ThermalMaterial* m = MaterialOf(e); m && m->unfrozenWaterFunction != 0) continue;
        log.CountError();
        log.LogError(e.number, kNoUnfrozenFunction[0], kNoUnfrozenFunction[1]);
        // Stops at the first failing element, so ten such elements still count as one error.
        return log.Pump();
    }
    return 1;
}

int VerifyThermalProblem(VerifyLog& log) {
    const ThermalSettings& settings = ThermalPart(g_problem).settings;
    FieldVerifySteps steps;
    steps.anyElements = [] { return !g_elements.Slots().empty(); };
    steps.notAllNullElements = CheckNotAllNullElements;
    // Only a transient analysis asks for this check; the function itself does not look at the
    // analysis kind.
    steps.needsWaterContentFunctions = settings.analysisKind == kThermalTransient;
    steps.waterContentFunctions = CheckUnfrozenWaterContentFunctions;
    steps.planView = settings.analysisView == kThermalViewPlan;
    steps.reconcileQBoundaryNodes = [] { ReconcileThermalQBoundaryNodes(); };
    return VerifyFieldProblem(log, steps);
}

}  // namespace vh::thermal
