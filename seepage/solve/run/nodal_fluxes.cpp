/*
 * Turns the solved heads into a flux per boundary node and sums these into volumes.
 * ComputeNodalFluxes refills the run's right-hand-side array element by element, corrects it in a
 * density run and clears the nodes that carry no flux. AccumulateNodalVolumes reads that same
 * array, so it must follow before anything else overwrites it. Both need previousHead and the time
 * increment of the step just solved.
 */
#include "seepage/solve/run/nodal_fluxes.h"

#include <algorithm>
#include <cmath>

#include "fe/nodal_flux_residual.h"
#include "seepage/files/boundary_kinds.h"
#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/element_matrices.h"
#include "seepage/solve/engine/solver_problem.h"

using namespace vh::fe;
using namespace vh::linalg;

namespace vh::seepage {

namespace {

bool HasBoundaryNode(const SolverProblem& p, const SolverElement& element) {
    for (int node : element.nodes) {
        // Node numbers count from 1; an element slot of 0 or less holds no node.
        if (node > 0 && p.nodes[node - 1].boundaryType != vh::seepage::kBoundaryNone) return true;
    }
    return false;
}

// K h, plus the storage term M dh / dt of a time step, added into the nodal fluxes of the element's nodes.
int AddElementFluxes(const SeepageJob& job, int e, float dt, std::vector<float>& q) {
    const SolverProblem& p = job.problem;
    const SolverElement& element = p.elements[e];
    float k[64], m[64];
    if (!ComputeSeepageElementMatrices(job, e, k, m, 1)) return 0;
    // Empty slots keep zero heads and so add nothing to the element's products.
    double h[8] = {}, dh[8] = {};
    for (int slot = 0; slot < 8; ++slot) {
        const int node = element.nodes[slot];
        if (node <= 0) continue;
        const NodeHeadRecord& record = p.nodeHeads[node - 1];
        h[slot] = record.head;
        dh[slot] = double{record.head} - double{record.previousHead};
    }
    // No time passes in an increment of 0, so nothing goes into storage.
    const double storageIncrement = IsTimeDependent(p.analysisType) ? dt : 0;
    double flux[8];
    ComputeElementNodalFluxes(k, m, h, dh, storageIncrement, flux);
    for (int a = 0; a < 8; ++a) {
        if (element.nodes[a] > 0) q[element.nodes[a] - 1] += static_cast<float>(flux[a]);
    }
    return 1;
}

}  // namespace

int ComputeNodalFluxes(const SeepageJob& job) {
    const SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    const float dt = CurrentTimeIncrement(job);
    std::vector<float>& q = run.rightHandSide;
    q.assign(p.nodes.size(), 0.0f);
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[e];
        if (p.materials[element.material - 1].conductivityFunction == 0) continue;
        // Fluxes of nodes without a boundary type are cleared below, so an element with none but
        // such nodes can be left out. A density run takes the elements regardless.
        if (p.analysisType != kDensity && !HasBoundaryNode(p, element)) continue;
        if (!AddElementFluxes(job, e, dt, q)) return 0;
    }
    // The division needs an increment other than 0. A node value of 6 with an increment of 2 takes
    // 3 off the flux.
    if (p.analysisType == kDensity && dt != 0) {
        const std::size_t n = std::min(q.size(), run.densityNodeValues.size());
        for (std::size_t i = 0; i < n; ++i) q[i] -= run.densityNodeValues[i] / dt;
    }
    for (std::size_t i = 0; i < q.size(); ++i) {
        // A node with a boundary type keeps its flux when its code is not free, even at a boundary
        // value of 0. A free one keeps it only when its value is not practically 0.
        const SolverNode& node = p.nodes[i];
        const bool carriesFlux = node.boundaryType != vh::seepage::kBoundaryNone &&
                                 (run.nodeCodes[i] != NODE_FREE || std::fabs(node.boundaryValue) >= 1e-30f);
        if (!carriesFlux) q[i] = 0;
    }
    return 1;
}

int AccumulateNodalVolumes(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    const float dt = CurrentTimeIncrement(job);
    const std::vector<float>& q = job.run.rightHandSide;
    const std::size_t n = std::min(q.size(), p.nodeHeads.size());
    // Each call adds again, so call it once per step: a flux of 0.5 over an increment of 10 adds
    // 5.
    for (std::size_t i = 0; i < n; ++i) p.nodeHeads[i].cumulativeVolume += dt * q[i];
    return 1;
}

}  // namespace vh::seepage
