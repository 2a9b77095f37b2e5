/*
 * Runs the checks of a stress problem one after another on the global problem, with a caption in
 * the log ahead of each. RunSteps leaves with 0 at the first caption or check that reports a stop.
 * The checks without a result only log and count, so after them the next caption decides whether
 * the run goes on. VerifyStressProblem clears the counts before the chain and writes the totals
 * after it.
 */
#include "stress/define/shell/stress_verify.h"

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verify/verify_checks.h"
#include "definecore/verifycore/verify_log.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "stress/define/verify/stress_verify_checks.h"

using namespace vh::definecore;

namespace vh::stress {

namespace {

constexpr int kNodesAttached = 1306;
constexpr int kInfiniteElements = 1311;
constexpr int kSecondaryNodes = 1305;
constexpr int kElementAreas = 1307;
constexpr int kMaterials = 1309;
constexpr int kFillExcavation = 1316;
constexpr int kNullElements = 1312;
constexpr int kPressureBoundaryNodes = 1308;
constexpr int kStructuralElements = 1318;
constexpr int kWaterTable = 1310;
constexpr int kDataRange = 1317;
constexpr int kPrecisionWarning = 1394;
constexpr int kSummary[2] = {1341, 1342};

// Each check logs into the log and counts there; it stops the run only when Stop was pressed.
int RunSteps(VerifyLog& log) {
    if (!log.StepCaption(kNodesAttached) || !VerifyNodesAttached(log)) return 0;
    if (!log.StepCaption(kInfiniteElements)) return 0;
    // Must come before the shared check below, which takes the infinity directions away from
    // triangles and orients the others.
    VerifyStressInfiniteElements(g_problem, log);
    if (!VerifyInfiniteElements(log)) return 0;
    // The shared check knows nothing of stress materials, so the lambda tells it which elements
    // belong to a slip surface.
    if (!log.StepCaption(kSecondaryNodes) || !VerifySecondaryNodes(log, [](const ElementRecord& e) {
            return IsStressSlipSurfaceElement(g_problem, e);
        }))
        return 0;
    if (!log.StepCaption(kElementAreas) || !VerifyElementAreas(log)) return 0;
    if (!log.StepCaption(kMaterials)) return 0;
    VerifyStressMaterials(g_problem, log);
    if (!log.StepCaption(kFillExcavation)) return 0;
    VerifyFillExcavationSteps(g_problem, log);
    // With an empty element table each load step would be logged as having no active element, so
    // the check is left out together with its caption.
    if (!g_elements.Slots().empty()) {
        if (!log.StepCaption(kNullElements)) return 0;
        VerifyActiveElementsPerStep(g_problem, log);
    }
    // The pressure boundaries need no check of their nodes: the caption only tells where the run is.
    if (!log.StepCaption(kPressureBoundaryNodes)) return 0;
    if (!log.StepCaption(kStructuralElements)) return 0;
    VerifyStructuralElements(g_problem, log);
    if (!log.StepCaption(kWaterTable) || !VerifyStressWaterTable(g_problem, log)) return 0;
    if (!log.StepCaption(kDataRange) || !CheckDataRange(log, kPrecisionWarning)) return 0;
    return 1;
}

}  // namespace

int VerifyStressProblem(VerifyLog& log) {
    // Without this the summary would add the errors of an earlier run with the same log.
    log.ResetCounts();
    const int result = RunSteps(log);
    // The summary is handed on whatever stopped the run.
    log.Line(vh::LoadResString(kSummary[0]) + vh::Format("%d", log.ErrorCount()) +
             vh::LoadResString(kSummary[1]));
    return result;
}

}  // namespace vh::stress
