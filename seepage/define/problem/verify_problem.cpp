/*
 * Hands the shared verification chain the seepage checks and the conditions they depend on. The
 * checks walk the element or water-table slots, pass over number 0 as unused, log what they find
 * and return 0 to stop or non-zero to go on. The order of the steps is the shared chain's affair.
 */
#include "seepage/define/problem/verify_problem.h"

#include <cstddef>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verify/field_verify_chain.h"
#include "definecore/verify/verify_checks.h"
#include "definecore/verifycore/verify_log.h"
#include "seepage/define/problem/q_boundary_reconcile.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/problem/water_table_records.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kWaterTable = 1310;
constexpr int kAllNull[2] = {1384, 1385};
constexpr int kNoWaterContent[2] = {1386, 1387};

// Null when the element's material number has no record, so the callers test the pointer before
// reading it.
const MaterialRecord* MaterialOf(const ElementRecord& e) {
    return SeepageMaterials().Find(e.material);
}

}  // namespace

int VerifyNotAllNullElements(VerifyLog& log) {
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        if (const MaterialRecord* m = MaterialOf(e); m && m->conductivityFunction != 0) return 1;
    }
    log.CountError();
    // Reached when no element qualified, also when there are no elements; the error then carries
    // the element count instead of one element's number.
    log.LogError(g_elements.Count(), kAllNull[0], kAllNull[1]);
    return log.Pump();
}

int VerifyWaterTable(VerifyLog& log) {
    for (const WaterTableLineRecord& line : g_waterTableLines.Slots()) {
        // A 0 from the segment check ends the walk at once, and later lines are not looked at.
        if (line.number != 0 && !VerifyWaterTableSegments(log, line.segments)) return 0;
    }
    return 1;
}

int VerifyWaterContentFunctions(VerifyLog& log) {
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        // A material without a record is treated like one that names no water-content function:
        // both fall through to the error.
        if (const MaterialRecord* m = MaterialOf(e); m && m->waterContentFunction != 0) continue;
        log.CountError();
        log.LogError(e.number, kNoWaterContent[0], kNoWaterContent[1]);
        return log.Pump();
    }
    return 1;
}

int VerifyProblem(VerifyLog& log) {
    FieldVerifySteps steps;
    steps.anyElements = [] { return g_elements.Count() > 0; };
    steps.notAllNullElements = VerifyNotAllNullElements;
    // True for each analysis kind but steady state. It is fixed here as a value, whereas
    // anyElements is a function that counts the elements when called.
    steps.needsWaterContentFunctions = g_analysisKind != kAnalysisSteadyState;
    steps.waterContentFunctions = VerifyWaterContentFunctions;
    steps.planView = g_analysisView == kViewPlan;
    steps.reconcileQBoundaryNodes = [] { ReconcileQBoundaryNodes(); };
    steps.furtherCaption = kWaterTable;
    steps.furtherCheck = VerifyWaterTable;
    return VerifyFieldProblem(log, steps);
}

}  // namespace vh::seepage
