/*
 * Turns the conditions held on nodes and edges into one boundary value and one equation code per
 * node for the step's time. The mid-side nodes and plan-view areas have to be in place first,
 * because the flux pass reads them without working them out. An update then runs in a fixed order:
 * applied fluxes, mass sums per boundary function, values and codes node by node, and last the
 * exit review, which overrides both. The codes and the review's record live in the run state,
 * where a later call compares the record with newer water fluxes.
 */
#include "transport/solve/transport_boundary_values.h"

#include <cmath>

#include "fe/boundary_weights.h"
#include "fe/element_view.h"
#include "linalg/skyline.h"
#include "numerics/boundary_function.h"
#include "platform/base/format.h"
#include "transport/solve/transport_element_matrices.h"
#include "transport/solve/transport_messages.h"

using vh::linalg::NODE_FREE;
using vh::linalg::NODE_PRESCRIBED;
using vh::linalg::NODE_UNUSED;

namespace vh::transport {

// Stops at the first edge it cannot place, so the edges after that one keep the mid-side node they
// had.
int FindEdgeMidsideNodes(const TransportJob& job) {
    TransportProblem& p = job.problem;
    for (std::size_t i = 0; i < p.edges.size(); ++i) {
        TransportEdge& edge = p.edges[i];
        edge.midsideNode = 0;
        const bool placed = edge.element1 >= 1 && edge.element1 <= p.ElementCount();
        const int32_t* nodes =
            placed ? p.elements[static_cast<std::size_t>(edge.element1 - 1)].nodes : nullptr;
        bool found = false;
        if (nodes) {
            const int corners = vh::fe::CornerCount(nodes);
            for (int k = 0; k < corners && !found; ++k) {
                // The remainder closes the ring of corners: with 4 corners, k = 3 pairs corner 3
                // with corner 0. Both directions are tried, since an edge may run against the
                // element's node order.
                const int a = nodes[k], b = nodes[(k + 1) % corners];
                if ((a == edge.nodeA && b == edge.nodeB) || (a == edge.nodeB && b == edge.nodeA)) {
                    // Side k has its mid-side node in slot 4 + k. A 0 there still counts as found:
                    // it is a straight two-node side, and the flux pass then shares q between the
                    // two ends alone.
                    edge.midsideNode = nodes[4 + k];
                    found = true;
                }
            }
        }
        if (!found) {
            job.Message(kMsgEdgeInformation, vh::Format(": edge %d", static_cast<int>(i + 1)));
            return 0;
        }
    }
    return 1;
}

// Each active element adds its share, so a node where four elements meet ends with the sum of four
// shares. Inactive elements add nothing.
int ComputePlanViewNodeAreas(const TransportJob& job) {
    TransportProblem& p = job.problem;
    for (TransportNode& node : p.nodes) node.planArea = 0;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        if (!p.Active(element)) continue;
        // An element without such a node is left out before its areas are computed, so it can
        // neither cost time nor fail the run.
        bool carries = false;
        for (int node : element.nodes)
            carries = carries || (node > 0 && p.nodes[static_cast<std::size_t>(node - 1)].boundaryKind ==
                                                  kUnitMassFluxBoundary);
        if (!carries) continue;
        float coordinates[16], areas[8];
        GetTransportElementCoordinates(job, e, coordinates);
        if (!vh::fe::ComputeLumpedNodalAreas(ElementViewOf(element), coordinates, element.integrationOrder,
                                             areas)) {
            ReportTransportElementFailure(job, e, kElementArea, 0);
            return 0;
        }
        for (int k = 0; k < 8; ++k) {
            const int node = element.nodes[k];
            if (node > 0 && p.nodes[static_cast<std::size_t>(node - 1)].boundaryKind == kUnitMassFluxBoundary)
                p.nodes[static_cast<std::size_t>(node - 1)].planArea += areas[k];
        }
    }
    return 1;
}

// f must be at least 1, as f - 1 is the index; callers test for a number above 0 first.
float BoundaryFunctionAt(const TransportProblem& p, int f, float t) {
    const BoundaryFunction& function = p.boundaryFunctions[static_cast<std::size_t>(f - 1)];
    return vh::numerics::EvaluateBoundaryFunction(function.points.data(),
                                                  static_cast<int>(function.points.size()), t, function.cycle,
                                                  function.EndAbscissa());
}

