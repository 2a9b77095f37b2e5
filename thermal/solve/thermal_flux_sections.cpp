/*
 * Finds which elements each flux section crosses and later sums the heat flow and storage over
 * those crossings. LocateFluxSectionCrossings fills the run's tallies, one per section in the same
 * order, and ComputeFluxSectionFluxes refreshes their numbers from the recorded point properties,
 * so it needs both the search and an assembly before it.
 */
#include "thermal/solve/thermal_flux_sections.h"

#include <new>

#include "thermal/solve/thermal_element_matrices.h"
#include "thermal/solve/thermal_messages.h"

namespace vh::thermal {

int LocateFluxSectionCrossings(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    std::vector<ThermalFluxTally>& tallies = job.run.fluxTallies;
    try {
        // Replacing the whole list drops the crossings of an earlier set-up, which would otherwise
        // be counted twice.
        tallies.assign(p.fluxSections.size(), ThermalFluxTally{});
        if (p.fluxSections.empty()) return 1;
        const SolverNode* first = p.nodes.data();
        const vh::fe::NodeTableView nodes{{first ? &first->x : nullptr, sizeof(SolverNode)},
                                          {first ? &first->y : nullptr, sizeof(SolverNode)}};
        vh::solvecore::FindSectionCrossings(
            p.fluxSections, p.elements, nodes,
            [&tallies](std::size_t s, const vh::solvecore::SectionCrossing& found) {
                ThermalFluxCrossing crossing;
                // Copies just the geometric part of the crossing; its heat flux and storage are
                // filled in later.
                static_cast<vh::solvecore::SectionCrossing&>(crossing) = found;
                tallies[s].crossings.push_back(crossing);
            });
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    return 1;
}

int ComputeFluxSectionFluxes(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    const bool transient = job.Transient();
    const float dt = job.Increment();
    auto current = [&p](int node) { return p.temperatures[static_cast<std::size_t>(node - 1)].current; };
    // These must still be the temperatures the step began with, so the fluxes have to be computed
    // before RunTransientThermal copies current over previous at the step's end.
    auto previous = [&p](int node) { return p.temperatures[static_cast<std::size_t>(node - 1)].previous; };
    for (ThermalFluxTally& tally : job.run.fluxTallies) {
        tally.heatFlux = tally.storage = 0;
        for (ThermalFluxCrossing& crossing : tally.crossings) {
            if (!job.Active()) return 0;
            crossing.heatFlux = crossing.storage = 0;
            const int e = crossing.element - 1;
            // An element that takes no part carries no heat.
            if (p.Active(p.elements[static_cast<std::size_t>(e)])) {
                float k[64], m[64];
                if (!ComputeThermalElementMatrices(job, e, k, m, PointSource::kStored)) return 0;
                // Storage is a rate over the time increment, so it is asked for only in a
                // transient run whose increment is not 0.
                const vh::solvecore::CrossingFlow flow = vh::solvecore::SumAcrossCrossing(
                    crossing, k, m, transient && dt != 0, dt, current, previous);
                crossing.heatFlux = flow.flow;
                crossing.storage = flow.storage;
            }
            // A flux of 5 with a storage of 2 adds 5 and -2 to the section; a flux of -5 leaves
            // the storage at 2, so in both cases the two terms have opposite signs when the
            // storage is positive.
            if (crossing.heatFlux > 0) crossing.storage = -crossing.storage;
            tally.heatFlux += crossing.heatFlux;
            tally.storage += crossing.storage;
        }
    }
    return 1;
}

}  // namespace vh::thermal
