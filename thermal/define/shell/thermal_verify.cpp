#include "thermal/define/shell/thermal_verify.h"

#include "definecore/problem/problem_state.h"
#include "definecore/verify/verify_checks.h"
#include "definecore/verifycore/verify_log.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "thermal/define/shell/thermal_define_traits.h"
#include "thermal/define/shell/thermal_q_reconcile.h"

using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kNodesAttached = 1306;
constexpr int kInfiniteElements = 1311;
constexpr int kSecondaryNodes = 1305;
constexpr int kElementAreas = 1307;
constexpr int kNullElements = 1312;
constexpr int kUnfrozenFunctions = 1313;
constexpr int kQBoundaryNodes = 1308;
constexpr int kFluxSections = 1309;
constexpr int kDataRange = 1316;
constexpr int kPrecisionWarning = 1393;
constexpr int kAllNull[2] = {1384, 1385};
constexpr int kNoUnfrozenFunction[2] = {1386, 1387};
constexpr int kSummary[2] = {1341, 1342};

const ThermalMaterial* MaterialOf(const ElementRecord& e) {
    return CurrentThermal().materials.Find(e.material);
}

int RunSteps(VerifyLog& log) {
    const ThermalSettings& settings = CurrentThermalSettings();
    if (!log.StepCaption(kNodesAttached) || !VerifyNodesAttached(log)) return 0;
    if (!log.StepCaption(kInfiniteElements) || !VerifyInfiniteElements(log)) return 0;
    if (!log.StepCaption(kSecondaryNodes) || !VerifySecondaryNodes(log)) return 0;
    if (!log.StepCaption(kElementAreas) || !VerifyElementAreas(log)) return 0;
    if (!g_elements.Slots().empty() && (!log.StepCaption(kNullElements) || !CheckNotAllNullElements(log)))
        return 0;
    if (settings.analysisKind == kThermalTransient &&
        (!log.StepCaption(kUnfrozenFunctions) || !CheckUnfrozenWaterContentFunctions(log)))
        return 0;
    if (settings.analysisView != kThermalViewPlan) {
        if (!log.StepCaption(kQBoundaryNodes)) return 0;
        ReconcileThermalQBoundaryNodes();
    }
    if (!log.StepCaption(kFluxSections) || !VerifyFluxSections(log)) return 0;
    if (!log.StepCaption(kDataRange) || !CheckDataRange(log, kPrecisionWarning)) return 0;
    return 1;
}

}  // namespace

int CheckNotAllNullElements(VerifyLog& log) {
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0 || e.material == 0) continue;
        if (const ThermalMaterial* m = MaterialOf(e); m && m->conductivityFunction != 0) return 1;
    }
    log.CountError();
    log.LogError(static_cast<int>(g_elements.Slots().size()), kAllNull[0], kAllNull[1]);
    return log.Pump();
}

int CheckUnfrozenWaterContentFunctions(VerifyLog& log) {
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0 || e.material == 0) continue;
        if (const ThermalMaterial* m = MaterialOf(e); m && m->unfrozenWaterFunction != 0) continue;
        log.CountError();
        log.LogError(e.number, kNoUnfrozenFunction[0], kNoUnfrozenFunction[1]);
        return log.Pump();
    }
    return 1;
}

int VerifyThermalProblem(VerifyLog& log) {
    log.ResetCounts();
    const int result = RunSteps(log);
    // The summary is handed on whatever stopped the run.
    log.Line(vh::LoadResString(kSummary[0]) + vh::Format("%d", log.ErrorCount()) +
             vh::LoadResString(kSummary[1]));
    return result;
}

}  // namespace vh::thermal