void ComputeAppliedMassFlux(const TransportJob& job) {
    TransportProblem& p = job.problem;
    const float t = job.StepTime();
    // Cleared on all nodes first, because the edge loop adds: a corner shared by two loaded edges
    // collects a share from each.
    for (TransportNode& node : p.nodes) node.appliedFlux = 0;
    if (p.view == kPlanView) {
        for (TransportNode& node : p.nodes) {
            if (node.boundaryKind != kUnitMassFluxBoundary) continue;
            // A boundary function takes the place of the stored value. With an area of 2.5 and q =
            // 0.4 the node's flux is 1.0.
            const float q = node.boundaryFunction > 0 ? BoundaryFunctionAt(p, node.boundaryFunction, t)
                                                      : node.storedValue;
            node.appliedFlux = node.planArea * q;
        }
        return;
    }
    for (const TransportEdge& edge : p.edges) {
        if (edge.hasBoundary != 1) continue;
        // The numbers are used as indexes without a test. FindEdgeMidsideNodes has to have
        // succeeded before, since it refuses an edge whose first element is out of range or does
        // not hold both ends.
        TransportNode& a = p.nodes[static_cast<std::size_t>(edge.nodeA - 1)];
        TransportNode& b = p.nodes[static_cast<std::size_t>(edge.nodeB - 1)];
        const float thickness = p.elements[static_cast<std::size_t>(edge.element1 - 1)].thickness;
        const vh::fe::EdgeWeights w = vh::fe::ComputeEdgeWeights(
            a.x, a.y, b.x, b.y, thickness, edge.midsideNode != 0, p.view == kAxisymmetric);
        const float q =
            edge.boundaryFunction > 0 ? BoundaryFunctionAt(p, edge.boundaryFunction, t) : edge.value;
        a.appliedFlux += w.a * q;
        b.appliedFlux += w.b * q;
        if (edge.midsideNode != 0)
            p.nodes[static_cast<std::size_t>(edge.midsideNode - 1)].appliedFlux += w.mid * q;
    }
}

int UpdateTransportBoundaryConditions(const TransportJob& job) {
    TransportProblem& p = job.problem;
    std::vector<int32_t>& codes = job.run.nodeCodes;
    ComputeAppliedMassFlux(job);
    const float t = job.StepTime();
    // The sums are finished before any value is looked up, so all nodes of one function see the
    // same total. Two nodes with masses 3 and 5 on one function both read it at x = 8.
    for (BoundaryFunction& f : p.boundaryFunctions) f.massSum = 0;
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        const TransportNode& node = p.nodes[i];
        if ((node.boundaryKind == kConcentrationOfMass ||
             node.boundaryKind == kConcentrationOfMassWhileFlowing) &&
            node.boundaryFunction > 0)
            p.boundaryFunctions[static_cast<std::size_t>(node.boundaryFunction - 1)].massSum +=
                static_cast<float>(p.concentrations[i].sumMass);
    }
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        TransportNode& node = p.nodes[i];
        int32_t& code = codes[i];
        if (code == NODE_UNUSED) continue;
        const int kind = node.boundaryKind;
        // The applied flux already holds the function's value and the edge weights, so the general
        // lookup below must not run for these nodes.
        if (kind == kUnitMassFluxBoundary) {
            node.boundaryValue = node.appliedFlux;
            code = NODE_FREE;
            continue;
        }
        // Every update starts from the file's condition, so that a side the exit review opened for one
        // step closes again once the water no longer leaves there.
        float v = node.storedValue;
        // For the two kinds that depend on mass, the function's x is the summed mass instead of
        // the time, so the cycle is passed as 0.
        if (node.boundaryFunction > 0) {
            const BoundaryFunction& f =
                p.boundaryFunctions[static_cast<std::size_t>(node.boundaryFunction - 1)];
            const bool ofMass = kind == kConcentrationOfMass || kind == kConcentrationOfMassWhileFlowing;
            v = ofMass ? vh::numerics::EvaluateBoundaryFunction(
                             f.points.data(), static_cast<int>(f.points.size()), f.massSum, 0, 0)
                       : BoundaryFunctionAt(p, node.boundaryFunction, t);
        } else if (kind == kSourceConcentration) {
            v = node.sourceConcentration;
        }
        // Water fluxes up to 1e-20 in size count as standing water. A node that prescribes only
        // while flowing is then left free with a zero load.
        const bool flowing = std::fabs(node.waterFlux) > 1e-20f;
        switch (kind) {
            case kConcentrationBoundary:
            case kConcentrationOfMass:
                node.boundaryValue = v;
                code = NODE_PRESCRIBED;
                break;
            case kMassFluxBoundary:
                node.boundaryValue = v;
                code = NODE_FREE;
                break;
            case kSourceConcentration:
                // The load is concentration times water flux and keeps the flux's sign: 10 times
                // 0.02 gives 0.2, and 10 times -0.02 gives -0.2.
                node.boundaryValue = v * node.waterFlux;
                code = NODE_FREE;
                break;
            case kConcentrationWhileFlowing:
            case kConcentrationOfMassWhileFlowing:
                node.boundaryValue = flowing ? v : 0.0f;
                code = flowing ? NODE_PRESCRIBED : NODE_FREE;
                break;
            default:
                node.boundaryValue = v;
                code = NODE_FREE;
                break;
        }
    }
    ApplyExitReview(job);
    // Copied after the review, so that a node it opened keeps 0 as its previous value. Whoever
    // needs the values of the step before has to read them ahead of this call.
    for (TransportNode& node : p.nodes) node.previousBoundaryValue = node.boundaryValue;
    return 1;
}

