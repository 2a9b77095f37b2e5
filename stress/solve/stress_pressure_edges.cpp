/*
 * Turns the pressure edges of the current step into nodal forces and adds them to the equations.
 * For each edge it picks the element that carries the load, orients the edge against that element,
 * works out the change of the boundary values at the edge's nodes, and integrates this change with
 * the line shape functions. The forces then go to the load vector or to the supports, depending on
 * the code of each equation. The run's boundary functions must have been fitted and its equations
 * numbered beforehand.
 */
#include "stress/solve/stress_pressure_edges.h"

#include <cmath>
#include <utility>

#include "fe/line_integration.h"
#include "linalg/skyline.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_property_functions.h"

namespace vh::stress {

namespace {

// Element numbers are 1-based, and a number outside the mesh, such as 0 on an outer side, counts
// as not active.
bool EdgeElementActive(const StressProblem& problem, int element) {
    return element >= 1 && element <= problem.ElementCount() &&
           problem.elements[static_cast<std::size_t>(element - 1)].state >= kActiveElement;
}

// The range check on the material number guards the table lookup behind it. An element whose
// material has no model is active but cannot carry the edge as a solid.
bool EdgeElementSolid(const StressProblem& problem, int element) {
    if (!EdgeElementActive(problem, element)) return false;
    const int material = problem.elements[static_cast<std::size_t>(element - 1)].material;
    return material >= 1 && material <= static_cast<int>(problem.materials.size()) &&
           problem.materials[static_cast<std::size_t>(material - 1)].model != kNoModel;
}

// The element the edge is loaded through (1-based), 0 for none.
int LoadingElement(const StressProblem& problem, const StressSolverPressureEdge& edge) {
    // This test comes first: between two active elements the edge is interior, even when only one
    // of them is solid.
    if (EdgeElementActive(problem, edge.element1) && EdgeElementActive(problem, edge.element2)) return 0;
    for (int e : {edge.element1, edge.element2}) {
        if (EdgeElementSolid(problem, e)) return e;
    }
    if (!edge.alongBeam) return 0;
    // For an edge along a beam the activity no longer matters: the element only has to exist,
    // because its side and thickness are still needed for the integration.
    for (int e : {edge.element1, edge.element2}) {
        if (e >= 1 && e <= problem.ElementCount()) return e;
    }
    return 0;
}

// The function's value at the end of step `step` (1-based) and the step before's (0 before step 1).
bool StepValues(const StressJob& job, int function, int step, float& now, float& before) {
    const std::vector<TimeStepRecord>& times = job.problem.timeSteps;
    const auto timeOf = [&](int s) { return times[static_cast<std::size_t>(s - 1)].elapsedTime; };
    if (step < 1 || step > static_cast<int>(times.size())) return false;
    if (!EvaluateTableFunction(job, job.run.boundaryFunctions, function, timeOf(step), now)) return false;
    // Before step 1 the value counts as 0, so the first step applies the function's whole value.
    // If it gives 20 at step 1 and 35 at step 2, the changes are 20 and 15.
    before = 0;
    return step == 1 ||
           EvaluateTableFunction(job, job.run.boundaryFunctions, function, timeOf(step - 1), before);
}

}  // namespace

// Forces are added edge by edge, so after a return of 0 the vectors may already hold the loads of
// earlier edges and must not be used for a solve.
int AddPressureBoundaryLoads(const StressJob& job, std::vector<double>& loads,
                             std::vector<double>* supported) {
    StressProblem& problem = job.problem;
    const StressRunState& run = job.run;
    const int step = run.currentStep;
    // The marks are rebuilt in each call, so a node keeps none from the step before.
    for (StressSolverNode& node : problem.nodes) node.onLoadedPressureEdge = 0;
    for (StressSolverPressureEdge& edge : problem.pressureEdges) {
        const int e = LoadingElement(problem, edge);
        if (e == 0) continue;
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e - 1)];
        int a = edge.node1, b = edge.node2, midside = 0;
        // The direction from a to b decides the sign of the normal load below, so the edge has to
        // be oriented before its nodes are read. A midside node makes it a three-node edge.
        if (!OrientElementEdge(job, e - 1, a, b, midside, false)) return 0;
        const int nodes[3] = {a, b, midside};
        const int count = midside > 0 ? 3 : 2;

