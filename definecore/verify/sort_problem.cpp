/*
 * Puts the node and element tables into coordinate order by running the mesh routines one after
 * another, each under a caption in the log. StepCaption can end the chain before its step, while
 * Announce only logs and is used where the next step has to follow. A step that fails ends the
 * chain with 0, and the later ones are not run.
 */
#include "definecore/verify/sort_problem.h"

#include "definecore/edgelist/edge_list.h"
#include "definecore/mesh/duplicate_nodes.h"
#include "definecore/mesh/mesh_renumbering.h"
#include "definecore/mesh/missing_nodes.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verifycore/verify_log.h"
#include "platform/base/string_table.h"

namespace vh::definecore {

namespace {

constexpr int kDeletingMissingNodeElements = 1301;
constexpr int kCompactingNodes = 1302;
constexpr int kCompactingElements = 1303;
constexpr int kDeletingDuplicateNodes = 1304;
constexpr int kMergingDuplicateEdges = 1315;
constexpr int kSortingNodes = 1402;
constexpr int kSortingElements = 1403;
constexpr int kSortingCompleted = 1404;

// A caption handed on without a stop test: the step it announces completes the one before.
void Announce(VerifyLog& log, int stringId) {
    log.Line(vh::LoadResString(stringId));
}

}  // namespace

int SortNodesAndElements(VerifyLog* log, bool vertical) {
    // Without a log the same sorts run with no caption and no owner window.
    vh::Window* owner = log ? log->Owner() : nullptr;
    if (!SortNodes(owner, vertical)) return 0;
    if (log) Announce(*log, kSortingElements);
    return SortElements(owner, vertical);
}

int SortProblem(VerifyLog& log, bool vertical) {
    // With fewer than two nodes the steps are skipped, but the completion caption is still logged.
    if (g_nodes.Count() >= 2) {
        if (!log.StepCaption(kDeletingMissingNodeElements) || !DeleteElementsWithMissingNodes()) return 0;
        if (!log.StepCaption(kSortingNodes) || !SortNodesAndElements(&log, vertical)) return 0;
        if (!log.StepCaption(kDeletingDuplicateNodes) || !DeleteDuplicateNodes(log.Owner())) return 0;
        Announce(log, kMergingDuplicateEdges);
        // A negative result is the failure here, unlike the other steps, which return 0.
        if (SortEdgeList() < 0) return 0;
        if (!log.StepCaption(kCompactingNodes) || !CompactNodes(log.Owner())) return 0;
        if (!log.StepCaption(kCompactingElements) || !CompactElements(log.Owner())) return 0;
    }
    return log.StepCaption(kSortingCompleted) && log.Post(" ") ? 1 : 0;
}

}  // namespace vh::definecore
