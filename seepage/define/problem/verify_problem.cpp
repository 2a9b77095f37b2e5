#include "seepage/define/problem/verify_problem.h"

#include <cstddef>

#include "definecore/problem/problem_state.h"
#include "definecore/verify/verify_checks.h"
#include "definecore/verifycore/verify_log.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "seepage/define/problem/q_boundary_reconcile.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/problem/water_table_records.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kNodesAttached = 1306;
constexpr int kInfiniteElements = 1311;
constexpr int kSecondaryNodes = 1305;
constexpr int kElementAreas = 1307;
constexpr int kNullElements = 1312;
constexpr int kWaterContentFunctions = 1313;
constexpr int kQBoundaryNodes = 1308;
constexpr int kFluxSections = 1309;
constexpr int kWaterTable = 1310;
constexpr int kDataRange = 1316;
constexpr int kPrecisionWarning = 1393;
constexpr int kAllNull[2] = {1384, 1385};
constexpr int kNoWaterContent[2] = {1386, 1387};
constexpr int kSummary[2] = {1341, 1342};
constexpr int kWaterTableSection[2] = {1382, 1383};

const MaterialRecord* MaterialOf(const ElementRecord& e) {
    return SeepageMaterials().Find(e.material);
}

int RunSteps(VerifyLog& log) {
    if (!log.StepCaption(kNodesAttached) || !vh::definecore::VerifyNodesAttached(log)) return 0;
    if (!log.StepCaption(kInfiniteElements) || !vh::definecore::VerifyInfiniteElements(log)) return 0;
    if (!log.StepCaption(kSecondaryNodes) || !vh::definecore::VerifySecondaryNodes(log)) return 0;
    if (!log.StepCaption(kElementAreas) || !vh::definecore::VerifyElementAreas(log)) return 0;
    if (g_elements.Count() > 0 && (!log.StepCaption(kNullElements) || !VerifyNotAllNullElements(log)))
        return 0;
    if (g_analysisKind != kAnalysisSteadyState &&
        (!log.StepCaption(kWaterContentFunctions) || !VerifyWaterContentFunctions(log)))
        return 0;
    if (g_analysisView != kViewPlan) {
        if (!log.StepCaption(kQBoundaryNodes)) return 0;
        ReconcileQBoundaryNodes();
    }
    if (!log.StepCaption(kFluxSections) || !vh::definecore::VerifyFluxSections(log)) return 0;
    if (!log.StepCaption(kWaterTable) || !VerifyWaterTable(log)) return 0;
    if (!log.StepCaption(kDataRange) || !vh::definecore::CheckDataRange(log, kPrecisionWarning)) return 0;
    return 1;
}

}  // namespace

int VerifyNotAllNullElements(VerifyLog& log) {
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        if (const MaterialRecord* m = MaterialOf(e); m && m->conductivityFunction != 0) return 1;
    }
    log.CountError();
    log.LogError(g_elements.Count(), kAllNull[0], kAllNull[1]);
    return log.Pump();
}

int VerifyWaterTable(VerifyLog& log) {
    for (const WaterTableLineRecord& line : g_waterTableLines.Slots()) {
        if (line.number == 0 || line.segments.empty()) continue;
        const bool increasing = line.segments.front().x2 >= line.segments.front().x1;
        for (std::size_t j = 1; j < line.segments.size(); ++j) {
            const LineSegment& s = line.segments[j];
            if (increasing ? s.x2 >= s.x1 : s.x2 <= s.x1) continue;
            log.LogError(static_cast<int>(j) + 1, kWaterTableSection[0], kWaterTableSection[1]);
            log.CountError();
            if (!log.Pump()) return 0;
        }
    }
    return 1;
}

int VerifyWaterContentFunctions(VerifyLog& log) {
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        if (const MaterialRecord* m = MaterialOf(e); m && m->waterContentFunction != 0) continue;
        log.CountError();
        log.LogError(e.number, kNoWaterContent[0], kNoWaterContent[1]);
        return log.Pump();
    }
    return 1;
}

int VerifyProblem(VerifyLog& log) {
    log.ResetCounts();
    const int result = RunSteps(log);
    // The summary is handed on whatever stopped the run.
    log.Line(vh::LoadResString(kSummary[0]) + vh::Format("%d", log.ErrorCount()) +
             vh::LoadResString(kSummary[1]));
    return result;
}

}  // namespace vh::seepage
