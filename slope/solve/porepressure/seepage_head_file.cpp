#include "slope/solve/porepressure/seepage_head_file.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "framework/core/ruled_table_input.h"

namespace vh::slope {

namespace {

constexpr int kNotEnoughMemory = 1551;
constexpr int kNoHeadFile = 1627;
constexpr int kCannotOpen = 1732;
constexpr int kCannotRead = 1752;
constexpr int kOtherMesh = 1815;
constexpr int kNotFound = 1818;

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
    const int got = in.SkipHeader(false);
    if (got < 0) {
        messages.ShowMessage(kCannotRead, in.Line());
        return 0;
    }
    if (got == 0) {
        messages.ShowMessage(kOtherMesh);
        return 0;
    }
    const std::size_t nodeCount = problem.nodes.size();
    try {
        problem.nodePorePressures.assign(nodeCount, 0.0f);
    } catch (const std::bad_alloc&) {
        messages.ShowMessage(kNotEnoughMemory);
        return 0;
    }
    // One row per node in node order; the writer puts the flux and the summed volume after the head.
    for (std::size_t i = 0; i < nodeCount; ++i) {
        const int row = in.NextRow();
        if (row == 0) {
            messages.ShowMessage(kOtherMesh);
            return 0;
        }
        int number = 0;
        float head = 0;
        if (row < 0 || std::sscanf(in.Line(), "%d %e", &number, &head) != 2 || !std::isfinite(head)) {
            messages.ShowMessage(kCannotRead, in.Line());
            return 0;
        }
        problem.nodePorePressures[i] = (head - problem.nodes[i].y) * problem.waterUnitWeight;
    }
    if (in.NamesMoreThan(static_cast<int>(nodeCount))) {
        messages.ShowMessage(kOtherMesh);
        return 0;
    }
    return 1;
}

}  // namespace vh::slope
