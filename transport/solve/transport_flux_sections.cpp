/*
 * Finds which elements each flux section cuts, then works out the mass exchanged there between the
 * nodes on its left and right. The crossings are located first and kept in the run's tallies; each
 * later summing pass goes over them, rebuilds the matrices of the cut element and overwrites the
 * sums of crossing and section. Summing therefore needs the locating pass to have run on the same
 * mesh.
 */
#include "transport/solve/transport_flux_sections.h"

#include <cmath>
#include <new>

#include "transport/solve/transport_element_matrices.h"
#include "transport/solve/transport_messages.h"

namespace vh::transport {

int LocateTransportFluxCrossings(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    std::vector<TransportFluxTally>& tallies = job.run.fluxTallies;
    try {
        // One tally per section in the same order, so the index the search hands back fits;
        // replacing them before the early return also drops those of an earlier run.
        tallies.assign(p.fluxSections.size(), TransportFluxTally{});
        if (p.fluxSections.empty()) return 1;
        const TransportNode* first = p.nodes.data();
        // The view strides over the node records in place, so no coordinates are copied.
        const vh::fe::NodeTableView nodes{{first ? &first->x : nullptr, sizeof(TransportNode)},
                                          {first ? &first->y : nullptr, sizeof(TransportNode)}};
        vh::solvecore::FindSectionCrossings(
            p.fluxSections, p.elements, nodes,
            [&tallies](std::size_t s, const vh::solvecore::SectionCrossing& found) {
                TransportFluxCrossing crossing;
                // Only the geometric base part is assigned; the sums are filled in by SumCrossing.
                static_cast<vh::solvecore::SectionCrossing&>(crossing) = found;
                tallies[s].crossings.push_back(crossing);
            });
    } catch (const std::bad_alloc&) {
        job.Message(kMsgNoMemory);
        return 0;
    }
    return 1;
}

namespace {

int SumCrossing(const TransportJob& job, TransportFluxCrossing& crossing) {
    const TransportProblem& p = job.problem;
    // Cleared before the material test, so an inactive element reports zeros and not the previous
    // step's values.
    crossing.advection = crossing.dispersion = crossing.stored = 0;
    crossing.fluidDecay = crossing.adsorbedDecay = crossing.decayed = 0;
    const int e = crossing.element - 1;
    const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
    // An element of a null material carries nothing.
    if (!p.Active(element)) return 1;
    TransportElementMatrices m;
    if (!ComputeTransportElementMatrices(job, e, m)) return 0;
    double g[8];
    ComputeSorbedDecayVector(job, e, g);
    const double dt = job.Increment();
    const auto value = [&](int node, bool current) {
        const NodeConcentration& c = p.concentrations[static_cast<std::size_t>(node - 1)];
        return current ? c.current : c.previous;
    };
    double advection = 0, dispersion = 0, stored = 0, fluidDecay = 0, adsorbedDecay = 0;
    for (int i = 0; i < 8; ++i) {
        const int a = crossing.leftNodes[i];
        // Node numbers count from 1; a slot of 0 or less holds no node on this side.
        if (a <= 0) continue;
        for (int j = 0; j < 8; ++j) {
            const int b = crossing.rightNodes[j];
            if (b <= 0) continue;
            const double ca = value(a, true), cb = value(b, true);
            const int ij = 8 * i + j, ji = 8 * j + i;
            advection += (m.advection[ij] + m.waterFlux[ij]) * ca - (m.advection[ji] + m.waterFlux[ji]) * cb;
            // An off-diagonal term of -0.5 with concentrations 3 on the left and 1 on the right
            // adds +1, a flux from left to right.
            dispersion -= (ca - cb) * m.dispersion[ij];
            // Step 0 has no increment, so its storage stays 0 instead of dividing by zero.
            if (dt > 0)
                stored += ((ca + cb) / 2 - (value(a, false) + value(b, false)) / 2) * m.capacity[ij] / dt;
            fluidDecay += (ca + cb) / 2 * m.decay[ij];
            adsorbedDecay += (g[i] + g[j]) / 2;
        }
    }
    crossing.advection = static_cast<float>(advection);
    crossing.dispersion = static_cast<float>(dispersion);
    crossing.stored = static_cast<float>(stored);
    crossing.fluidDecay = static_cast<float>(fluidDecay);
    crossing.adsorbedDecay = static_cast<float>(adsorbedDecay);
    crossing.decayed = std::fabs(crossing.fluidDecay) + std::fabs(crossing.adsorbedDecay);
    // Decayed is a sum of magnitudes, so it turns negative only here: advection 5 and dispersion
    // -2 give 3, and a decayed mass of 0.5 becomes -0.5.
    if (crossing.advection + crossing.dispersion > 0) {
        crossing.stored = -crossing.stored;
        crossing.decayed = -crossing.decayed;
    }
    return 1;
}

}  // namespace

int ComputeTransportFluxSectionSums(const TransportJob& job) {
    for (TransportFluxTally& tally : job.run.fluxTallies) {
        tally.advection = tally.dispersion = tally.stored = tally.decayed = 0;
        for (TransportFluxCrossing& crossing : tally.crossings) {
            // Checked before each crossing, so a stopped run ends with 0 and leaves the remaining
            // sums unfinished.
            if (!job.Active()) return 0;
            if (!SumCrossing(job, crossing)) return 0;
            tally.advection += crossing.advection;
            tally.dispersion += crossing.dispersion;
            tally.stored += crossing.stored;
            tally.decayed += crossing.decayed;
        }
    }
    return 1;
}

}  // namespace vh::transport
