/*
 * Sums forces into one double per equation in three passes: the active elements' internal forces
 * less their own weight, then the members' end forces, and last the supported loads taken off. A
 * single lambda places each element and member term through the run's numbering. The sums become
 * floats only at the end, so that large opposing terms cancel in double precision.
 */
#include "stress/solve/stress_reactions.h"

#include <algorithm>

#include "linalg/skyline.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_loads.h"

namespace vh::stress {

int ComputeNodalReactions(const StressJob& job, const StressEquationLayout& layout,
                          const std::vector<double>& supportedLoads, std::vector<float>& reactions) {
    const StressProblem& p = job.problem;
    const StressRunState& run = job.run;
    std::vector<double> sums(static_cast<std::size_t>(run.equationCount), 0.0);
    // Node numbers are 1-based and a slot of 0 or less holds no node. A field without an equation,
    // or one whose equation is unused, drops its term, so its sum gets nothing from elements or
    // members.
    const auto add = [&](int node, int field, double value) {
        if (node <= 0) return;
        const int q = run.numbering.nodes[static_cast<std::size_t>(node - 1)].equation[field];
        if (q >= 0 && run.equationCodes[static_cast<std::size_t>(q)] != vh::linalg::NODE_UNUSED)
            sums[static_cast<std::size_t>(q)] += value;
    };
    for (int e = 0; e < p.ElementCount(); ++e) {
        const StressSolverElement& element = p.elements[static_cast<std::size_t>(e)];
        const StressSolverMaterial& m = p.materials[static_cast<std::size_t>(element.material - 1)];
        if (element.state <= kInactiveElement || m.model == kNoModel) continue;
        if (!job.Active()) return 0;
        // Four stress components are kept per point: an element whose first point is 10 starts at
        // float 40.
        const std::size_t first =
            4 * static_cast<std::size_t>(layout.firstGaussPoint[static_cast<std::size_t>(e)]);
        double forces[16] = {};
        if (m.model == kSlipSurface) {
            // An interface carries what its springs carry; the stresses it borrows from its neighbours
            // would hand on only their average.
            const std::size_t at = 8 * static_cast<std::size_t>(e);
            if (at + 8 <= run.slipSpringForces.size()) std::copy_n(&run.slipSpringForces[at], 8, forces);
        } else if (!ComputeElementStressForces(job, e, run.points.stress.data() + first, forces)) {
            return 0;
        }
        // The element's own weight on its nodes: the support carries what the stresses bring less that.
        double weights[8] = {};
        if ((m.horizontalUnitLoad != 0 || m.verticalUnitLoad != 0) &&
            !ComputeElementNodalWeights(job, e, false, weights))
            return 0;
        // The vertical unit load counts downward, so taking it off adds it: a weight share of 2
        // under a unit load of 20 raises the Y sum by 40. The horizontal one is simply subtracted.
        for (int slot = 0; slot < 8; ++slot) {
            add(element.nodes[slot], vh::fe::kFieldX,
                forces[2 * slot] - weights[slot] * m.horizontalUnitLoad);
            add(element.nodes[slot], vh::fe::kFieldY,
                forces[2 * slot + 1] + weights[slot] * m.verticalUnitLoad);
        }
    }
    // Only X and Y forces are summed; the third end value, the moment, enters no equation here.
    for (const StressSolverBeam& beam : p.beams) {
        const int slots[3] = {beam.node1, beam.node2, beam.midsideNode};
        for (int k = 0; k < 3; ++k) {
            add(slots[k], vh::fe::kFieldX, beam.endForces2[k][0]);
            add(slots[k], vh::fe::kFieldY, beam.endForces2[k][1]);
        }
    }
    for (std::size_t q = 0; q < sums.size() && q < supportedLoads.size(); ++q) sums[q] -= supportedLoads[q];
    reactions.assign(sums.size(), 0.0f);
    std::transform(sums.begin(), sums.end(), reactions.begin(),
                   [](double v) { return static_cast<float>(v); });
    return 1;
}

}  // namespace vh::stress
