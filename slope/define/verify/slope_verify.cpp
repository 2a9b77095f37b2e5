#include "slope/define/verify/slope_verify.h"

#include <new>
#include <optional>

#include "definecore/problem/problem_state.h"
#include "definecore/verifycore/verify_log.h"
#include "platform/base/string_table.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

namespace {

constexpr int kRemovingMissing = 1301;
constexpr int kRemovingDuplicates = 1304;
constexpr int kCheckingSoilLines = 1061;
constexpr int kCompacting = 1062;
constexpr int kCheckingSizes = 1063;
constexpr int kCheckingRange = 1316;
constexpr int kCheckingEdges = 1064;
constexpr int kSummaryStart = 1341;
constexpr int kSummaryEnd = 1342;

// A repair that runs out of memory ends the run after the message.
template <class Repair>
bool Repaired(Repair repair) {
    try {
        return repair() != 0;
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return false;
    }
}

bool RunChecks(SlopeProblem& problem, vh::definecore::VerifyLog& log) {
    log.ResetCounts();
    if (!log.Pump()) return false;
    OrderAllPointLists(problem);
    if (!log.StepCaption(kRemovingMissing) || !Repaired([&] { return PurgeMissingPointReferences(problem); }))
        return false;
    if (!log.StepCaption(kRemovingDuplicates) || !Repaired([&] {
            const int last = problem.points.Count() - 1;
            return RemoveDuplicatePoints(problem, 0, last, 0, last);
        }))
        return false;
    if (!log.StepCaption(kCheckingSoilLines) || !VerifySoilLines(problem, log)) return false;
    if (!log.StepCaption(kCompacting) || !CompactSoilsAndLines(problem)) return false;
    if (!log.StepCaption(kCheckingSizes) || !VerifySizeLimits(problem, log)) return false;
    if (!log.StepCaption(kCheckingRange) || !CheckSlopeDataRange(problem, log)) return false;
    if (!log.StepCaption(kCheckingEdges) || !VerifyLineEndsAtEdges(problem, log) ||
        !VerifySlipSurfaceData(problem, log) || !VerifySegmentsAndOrder(problem, log))
        return false;
    // Every line the checks wrote counts, the warnings too.
    const int found = log.ErrorCount() + log.WarningCount();
    return log.Post(vh::LoadResString(kSummaryStart) + std::to_string(found) +
                    vh::LoadResString(kSummaryEnd)) != 0;
}

void MarkModified(SlopeProblem& problem) {
    problem.modified = true;
    vh::definecore::g_modified = 1;
}

}  // namespace

bool VerifySlopeProblem(SlopeProblem& problem, vh::definecore::VerifyLog& log) {
    // Only a repair is a change to the problem: a problem found in order stays as saved. Without the
    // memory to keep the problem as found, the run counts as a change.
    std::optional<SlopeProblem> found;
    try {
        found.emplace(problem);
    } catch (const std::bad_alloc&) {
        MarkModified(problem);
    }
    const bool completed = RunChecks(problem, log);
    if (found && !SameSlopeProblem(*found, problem)) MarkModified(problem);
    return completed;
}

}  // namespace vh::slope