// A water flux below 0 means water leaving. A flux of exactly 0 at either end is enough to keep
// the side closed.
bool IsExitSide(const TransportNode& a, const TransportNode& b, int kind) {
    return a.exitReview == kind && b.exitReview == kind && a.waterFlux < 0 && b.waterFlux < 0;
}

namespace {

// Calls visit(element, a, b) for each corner side of every element whose corners are all in use, in the
// elements' order; visit returns true to leave the element.
template <class Visit>
void ForEachReviewedSide(const TransportJob& job, Visit visit) {
    const TransportProblem& p = job.problem;
    // A reference, so codes changed by visit are seen at once. ApplyExitReview only turns codes of
    // nodes in use into NODE_FREE, which leaves the test for unused corners unaffected.
    const std::vector<int32_t>& codes = job.run.nodeCodes;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const int32_t* nodes = p.elements[static_cast<std::size_t>(e)].nodes;
        const int corners = vh::fe::CornerCount(nodes);
        bool unused = false;
        for (int k = 0; k < corners; ++k)
            unused = unused || codes[static_cast<std::size_t>(nodes[k] - 1)] == NODE_UNUSED;
        if (unused) continue;
        for (int k = 0; k < corners; ++k) {
            if (visit(e, nodes[k], nodes[(k + 1) % corners])) break;
        }
    }
}

}  // namespace

void ApplyExitReview(const TransportJob& job) {
    TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    // One entry per element, 0 for no opened side, which is why a single side is opened in each.
    run.exitKind.assign(p.elements.size(), 0);
    for (TransportNode& node : p.nodes) node.exitFlag = 0;
    ForEachReviewedSide(job, [&](int e, int a, int b) {
        TransportNode& na = p.nodes[static_cast<std::size_t>(a - 1)];
        TransportNode& nb = p.nodes[static_cast<std::size_t>(b - 1)];
        // A node carries one review kind, so a side can match at most one of the two and their
        // order does not matter.
        for (const int kind : {kDispersiveExit, kAdvectiveExit}) {
            if (!IsExitSide(na, nb, kind)) continue;
            for (const int number : {a, b}) {
                TransportNode& node = p.nodes[static_cast<std::size_t>(number - 1)];
                node.exitFlag = 1;
                // The value is cleared together with the code: on a free equation it would
                // otherwise act as a load.
                node.boundaryValue = 0;
                run.nodeCodes[static_cast<std::size_t>(number - 1)] = NODE_FREE;
            }
            run.exitKind[static_cast<std::size_t>(e)] = kind;
            return true;
        }
        return false;
    });
}

bool ExitReviewChanged(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    const TransportRunState& run = job.run;
    if (p.elements.empty()) return false;
    bool changed = false;
    ForEachReviewedSide(job, [&](int e, int a, int b) {
        const TransportNode& na = p.nodes[static_cast<std::size_t>(a - 1)];
        const TransportNode& nb = p.nodes[static_cast<std::size_t>(b - 1)];
        // An empty record means that no review has been applied yet, so any present exit side
        // counts as a change.
        const int opened = run.exitKind.empty() ? 0 : run.exitKind[static_cast<std::size_t>(e)];
        for (const int kind : {kDispersiveExit, kAdvectiveExit}) {
            const bool recorded = na.exitReview == kind && nb.exitReview == kind && opened == kind;
            // A difference either way counts. If a side was opened with -0.01 at both ends and one
            // end now has 0.002, it is recorded but no longer an exit side.
            if (recorded != IsExitSide(na, nb, kind)) changed = true;
        }
        return changed;
    });
    return changed;
}

}  // namespace vh::transport
