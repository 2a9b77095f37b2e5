/*
 * Turns the boundary conditions held by nodes and edges into one value per node in use for the
 * current step, and in a transient run also sets the equation codes. Fluxes are gathered into
 * boundaryFlux first, because the pass over the nodes copies them into boundaryValue. In plan view
 * they come from planArea, so ComputePlanViewNodalAreas must have run before; in the other views
 * they are summed over the edge list. Boundary functions are evaluated at the elapsed time and
 * modifiers at a node's previous temperature, so the results do not follow the current iterate.
 */
#include "thermal/solve/thermal_boundary_values.h"

#include <cmath>

#include "fe/boundary_weights.h"
#include "fe/interpolation.h"
#include "linalg/skyline.h"
#include "numerics/boundary_function.h"
#include "numerics/function_spline.h"
#include "thermal/solve/thermal_element_matrices.h"
#include "thermal/solve/thermal_messages.h"

using namespace vh::fe;
using namespace vh::linalg;

namespace vh::thermal {

namespace {

// Function numbers count from 1 and 0 stands for none. Callers test for 0 first, as 0 - 1 cast to
// size_t would index far outside the table.
float BoundaryFunctionValue(const ThermalJob& job, int function) {
    const SolverBoundaryFunction& f = job.problem.boundaryFunctions[static_cast<std::size_t>(function - 1)];
    return vh::numerics::EvaluateBoundaryFunction(f.points.data(), static_cast<int>(f.points.size()),
                                                  job.ElapsedTime(), f.cycle, f.endAbscissa);
}

bool TakesFluxOnArea(int kind) {
    return kind == kUnitFluxBoundary || kind == kAreaFluxBoundary;
}

}  // namespace

// Node and function both count from 1. The previous temperature is used, so the factor does not
// move with the current temperatures while a step iterates.
float EvaluateModifierFunction(const ThermalJob& job, int node, int function) {
    const SolverFunction& f = job.problem.modifierFunctions[static_cast<std::size_t>(function - 1)];
    return vh::numerics::EvaluateFunctionSpline(
        f.points.data(), static_cast<int>(f.points.size()),
        job.problem.temperatures[static_cast<std::size_t>(node - 1)].previous);
}

int ComputeEdgeBoundaryFluxes(const ThermalJob& job) {
    ThermalProblem& p = job.problem;
    // The edges below add to boundaryFlux, so without this reset the fluxes of the last call would
    // be counted again.
    for (SolverNode& node : p.nodes) node.boundaryFlux = 0;
    if (p.view == kPlanView) {
        for (SolverNode& node : p.nodes) {
            if (!TakesFluxOnArea(node.boundaryKind)) continue;
            // Flux per area times the node's area: an area of 2.5 with a stored value of 4 gives
            // 10. The modifier is left out here because UpdateThermalBoundaryValues applies it in
            // plan view.
            node.boundaryFlux = node.boundaryFunction != 0
                                    ? BoundaryFunctionValue(job, node.boundaryFunction) * node.planArea
                                    : node.planArea * node.storedValue;
        }
        return 1;
    }
    for (const SolverEdgeBoundary& edge : p.edges) {
        SolverNode& a = p.nodes[static_cast<std::size_t>(edge.lowerNode - 1)];
        SolverNode& b = p.nodes[static_cast<std::size_t>(edge.higherNode - 1)];
        const double q =
            edge.boundaryFunction != 0 ? BoundaryFunctionValue(job, edge.boundaryFunction) : edge.unitFlux;
        const bool mid = edge.midsideNode != 0;
        // Summed in double, as the thermal boundary fluxes always have been.
        const EdgeWeightsOf<double> w = ComputeEdgeWeights<double>(
            a.x, a.y, b.x, b.y, p.elements[static_cast<std::size_t>(edge.element1 - 1)].thickness, mid,
            p.view == kAxisymmetric);
        const double w1 = w.a, w2 = w.b, wm = w.mid;
        // Each node gets its own factor from its own previous temperature, so the two ends of one
        // edge may differ. With q = 10, a weight of 0.5 and a factor of 0.8 the node receives 4.
        double m1 = 1, m2 = 1, mm = 1;
        if (edge.modifierFunction != 0) {
            m1 = EvaluateModifierFunction(job, edge.lowerNode, edge.modifierFunction);
            m2 = EvaluateModifierFunction(job, edge.higherNode, edge.modifierFunction);
            if (mid) mm = EvaluateModifierFunction(job, edge.midsideNode, edge.modifierFunction);
        }
        // Added, not assigned: a node shared by two edges collects a share from both.
        a.boundaryFlux += static_cast<float>(m1 * q * w1);
        b.boundaryFlux += static_cast<float>(m2 * q * w2);
        if (mid)
            p.nodes[static_cast<std::size_t>(edge.midsideNode - 1)].boundaryFlux +=
                static_cast<float>(mm * q * wm);
    }
    // One test after the sums is enough, since a NaN or infinity from a function, a modifier or a
    // weight carries through the additions into the node's total.
    for (const SolverNode& node : p.nodes) {
        if (!std::isfinite(node.boundaryFlux)) {
            job.Message(kMsgEdgeFluxFailed);
            return 0;
        }
    }
    return 1;
}

int UpdateThermalBoundaryValues(const ThermalJob& job) {
    ThermalProblem& p = job.problem;
    std::vector<int32_t>& codes = job.run.nodeCodes;
    if (!ComputeEdgeBoundaryFluxes(job)) return 0;
    const float tf = p.phaseChangeTemperature;
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        // An unused node keeps its code; the switch below would otherwise turn it into a free or
        // prescribed equation.
        if (codes[i] == NODE_UNUSED) continue;
        SolverNode& node = p.nodes[i];
        // A steady state has no elapsed time to evaluate a function at, so a node naming one ends
        // the run. The codes are left as they are and modifiers are not applied.
        if (!job.Transient()) {
            if (node.boundaryFunction != 0) {
                job.Message(kMsgSteadyBoundaryFunction);
                return 0;
            }
            node.boundaryValue =
                node.boundaryKind == kUnitFluxBoundary ? node.boundaryFlux : node.storedValue;
            continue;
        }
        const int number = static_cast<int>(i + 1);
        // The q edges carry their own modifiers outside the plan view.
        const bool edgeModified = node.boundaryKind == kUnitFluxBoundary && p.view != kPlanView;
        // Outside plan view the gathered flux already contains the edge modifiers, and a second
        // factor here would apply a modifier twice.
        const float m = node.modifierFunction != 0 && !edgeModified
                            ? EvaluateModifierFunction(job, number, node.modifierFunction)
                            : 1.0f;
        switch (node.boundaryKind) {
            case kTemperatureBoundary:
                codes[i] = NODE_PRESCRIBED;
                // The modifier scales the distance from the phase-change temperature, not the
                // temperature itself: with tf = 32, a function value of 12 and m = 0.5 the node
                // gets (12 - 32) * 0.5 + 32 = 22. A constant stored value is taken unmodified.
                node.boundaryValue = node.boundaryFunction != 0
                                         ? (BoundaryFunctionValue(job, node.boundaryFunction) - tf) * m + tf
                                         : node.storedValue;
                break;
            case kNodalFluxBoundary:
                codes[i] = NODE_FREE;
                // A flux has no reference temperature, so the factor multiplies it directly, and
                // again only when it comes from a function.
                node.boundaryValue = node.boundaryFunction != 0
                                         ? BoundaryFunctionValue(job, node.boundaryFunction) * m
                                         : node.storedValue;
                break;
            case kUnitFluxBoundary:
                codes[i] = NODE_FREE;
                node.boundaryValue = p.view == kPlanView ? node.boundaryFlux * m : node.boundaryFlux;
                break;
            default:
                break;
        }
    }
    return 1;
}

