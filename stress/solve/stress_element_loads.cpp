/*
 * Integrates element stresses and unit loads into nodal forces, passes Gauss point values on to
 * the nodes, and checks elements and edges before they are used. BuildExcavationForces joins the
 * two integrations: for an element removed at the current step it combines the forces of its
 * stresses with the nodal loads of its weight and adds the result to the equations. It depends on
 * the removed state, which lasts one step, so it belongs between that step's activity update and
 * the next. A return of 0 tells the caller to stop.
 */
#include "stress/solve/stress_element_loads.h"

#include <algorithm>
#include <cmath>

#include "fe/extrapolation.h"
#include "fe/interpolation.h"
#include "platform/base/format.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_matrices.h"
#include "stress/solve/stress_messages.h"

namespace vh::stress {

namespace {

// Material numbers count from 1; one outside the table gives null, which LoadModelOf turns into no
// model.
const StressSolverMaterial* LoadMaterialOf(const StressProblem& problem, const StressSolverElement& element) {
    if (element.material < 1 || element.material > static_cast<int>(problem.materials.size())) return nullptr;
    return &problem.materials[static_cast<std::size_t>(element.material - 1)];
}

int LoadModelOf(const StressProblem& problem, const StressSolverElement& element) {
    const StressSolverMaterial* m = LoadMaterialOf(problem, element);
    return m ? m->model : kNoModel;
}

}  // namespace

// Integrates a body force of 1 in x and 0 in y, so the x entries are the nodes' shares of a unit
// load. The caller multiplies them by any unit load, in either direction. The element index counts
// from 0.
int ComputeElementNodalWeights(const StressJob& job, int e, bool displaced, double* weights) {
    float coordinates[16];
    vh::fe::VectorElement element = StressVectorElement(job.problem, e, coordinates);
    if (displaced) {
        const StressSolverElement& record = job.problem.elements[static_cast<std::size_t>(e)];
        const std::vector<vh::fe::NodeDofRecord>& dofs = job.run.numbering.nodes;
        for (int slot = 0; slot < 8; ++slot) {
            const int node = record.nodes[slot];
            if (node < 1 || node > static_cast<int>(dofs.size())) continue;
            const int x = dofs[static_cast<std::size_t>(node - 1)].equation[vh::fe::kFieldX];
            // The y equation is taken to follow the x equation directly. A node without an x
            // equation, or beyond the displacement vector, keeps its original position.
            if (x < 0 || x + 1 >= static_cast<int>(job.run.totalDisplacement.size())) continue;
            coordinates[2 * slot] += job.run.totalDisplacement[static_cast<std::size_t>(x)];
            coordinates[2 * slot + 1] += job.run.totalDisplacement[static_cast<std::size_t>(x + 1)];
        }
    }
    double forces[16];
    if (vh::fe::IntegrateBodyForce(element, 1.0, 0.0, forces) != vh::fe::IntegrationResult::kDone) {
        ReportBadElementArea(job, e);
        return 0;
    }
    // The forces alternate x and y per node; the y entries are dropped because the load had no y
    // part.
    for (int slot = 0; slot < 8; ++slot) weights[slot] = forces[2 * slot];
    return 1;
}

// The stresses hold four values per Gauss point, one point after another, and are widened to
// double for the integration.
int ComputeElementStressForces(const StressJob& job, int e, const float* stresses, double* forces) {
    float coordinates[16];
    const vh::fe::VectorElement element = StressVectorElement(job.problem, e, coordinates);
    double values[4 * 9];
    // Held to 9 points so that the copy cannot run past the local array.
    const int count = std::clamp(element.pointCount, 0, 9);
    for (int i = 0; i < 4 * count; ++i) values[i] = stresses[i];
    if (vh::fe::IntegrateStressForces(element, values, forces) != vh::fe::IntegrationResult::kDone) {
        ReportBadElementArea(job, e);
        return 0;
    }
    return 1;
}

// Starts from zero for all equations and sums over the removed elements. If an integration fails
// it returns 0 with the vector only partly summed.
int BuildExcavationForces(const StressJob& job, const StressEquationLayout& layout,
                          std::vector<double>& forces) {
    const StressProblem& problem = job.problem;
    const StressRunState& run = job.run;
    forces.assign(static_cast<std::size_t>(run.equationCount), 0.0);
    for (int e = 0; e < problem.ElementCount(); ++e) {
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
        if (element.state != kRemovedElement) continue;
        // The layout gives the element's first point in the run's table; first point 9 means its
        // stresses start at entry 36.
        const float* stress = &run.points.stress[4 * static_cast<std::size_t>(layout.firstGaussPoint[e])];
        double released[16];
        if (!ComputeElementStressForces(job, e, stress, released)) return 0;
        // The removed soil's weight stood on the same nodes: what it no longer pushes down is released too.
        const StressSolverMaterial* m = LoadMaterialOf(problem, element);
        if (m && (m->horizontalUnitLoad != 0 || m->verticalUnitLoad != 0)) {
            double weights[8];
            if (!ComputeElementNodalWeights(job, e, false, weights)) return 0;
            for (int slot = 0; slot < 8; ++slot) {
                // The signs differ because the vertical unit load counts downwards while y forces
                // count upwards. With a weight of 0.5 and a vertical load of 20, the y force rises
                // by 10.
                released[2 * slot] -= weights[slot] * m->horizontalUnitLoad;
                released[2 * slot + 1] += weights[slot] * m->verticalUnitLoad;
            }
        }
        const std::span<const int32_t> equations = layout.elementEquations.Of(e);
        for (int slot = 0; slot < 8; ++slot) {
            if (element.nodes[slot] == 0) continue;
            for (int d = 0; d < 2; ++d) {
                // Order divided by 8 is the number of equations per node slot. With order 16, slot
                // 3 and d 1 read entry 7; with order 24 they read entry 10, stepping over the
                // third equation of each slot.
                const int32_t q =
                    equations[static_cast<std::size_t>(layout.elementEquations.Order() / 8 * slot + d)];
                if (q >= 0) forces[static_cast<std::size_t>(q)] += released[2 * slot + d];
            }
        }
    }
    // Clearing comes after all the sums; done earlier, a later element sharing the equation would
    // fill it again.
    for (std::size_t q = 0; q < forces.size(); ++q) {
        if (run.equationCodes[q] == 9) forces[q] = 0;
    }
    return 1;
}

void ExtrapolateStressGaussValues(const StressProblem& problem, int e, const float* values,
                                  float* nodeValues) {
    const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
    vh::fe::ExtrapolateGaussValuesToNodes(element.nodes, element.integrationOrder, values, nodeValues);
}

void ExtrapolateStressLowOrderGaussValues(const StressProblem& problem, int e, const float* values,
                                          float* nodeValues) {
    const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
    float coordinates[16];
    // Called only to fill the coordinates, which are then split into the separate x and y arrays
    // the extrapolation takes.
    StressVectorElement(problem, e, coordinates);
    float x[8], y[8];
    for (int slot = 0; slot < 8; ++slot) {
        x[slot] = coordinates[2 * slot];
        y[slot] = coordinates[2 * slot + 1];
    }
    vh::fe::ExtrapolateLowOrderGaussValues(element.nodes, element.integrationOrder, values, x, y, nodeValues);
}

// Needs the slip count from CountElementsByModel, since a count of zero skips the slip search. Old
// neighbour marks are cleared first, so a repeated call starts afresh. It also returns 0, without
// a message of its own, when the job is no longer active.
int CheckElementsBeforeRun(const StressJob& job) {
    StressProblem& problem = job.problem;
    for (StressSolverElement& element : problem.elements) element.slipNeighbour = 0;
    if (job.run.counts.slip > 0) {
        for (int i = 0; i < problem.ElementCount(); ++i) {
            const StressSolverElement& slip = problem.elements[static_cast<std::size_t>(i)];
            if (LoadModelOf(problem, slip) != kSlipSurface) continue;
            if (!job.Active()) return 0;
            const auto at = [&](int slot) {
                const StressSolverNode& n = problem.nodes[static_cast<std::size_t>(slip.nodes[slot - 1] - 1)];
                return std::pair<double, double>{n.x, n.y};
            };
            const auto [x1, y1] = at(1);
            const auto [x2, y2] = at(2);
            const auto [x4, y4] = at(4);
            const double l12 = std::hypot(x2 - x1, y2 - y1), l14 = std::hypot(x4 - x1, y4 - y1);
            // The faces are the two long sides of the slip element. With sides 1-2 of length 10
            // and 1-4 of length 0.1 they are 1-2 and 3-4; when 1-4 is at least as long they are
            // 1-4 and 2-3.
            const int faces[2][2] = {
                {slip.nodes[0], l14 >= l12 ? slip.nodes[3] : slip.nodes[1]},
                {l14 >= l12 ? slip.nodes[1] : slip.nodes[2], l14 >= l12 ? slip.nodes[2] : slip.nodes[3]}};
            for (const auto& face : faces) {
                for (int j = 0; j < problem.ElementCount(); ++j) {
                    if (j == i) continue;
                    StressSolverElement& other = problem.elements[static_cast<std::size_t>(j)];
                    const int model = LoadModelOf(problem, other);
                    if (model == kNoModel) continue;
                    int matches = 0;
                    for (int slot = 0; slot < 4; ++slot) {
                        if (other.nodes[slot] != 0 &&
                            (other.nodes[slot] == face[0] || other.nodes[slot] == face[1]))
                            ++matches;
                    }
                    // One shared corner is enough to mark an ordinary element as a neighbour. Two
                    // slip elements end to end share just one corner per face and pass; sharing
                    // both corners means one lies along the other.
                    if (matches == 0) continue;
                    if (model != kSlipSurface) {
                        other.slipNeighbour = 1;
                    } else if (matches == 2) {
                        job.Message(kMsgSlipOnSlip);
                        return 0;
                    }
                }
            }
        }
    }
    for (const StressSolverElement& element : problem.elements) {
        if (element.infinityX == 0 && element.infinityY == 0) continue;
        // An element with an infinite direction must be linear elastic and present throughout,
        // neither placed nor removed at a step.
        if (LoadModelOf(problem, element) != kLinearElastic || element.fillStep != 0) {
            job.Message(kMsgInfiniteNotElastic);
            return 0;
        }
    }
    for (int e = 0; e < problem.ElementCount(); ++e) {
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
        const int order = element.integrationOrder;
        const bool quadrilateral = element.nodes[3] != 0;
        // A zero fourth corner marks a triangle. Quadrilaterals accept 4 or 9, triangles 1 or 3.
        if (quadrilateral ? order != 4 && order != 9 : order != 1 && order != 3) {
            job.Message(quadrilateral ? kMsgQuadrilateralPoints : kMsgTrianglePoints,
                        vh::Format("%d", e + 1));
            return 0;
        }
    }
    return 1;
}

// Finds both nodes among the element's corners and puts them in the element's own corner order,
// with the mid-side node between them. On failure the three node arguments stay untouched; the
// member flag only selects the message.
int OrientElementEdge(const StressJob& job, int e, int& a, int& b, int& midside, bool member) {
    const StressSolverElement& element = job.problem.elements[static_cast<std::size_t>(e)];
    int pa = -1, pb = -1;
    for (int k = 0; k < 4; ++k) {
        if (element.nodes[k] == 0) continue;
        if (element.nodes[k] == a) pa = k;
        if (element.nodes[k] == b) pb = k;
    }
    const bool triangle = element.nodes[3] == 0;
    const int d = std::abs(pb - pa);
    // Two corners across a quadrilateral are no side of it.
    if (pa < 0 || pb < 0 || pa == pb || (!triangle && d == 2)) {
        job.Message(member ? kMsgMemberNodesNotFound : kMsgPressureEdgeUndefined);
        return 0;
    }
    // The edge runs forward when b is the next corner after a, or when it wraps from the last
    // corner to the first. In a triangle, slots 2 to 0 give a distance of 2 and mid-side slot 6.
    if ((d == 1 && pb > pa) || (d == (triangle ? 2 : 3) && pb < pa)) {
        midside = element.nodes[4 + pa];
    } else {
        // After the swap the side starts at the old b, so its slot picks the mid-side node. In a
        // quadrilateral, a in slot 0 and b in slot 3 become 3 to 0 with mid-side slot 7.
        std::swap(a, b);
        midside = element.nodes[4 + pb];
    }
    return 1;
}

}  // namespace vh::stress