        // The step's change of each end's value, or of the load at each node.
        double valueA[3] = {}, valueB[3] = {};
        if (edge.kind == kFluidPressure) {
            const double unitWeight = edge.value2;
            // The first step applies the full hydrostatic pressure. With the level at 10, a unit
            // weight of 9.81 and a node at y = 4 the value is 58.86; a node at or above the level
            // gets 0.
            if (step == 1) {
                float level = edge.value1;
                if (edge.function1 > 0) {
                    float unused = 0;
                    if (!StepValues(job, edge.function1, step, level, unused)) return 0;
                    edge.current1 = level;
                }
                for (int k = 0; k < count; ++k) {
                    const double depth = level - problem.nodes[static_cast<std::size_t>(nodes[k] - 1)].y;
                    valueA[k] = depth > 0 ? depth * unitWeight : 0.0;
                }
            } else if (edge.function1 > 0) {
                float now = 0, before = 0;
                if (!StepValues(job, edge.function1, step, now, before)) return 0;
                edge.current1 = now;
                const double rise = now - before;
                const double bound = rise >= 0 ? now : before;
                for (int k = 0; k < count; ++k) {
                    const double y = problem.nodes[static_cast<std::size_t>(nodes[k] - 1)].y;
                    valueA[k] = bound > y ? rise * unitWeight : 0.0;
                }
            } else {
                // Without a function the level stays where it was, so after the first step there
                // is no change to add.
                continue;
            }
        } else {
            // `valueA` and `valueB` are the normal and tangential changes, or the x and y changes
            // for kXYStress. With a function, the value reached is also recorded on the edge.
            const auto change = [&](float value, int function, float& current, double* out) {
                float now = value, before = 0;
                if (function > 0) {
                    if (!StepValues(job, function, step, now, before)) return false;
                    current = now;
                }
                for (int k = 0; k < count; ++k) out[k] = now - before;
                return true;
            };
            if (!change(edge.value1, edge.function1, edge.current1, valueA) ||
                !change(edge.value2, edge.function2, edge.current2, valueB))
                return 0;
        }

        double x[3], y[3];
        for (int k = 0; k < count; ++k) {
            StressSolverNode& node = problem.nodes[static_cast<std::size_t>(nodes[k] - 1)];
            x[k] = node.x;
            y[k] = node.y;
            node.onLoadedPressureEdge = 1;
        }
        vh::fe::LineIntegrationPoint rule[vh::fe::kMaxLineIntegrationPoints];
        vh::fe::GetLineIntegrationPoints(rule, count);
        double fx[3] = {}, fy[3] = {};
        for (int p = 0; p < count; ++p) {
            double n[3], dn[3];
            vh::fe::GetLineShapeFunctions(rule[p].s, count, n, dn);
            double radius = 1, dx = 0, dy = 0, pa = 0, pb = 0;
            if (problem.view != 1) {
                // Outside view 1 the interpolated x serves as the radius and scales the load with
                // the distance from x = 0. The initial 1 must be cleared before the sum; no factor
                // 2 pi is applied here.
                radius = 0;
                for (int k = 0; k < count; ++k) radius += n[k] * x[k];
            }
            for (int k = 0; k < count; ++k) {
                dx += dn[k] * x[k];
                dy += dn[k] * y[k];
                pa += n[k] * valueA[k];
                pb += n[k] * valueB[k];
            }
            const double w = radius * rule[p].w * element.thickness;
            for (int k = 0; k < count; ++k) {
                if (edge.kind == kXYStress) {
                    // The x and y stresses act per unit of true edge length, so the length has to
                    // be formed explicitly; in the other branch dx and dy already contain it.
                    const double length = std::sqrt(dx * dx + dy * dy) * w;
                    fx[k] += n[k] * pa * length;
                    fy[k] += n[k] * pb * length;
                } else {
                    // B acts along the edge from a to b and A at right angles, to the left of that
                    // direction. On a two-node edge of length 2 along +x in view 1 with thickness
                    // 1, A = 10 at both ends gives 20 towards +y, 10 per node. Fluid pressure
                    // leaves B at 0, so it is purely normal.
                    fx[k] += n[k] * (pb * dx - pa * dy) * w;
                    fy[k] += n[k] * (pa * dx + pb * dy) * w;
                }
            }
        }
        for (int k = 0; k < count; ++k) {
            const vh::fe::NodeDofRecord& dofs = run.numbering.nodes[static_cast<std::size_t>(nodes[k] - 1)];
            const int32_t qx = dofs.equation[vh::fe::kFieldX], qy = dofs.equation[vh::fe::kFieldY];
            for (const auto& [q, f] : {std::pair{qx, fx[k]}, std::pair{qy, fy[k]}}) {
                // A negative number means the node has no equation in that direction, and it must
                // be skipped before it is used as an index.
                if (q < 0) continue;
                const int32_t code = run.equationCodes[static_cast<std::size_t>(q)];
                if (code == vh::linalg::NODE_FREE) {
                    loads[static_cast<std::size_t>(q)] += f;
                } else if (code == vh::linalg::NODE_PRESCRIBED && supported) {
                    (*supported)[static_cast<std::size_t>(q)] += f;
                }
            }
        }
    }
    return 1;
}

}  // namespace vh::stress
