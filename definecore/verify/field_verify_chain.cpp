/*
 * Runs the verify checks in a fixed order, each announced by a caption, and closes with a summary
 * of the error count. FieldVerifySteps supplies the checks that differ between products and says
 * which of them apply. A step that returns 0 ends the chain.
 */
#include "definecore/verify/field_verify_chain.h"

#include "definecore/verify/verify_checks.h"
#include "definecore/verifycore/verify_log.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::definecore {

namespace {

constexpr int kNodesAttached = 1306;
constexpr int kInfiniteElements = 1311;
constexpr int kSecondaryNodes = 1305;
constexpr int kElementAreas = 1307;
constexpr int kNullElements = 1312;
constexpr int kWaterContentFunctions = 1313;
constexpr int kQBoundaryNodes = 1308;
constexpr int kFluxSections = 1309;
constexpr int kDataRange = 1316;
constexpr int kPrecisionWarning = 1393;
constexpr int kSummary[2] = {1341, 1342};

// The order matters because some steps change the mesh: the infinite-element step can add mid-side
// nodes before the secondary nodes are checked.
int RunSteps(VerifyLog& log, const FieldVerifySteps& steps) {
    if (!log.StepCaption(kNodesAttached) || !VerifyNodesAttached(log)) return 0;
    if (!log.StepCaption(kInfiniteElements) || !VerifyInfiniteElements(log)) return 0;
    if (!log.StepCaption(kSecondaryNodes) || !VerifySecondaryNodes(log)) return 0;
    if (!log.StepCaption(kElementAreas) || !VerifyElementAreas(log)) return 0;
    // With no elements, both the caption and the check are left out, and the run goes on.
    if (steps.anyElements() && (!log.StepCaption(kNullElements) || !steps.notAllNullElements(log))) return 0;
    if (steps.needsWaterContentFunctions &&
        (!log.StepCaption(kWaterContentFunctions) || !steps.waterContentFunctions(log)))
        return 0;
    if (!steps.planView) {
        if (!log.StepCaption(kQBoundaryNodes)) return 0;
        // This step gives no result to the chain, so only its caption can stop the run here.
        steps.reconcileQBoundaryNodes();
    }
    if (!log.StepCaption(kFluxSections) || !VerifyFluxSections(log)) return 0;
    // A caption of 0 means that there is no further check, and furtherCheck is then not called.
    if (steps.furtherCaption != 0 && (!log.StepCaption(steps.furtherCaption) || !steps.furtherCheck(log)))
        return 0;
    if (!log.StepCaption(kDataRange) || !CheckDataRange(log, kPrecisionWarning)) return 0;
    return 1;
}

}  // namespace

int VerifyFieldProblem(VerifyLog& log, const FieldVerifySteps& steps) {
    // The log may hold counts from an earlier run, which would otherwise be added into this
    // summary.
    log.ResetCounts();
    const int result = RunSteps(log, steps);
    // The summary is handed on whatever stopped the run.
    log.Line(vh::LoadResString(kSummary[0]) + vh::Format("%d", log.ErrorCount()) +
             vh::LoadResString(kSummary[1]));
    return result;
}

}  // namespace vh::definecore
