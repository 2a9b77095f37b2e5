#include "seepage/solve/run/seepage_face_review.h"

#include <cmath>
#include <new>
#include <vector>

#include "platform/base/format.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/run/convergence.h"

using namespace vh::fe;
using namespace vh::linalg;

namespace vh::seepage {

namespace {

constexpr int kMsgInsufficientMemory = 1138;
constexpr float kSameValue = 1e-6f;

enum ReviewKind { kByElevation = 1, kByMaximumPressure = 2 };

struct Candidate {
    int index;
    float pressure;
    float elevation;
};

// A node of no element owns no column of the equation system: there is no flow for it to take part in,
// so prescribing it would only cost the step another pass.
bool OwnsEquationStorage(const SeepageRunState& run, int i) {
    const std::vector<int>& diagonal = run.diagonalAddresses;
    if (static_cast<std::size_t>(i) >= diagonal.size()) return false;
    const int top = i > 0 ? diagonal[i - 1] : -1;
    return diagonal[i] > top;
}

// Reviewed nodes of the kind that are not prescribed yet, in node order.
std::vector<Candidate> CandidatesOfKind(const SeepageJob& job, int kind) {
    const SolverProblem& p = job.problem;
    std::vector<Candidate> candidates;
    for (int i = 0; i < p.NodeCount(); ++i) {
        if (p.nodes[i].reviewKind != kind || job.run.nodeCodes[i] == NODE_PRESCRIBED) continue;
        if (!OwnsEquationStorage(job.run, i)) continue;
        const float e = NodeElevation(p, p.nodes[i]);
        const float pressure = (p.nodeHeads[i].head - e) * p.unitWeightOfWater;
        candidates.push_back({i, pressure, e});
    }
    return candidates;
}

// Fixes the node's head at its elevation and reports the change. Returns 1, or -1 after a failure.
int TurnNode(const SeepageJob& job, const Candidate& c) {
    job.problem.nodes[c.index].boundaryValue = c.elevation;
    job.run.nodeCodes[c.index] = NODE_PRESCRIBED;
    const std::string line = vh::Format(" Node  %d  adjusted to H = %12.4E ", c.index + 1, c.elevation);
    ReportSeepagePanelLine(job, line);
    return AppendConvergenceFileLine(job, line);
}

// The lowest candidates, of those the ones at the highest pressure found there, when it is not negative.
int ReviewByElevation(const SeepageJob& job, const std::vector<Candidate>& candidates, int& turned) {
    if (candidates.empty()) return 1;
    float lowest = 1.0e30f, selected = 0;
    for (const Candidate& c : candidates) {
        if (c.elevation <= lowest) {
            lowest = c.elevation;
            selected = c.pressure;
        }
    }
    for (const Candidate& c : candidates) {
        if (std::fabs(c.elevation - lowest) < kSameValue && c.pressure > selected) selected = c.pressure;
    }
    if (selected < 0) return 1;
    for (const Candidate& c : candidates) {
        if (std::fabs(c.elevation - lowest) < kSameValue && std::fabs(c.pressure - selected) < kSameValue) {
            if (TurnNode(job, c) < 0) return -1;
            turned = 1;
        }
    }
    return 1;
}

// The candidates at the highest non-negative pressure.
int ReviewByMaximumPressure(const SeepageJob& job, const std::vector<Candidate>& candidates, int& turned) {
    float highest = 0;
    bool found = false;
    for (const Candidate& c : candidates) {
        if (c.pressure >= 0 && c.pressure >= highest) {
            highest = c.pressure;
            found = true;
        }
    }
    if (!found) return 1;
    for (const Candidate& c : candidates) {
        if (std::fabs(c.pressure - highest) < kSameValue) {
            if (TurnNode(job, c) < 0) return -1;
            turned = 1;
        }
    }
    return 1;
}

}  // namespace

int ReviewSeepageFace(const SeepageJob& job) {
    int turned = 0;
    try {
        if (ReviewByElevation(job, CandidatesOfKind(job, kByElevation), turned) < 0) return -1;
        if (ReviewByMaximumPressure(job, CandidatesOfKind(job, kByMaximumPressure), turned) < 0) return -1;
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(job, kMsgInsufficientMemory);
        return -1;
    }
    return turned;
}

}  // namespace vh::seepage