int ComputePlanViewNodalAreas(const ThermalJob& job) {
    ThermalProblem& p = job.problem;
    for (SolverNode& node : p.nodes) node.planArea = 0;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        const SolverMaterial& material = p.materials[static_cast<std::size_t>(element.material - 1)];
        // The test for 0 must come first, since it guards the index into the function table.
        // Elements without a usable conductivity function add no area.
        if (material.conductivityFunction == 0 ||
            p.conductivityFunctions[static_cast<std::size_t>(material.conductivityFunction - 1)]
                .points.empty())
            continue;
        // Elements without a flux node are passed over before their coordinates and areas are
        // computed, so a bad area in one of them is not reported here.
        bool takesPart = false;
        for (int node : element.nodes) {
            if (node > 0 && TakesFluxOnArea(p.nodes[static_cast<std::size_t>(node - 1)].boundaryKind))
                takesPart = true;
        }
        if (!takesPart) continue;
        float coordinates[16];
        GetThermalElementCoordinates(job, e, coordinates);
        float areas[8];
        if (!ComputeLumpedNodalAreas(ElementViewOf(element), coordinates, element.integrationOrder, areas)) {
            ReportThermalElementArea(job, e);
            return 0;
        }
        // A slot of 0 means the element has no node there. Shares add up over neighbouring
        // elements: 1.5 from one and 1 from the next give the node 2.5.
        for (int r = 0; r < 8; ++r) {
            const int node = element.nodes[r];
            if (node > 0 && TakesFluxOnArea(p.nodes[static_cast<std::size_t>(node - 1)].boundaryKind))
                p.nodes[static_cast<std::size_t>(node - 1)].planArea += areas[r];
        }
    }
    return 1;
}

}  // namespace vh::thermal
