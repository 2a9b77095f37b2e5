/*
 * Turns each element's signed fill step into its state for the current step, then works out from
 * the states which equations exist and how many elements follow each kind of model.
 * UpdateElementActivity runs first: step 0 builds the states from nothing, and later steps only
 * move them on, so steps must be taken one after another. CountElementsByModel then reads the
 * states left behind. Both keep their results in the job's run state.
 */
#include "stress/solve/stress_element_activity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fe/equation_numbering.h"
#include "linalg/skyline.h"
#include "stress/files/stress_problem_codes.h"

namespace vh::stress {

namespace {

// Friction and dilation angles further apart than this make the flow non-associated.
constexpr float kAssociatedFlowTolerance = 0.01f;

int ModelOf(const StressProblem& p, const StressSolverElement& e) {
    return p.materials[static_cast<std::size_t>(e.material - 1)].model;
}

// Codes start as unused, become free where an active element or beam reaches them, and turn
// prescribed last. The order matters: a fixed node that only inactive elements touch stays unused.
// The numbering and the equation count must already be set.
void SetEquationCodes(const StressJob& job) {
    const StressProblem& p = job.problem;
    StressRunState& run = job.run;
    const auto& dofs = run.numbering.nodes;
    run.equationCodes.assign(static_cast<std::size_t>(run.equationCount), vh::linalg::NODE_UNUSED);
    const auto use = [&](int node, int field) {
        if (node <= 0) return;
        const int equation = dofs[static_cast<std::size_t>(node - 1)].equation[field];
        if (equation >= 0) run.equationCodes[static_cast<std::size_t>(equation)] = vh::linalg::NODE_FREE;
    };
    for (const StressSolverElement& e : p.elements) {
        // A removed element has state -1, so its equations drop out unless another active element
        // or beam shares them.
        if (e.state <= 0 || ModelOf(p, e) == kNoModel) continue;
        for (int node : e.nodes) {
            use(node, vh::fe::kFieldX);
            use(node, vh::fe::kFieldY);
        }
    }
    for (const StressSolverBeam& beam : p.beams) {
        if (!beam.active) continue;
        for (int node : {beam.node1, beam.node2, beam.midsideNode}) {
            for (int field : {vh::fe::kFieldX, vh::fe::kFieldY, vh::fe::kFieldRotation}) use(node, field);
        }
    }
    for (std::size_t n = 0; n < p.nodes.size(); ++n) {
        const StressSolverNode& node = p.nodes[n];
        const int fixed[] = {node.xType == kDisplacementCondition, node.yType == kDisplacementCondition,
                             node.rotationType == 1};
        // The field constants index the array above directly, so x, y and rotation have to be 0, 1
        // and 2.
        for (int field = vh::fe::kFieldX; field <= vh::fe::kFieldRotation; ++field) {
            const int equation = dofs[n].equation[field];
            if (equation < 0 || !fixed[field]) continue;
            std::int32_t& code = run.equationCodes[static_cast<std::size_t>(equation)];
            if (code != vh::linalg::NODE_UNUSED) code = vh::linalg::NODE_PRESCRIBED;
        }
    }
}

}  // namespace

void UpdateElementActivity(const StressJob& job, int step) {
    StressProblem& p = job.problem;
    StressActivityCounts& counts = job.run.counts;
    counts.added = counts.removed = 0;
    if (step == 0) {
        const int start = job.run.startStep;
        counts.largestFillStep = 0;
        // A positive fill step places the element, a negative one removes it, and zero keeps it
        // present throughout. With start step 3, fill step 3 is inactive now and placed at step 3;
        // -3 is active now; -2 is inactive because its removal is already past.
        for (StressSolverElement& e : p.elements) {
            // Widened: the least step a file can give has no negative as an int.
            const long long a = e.fillStep;
            if (a == 0) {
                e.state = kActiveElement;
            } else if (a < 0) {
                e.state = -a < start ? kInactiveElement : kActiveElement;
                // At set-up this counts removals still to come, not those of a single step.
                if (-a >= start) ++counts.removed;
            } else {
                e.state = a >= start ? kInactiveElement : kActiveElement;
            }
            counts.largestFillStep = std::max(counts.largestFillStep, e.fillStep);
        }
    } else {
        for (StressSolverElement& e : p.elements) {
            const long long a = e.fillStep;
            const long long at = a < 0 ? -a : a;
            if (a == 0) {
                e.state = kActiveElement;
            } else if (at < step) {
                // Placed and removed hold for one step; the next call settles them. An element
                // whose step is still ahead keeps its state.
                if (e.state == kRemovedElement) e.state = kInactiveElement;
                if (e.state == kPlacedElement) e.state = kActiveElement;
            } else if (at == step) {
                e.state = a < 0 ? kRemovedElement : kPlacedElement;
                ++(a < 0 ? counts.removed : counts.added);
            }
        }
    }
    counts.activeSolid = 0;
    for (StressSolverElement& e : p.elements) {
        // Done after the step logic, so an element without a model is out whatever its fill step
        // says.
        if (ModelOf(p, e) == kNoModel) {
            e.state = kInactiveElement;
        } else if (e.state > 0) {
            ++counts.activeSolid;
        }
    }
    if (step == 0 || counts.added > 0 || counts.removed > 0) SetEquationCodes(job);
}

// An unknown model ends the loop at once and leaves the counts partly filled.
int CountElementsByModel(const StressJob& job) {
    const StressProblem& p = job.problem;
    StressRunState& run = job.run;
    StressActivityCounts& c = run.counts;
    c.inactive = c.linearElastic = c.nonlinearElastic = c.elastoPlastic = c.slip = 0;
    // The loop can only turn symmetry off. Angles of 30 and 29 degrees differ by 0.0175 rad and
    // clear it, while 30 and 29.5 differ by 0.0087 and do not.
    run.symmetricMatrix = p.symmetricMatrix;
    for (const StressSolverElement& e : p.elements) {
        const StressSolverMaterial& m = p.materials[static_cast<std::size_t>(e.material - 1)];
        if (e.state <= 0 || m.model == kNoModel) {
            ++c.inactive;
            continue;
        }
        switch (m.model) {
            case kLinearElastic:
            case kAnisotropicElastic:
                ++c.linearElastic;
                break;
            case kNonlinearElastic:
                ++c.nonlinearElastic;
                break;
            case kElasticPlastic:
            case kStrainSoftening:
            case kCamClay:
            case kModifiedCamClay:
                ++c.elastoPlastic;
                break;
            case kSlipSurface:
                ++c.slip;
                break;
            default:
                return 0;
        }
        // The friction angle and the dilation angle, prepared in radians.
        if (m.model == kElasticPlastic && std::fabs(m.q[1] - m.q[2]) > kAssociatedFlowTolerance)
            run.symmetricMatrix = 0;
    }
    return 1;
}

}  // namespace vh::stress
