/*
 * Turns a table of heads into one pore pressure for each mesh node. The load passes over the
 * header up to the rule, checks the titles that stood just above it, reads as many rows as the
 * mesh has nodes and then asks whether the file names more. The first failure shows its message
 * and ends the load with 0. Pressures are written into the problem while rows are read, so a 0
 * from the row loop leaves them partly filled.
 */
#include "slope/solve/porepressure/seepage_head_file.h"

#include <cmath>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ruled_table_input.h"
#include "framework/core/seepage_result_rows.h"

namespace vh::slope {

namespace {

constexpr int kNotEnoughMemory = 1551;
constexpr int kNoHeadFile = 1627;
constexpr int kCannotOpen = 1732;
constexpr int kCannotRead = 1752;
constexpr int kOtherMesh = 1815;
constexpr int kNotFound = 1818;

// Searching backwards from position 0 tests only the start of the line, so a rule longer than
// kTableRuleLength also passes.
bool IsRule(const char* line) {
    return std::string_view(line).rfind(std::string(vh::framework::kTableRuleLength, '='), 0) == 0;
}

}  // namespace

int LoadSeepageHeadFile(SlopeSolverProblem& problem, const std::string& headFilePath,
                        SlopeMessageSink& messages) {
    if (headFilePath.empty()) {
        messages.ShowMessage(kNoHeadFile);
        return 0;
    }
    vh::framework::RuledTableInput in(124, &vh::framework::kSlopeSolveTextFiles);
    switch (in.Open(headFilePath)) {
        case vh::framework::RuledFileOpen::NotFound:
            messages.ShowMessage(kNotFound);
            return 0;
        case vh::framework::RuledFileOpen::CannotOpen:
            messages.ShowMessage(kCannotOpen);
            return 0;
        case vh::framework::RuledFileOpen::Opened:
            break;
    }
    // The header through the rule; the column titles above the rule tell a head file from the seepage
    // program's other result files, whose rows would read as heads.
    std::string titles;
    // The rule itself is not copied, so `titles` ends up as the line just before it, or empty when
    // the rule comes first. The loop leaves `got` positive at the rule, 0 at the end of the file
    // and negative on a failed read.
    int got;
    while ((got = in.NextRow()) > 0 && !IsRule(in.Line())) titles = in.Line();
    if (got < 0) {
        messages.ShowMessage(kCannotRead, in.Line());
        return 0;
    }
    if (got == 0) {
        messages.ShowMessage(kOtherMesh);
        return 0;
    }
    if (!vh::framework::IsSeepageTableTitles(titles, vh::framework::SeepageTableKind::Head)) {
        messages.ShowMessage(kCannotRead, titles);
        return 0;
    }
    const std::size_t nodeCount = problem.nodes.size();
    std::vector<bool> seen;
    try {
        problem.nodePorePressures.assign(nodeCount, 0.0f);
        seen.assign(nodeCount, false);
    } catch (const std::bad_alloc&) {
        messages.ShowMessage(kNotEnoughMemory);
        return 0;
    }
    // One row per node, taken by its node number; the writer puts the flux and the summed volume after
    // the head.
    for (std::size_t i = 0; i < nodeCount; ++i) {
        const int row = in.NextRow();
        if (row == 0) {
            messages.ShowMessage(kOtherMesh);
            return 0;
        }
        vh::framework::SeepageHeadRowValues read;
        // The tests run left to right, so `read` is looked at only after the parse has returned at
        // least 2. An infinite or NaN head is refused because it would pass straight into the
        // pressure.
        if (row < 0 || vh::framework::ParseSeepageHeadRow(in.Line(), read) < 2 || !std::isfinite(read.head) ||
            read.node < 1) {
            messages.ShowMessage(kCannotRead, in.Line());
            return 0;
        }
        const int number = read.node;
        if (number > static_cast<int>(nodeCount)) {
            messages.ShowMessage(kOtherMesh);
            return 0;
        }
        const std::size_t node = static_cast<std::size_t>(number - 1);
        // With nodeCount rows, each numbered from 1 to nodeCount and none twice, every node has
        // its value after the loop, so no search for missing nodes is needed.
        if (seen[node]) {
            messages.ShowMessage(kCannotRead, in.Line());
            return 0;
        }
        seen[node] = true;
        // With a unit weight of 10, a head of 12 at a node with y = 4 gives 80, and at a node with
        // y = 14 gives -20; negative pressures are kept.
        problem.nodePorePressures[node] = (read.head - problem.nodes[node].y) * problem.waterUnitWeight;
    }
    if (in.NamesMoreThan(static_cast<int>(nodeCount))) {
        messages.ShowMessage(kOtherMesh);
        return 0;
    }
    return 1;
}

}  // namespace vh::slope
