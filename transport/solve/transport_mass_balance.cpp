/*
 * Builds element matrices only for active elements that touch a boundary node, and adds each local
 * row's residual to the nodes that take one. A final pass over the nodes clears unused ones and
 * adds the flux carried by water at exits. AccumulateNodalMass only reads the stored fluxes, so it
 * belongs after a ComputeNodalMassFlux that returned 1; a 0 can leave partial sums.
 */
#include "transport/solve/transport_mass_balance.h"

#include <cmath>

#include "linalg/skyline.h"
#include "transport/solve/transport_element_matrices.h"

namespace vh::transport {

namespace {

bool OnBoundary(const TransportNode& node) {
    return node.boundaryKind != kNoBoundary || node.exitFlag != 0;
}

// Whether a node's residual is the boundary's mass flux: a given concentration, a function, a load or an
// opened exit.
bool TakesResidual(const TransportNode& node) {
    return node.boundaryKind == kConcentrationBoundary || node.boundaryFunction != 0 ||
           std::fabs(node.boundaryValue) >= 1e-20f || node.exitFlag != 0;
}

}  // namespace

int ComputeNodalMassFlux(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    run.massFlux.assign(p.nodes.size(), 0.0);
    const double dt = job.Increment();
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        if (!p.Active(element)) continue;
        bool boundary = false;
        for (int node : element.nodes)
            boundary = boundary || (node > 0 && OnBoundary(p.nodes[static_cast<std::size_t>(node - 1)]));
        if (!boundary) continue;
        TransportElementMatrices m;
        if (!ComputeTransportElementMatrices(job, e, m)) return 0;
        LumpKeepingTotal(m.capacity);
        LumpKeepingTotal(m.decay);
        double f[8];
        ComputeSorbedDecayVector(job, e, f);
        double c[8] = {}, change[8] = {};
        // Every row below multiplies all eight concentrations, so they are gathered first. Empty
        // slots (node 0) keep zero and add nothing.
        for (int a = 0; a < 8; ++a) {
            const int node = element.nodes[a];
            if (node <= 0) continue;
            const NodeConcentration& value = p.concentrations[static_cast<std::size_t>(node - 1)];
            c[a] = value.current;
            change[a] = value.current - value.previous;
        }
        for (int a = 0; a < 8; ++a) {
            const int node = element.nodes[a];
            if (node <= 0 || !TakesResidual(p.nodes[static_cast<std::size_t>(node - 1)])) continue;
            // Entry 9 * a is the diagonal of an 8 by 8 matrix stored by rows: a = 3 reads entry
            // 27. With dt zero the storage term drops out instead of dividing by zero.
            double r = f[a] + (dt > 0 ? m.capacity[9 * a] * change[a] / dt : 0.0);
            for (int b = 0; b < 8; ++b)
                r += (double{m.dispersion[8 * a + b]} + m.decay[8 * a + b] + m.advection[8 * a + b] +
                      m.waterFlux[8 * a + b]) *
                     c[b];
            run.massFlux[static_cast<std::size_t>(node - 1)] += r;
        }
    }
    // Runs after the element loop because it corrects finished sums. At an exit node, a water flux
    // of -2 and a concentration of 0.5 add -1.
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        if (run.nodeCodes[i] == vh::linalg::NODE_UNUSED)
            run.massFlux[i] = 0;
        else if (p.nodes[i].exitFlag)
            run.massFlux[i] += p.nodes[i].waterFlux * p.concentrations[i].current;
    }
    return 1;
}

// Each call adds again, so call it once a step: dt 0.5 and flux 4 add 2.
void AccumulateNodalMass(const TransportJob& job) {
    TransportProblem& p = job.problem;
    const double dt = job.Increment();
    for (std::size_t i = 0; i < p.nodes.size(); ++i) p.concentrations[i].sumMass += dt * job.run.massFlux[i];
}

}  // namespace vh::transport
