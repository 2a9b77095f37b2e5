/*
 * Maps an analysis method to the rows of the method list and to result slots, and switches the
 * slot being viewed. The list is the single source of the row order: MethodEntryOfSlot searches
 * it.
 */
#include "slope/contour/shell/viewed_method.h"

#include "slope/contour/result_open.h"
#include "slope/files/slip_surface_results.h"

namespace vh::slope {

namespace {

constexpr int kOrdinaryName = 741;
constexpr int kBishopName = 742;
constexpr int kJanbuName = 743;
// The own method's name: Spencer's is 744, the finite-element stress method's 750.
constexpr int kOwnMethodNameOffset = 744 - static_cast<int>(AnalysisMethod::Spencer);
constexpr int kOwnSlot = 3;
constexpr int kBishopSlot = 1;

}  // namespace

std::vector<MethodEntry> MethodListEntries(AnalysisMethod method) {
    const int own = static_cast<int>(method) + kOwnMethodNameOffset;
    if (method == AnalysisMethod::FiniteElementStress) return {{own, 0}};
    std::vector<MethodEntry> entries = {{kOrdinaryName, 0}, {kBishopName, 1}, {kJanbuName, 2}};
    // A Bishop analysis already has its row at slot 1, so it gets three rows and no slot 3.
    if (method != AnalysisMethod::Bishop) entries.push_back({own, kOwnSlot});
    return entries;
}

int DefaultViewedSlot(AnalysisMethod method) {
    return method == AnalysisMethod::Bishop ? kBishopSlot : kOwnSlot;
}

int MethodEntryOfSlot(AnalysisMethod method, int slot) {
    if (method == AnalysisMethod::FiniteElementStress) return 0;
    const std::vector<MethodEntry> entries = MethodListEntries(method);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].slot == slot) return static_cast<int>(i);
    return -1;
}

bool ViewMethodSlot(SlopeResultProblem& problem, int slot) {
    if (slot < 0 || slot >= kMethodSlots || slot == problem.viewedSlot) return false;
    // The slot is set first because the rebuild receives only the problem, not the slot.
    problem.viewedSlot = slot;
    RebuildFactorContours(problem, kFactorContourTolerance);
    return true;
}

}  // namespace vh::slope
