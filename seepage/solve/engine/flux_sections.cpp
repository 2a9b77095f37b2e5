/*
 * Computes the flow through flux sections and the nodal loads of unit-flux boundaries. For
 * sections, chords are first cut from the mesh; a flux pass then turns element matrices and nodal
 * heads into a flow per chord and sums the chords of each section. For unit-flux boundaries, the
 * mid-side nodes of edges or, in plan view, the tributary areas of nodes must be found first,
 * because the load step reads them. Results stay in the problem's own sections, edges and nodes.
 */
#include "seepage/solve/engine/flux_sections.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "fe/boundary_weights.h"
#include "fe/section_geometry.h"
#include "seepage/files/boundary_kinds.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/density_loads.h"
#include "seepage/solve/engine/element_geometry.h"
#include "seepage/solve/engine/element_matrices.h"
#include "seepage/solve/engine/engine_reporting.h"

using namespace vh::fe;

namespace vh::seepage {

int BuildFluxSectionSegments(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    try {
        // Old chords are dropped first, so a repeated call replaces them instead of adding to
        // them. After that, segmentCount is set again with every chord added, to match the list.
        for (FluxSectionTotals& totals : p.fluxSectionTotals) {
            totals.segmentCount = 0;
            totals.segments.clear();
        }
        vh::solvecore::FindSectionCrossings(
            p.fluxSections, p.elements, NodeTableOf(p),
            [&p](std::size_t s, const vh::solvecore::SectionCrossing& crossing) {
                FluxSegment segment;
                static_cast<vh::solvecore::SectionCrossing&>(segment) = crossing;
                FluxSectionTotals& totals = p.fluxSectionTotals[s];
                totals.segments.push_back(segment);
                totals.segmentCount = static_cast<int>(totals.segments.size());
            });
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(job, 1138);
        return 0;
    }
    return 1;
}

namespace {

// Finds one chord's flow from the matrices of the element it crosses. A chord in an element
// without a conductivity function counts as a success and keeps the values it had; false means the
// matrices or the density load failed.
bool ComputeSegmentFlux(const SeepageJob& job, FluxSegment& segment) {
    const SolverProblem& p = job.problem;
    const int e = segment.element - 1;
    const SolverElement& element = p.elements[e];
    if (p.materials[element.material - 1].conductivityFunction == 0) return true;
    float k[64], m[64];
    // Source 1 works from the stored integration-point state, so computing a flux does not alter
    // that state.
    if (!ComputeSeepageElementMatrices(job, e, k, m, 1)) return false;
    float load[8] = {};
    int nodeCount = 0;
    const bool density = p.analysisType == kDensity;
    if (density) {
        for (int node : element.nodes) nodeCount += node > 0 ? 1 : 0;
        if (!ComputeElementDensityLoad(job, e, load)) return false;
    }
    const bool storage = IsTimeDependent(p.analysisType);
    const float dt = CurrentTimeIncrement(job);
    const vh::solvecore::CrossingFlow flow = vh::solvecore::SumAcrossCrossing(
        segment, k, m, storage, dt, [&p](int node) { return p.nodeHeads[node - 1].head; },
        [&p](int node) { return p.nodeHeads[node - 1].previousHead; });
    segment.seepage = flow.flow;
    segment.storage = flow.storage;
    segment.gravity = 0;
    if (!density) return true;
    // Each pair of a left and a right node adds its load difference divided by the element's node
    // count. With four nodes, left loads of 3 and 3 and right loads of 1 and 1, four pairs give 4
    // * 2 / 4 = 2.
    for (int i = 0; i < 8; ++i) {
        if (segment.leftNodes[i] <= 0) continue;
        for (int j = 0; j < 8; ++j) {
            if (segment.rightNodes[j] > 0) segment.gravity += (load[i] - load[j]) / nodeCount;
        }
    }
    return true;
}

}  // namespace

int ComputeFluxSectionFluxes(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    for (FluxSectionTotals& totals : p.fluxSectionTotals) {
        for (FluxSegment& segment : totals.segments) {
            if (!ComputeSegmentFlux(job, segment)) return 0;
        }
    }
    // Summing waits until every chord has succeeded, so a failing element leaves the section
    // totals as they were.
    for (FluxSectionTotals& totals : p.fluxSectionTotals) {
        totals.seepage = totals.storage = totals.gravity = 0;
        for (FluxSegment& segment : totals.segments) {
            // A chord with positive seepage has its storage negated: seepage 2 and storage 0.5 add
            // 2 and -0.5 to the totals. The change is made in the chord itself, and the loop above
            // writes a fresh storage value for an active element before it is negated again.
            if (segment.seepage > 0) segment.storage = -segment.storage;
            totals.seepage += segment.seepage;
            totals.storage += segment.storage;
            totals.gravity += segment.gravity;
        }
    }
    return 1;
}

int FindEdgeBoundaryMidsideNodes(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    for (SolverEdgeBoundary& edge : p.edgeBoundaries) {
        edge.midsideNode = 0;
        // Element numbers start at 1, so 0 would index before the element list. The edges after
        // this one are not processed.
        if (edge.element1 == 0) return 0;
        edge.midsideNode =
            vh::fe::MidsideNodeOf(p.elements[edge.element1 - 1].nodes, edge.lowerNode, edge.higherNode);
    }
    return 1;
}

namespace {
bool IsUnitFluxNode(const SolverNode& node) {
    return vh::seepage::IsUnitFluxKind(node.boundaryType);
}
}  // namespace

int ComputePlanViewNodeAreas(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    for (SolverNode& node : p.nodes) node.planArea = 0;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[e];
        // Elements that touch no unit-flux node are passed over before any geometry is integrated.
        // So is an element whose conductivity function is absent or has no points, and it adds no
        // area to its nodes.
        const bool hasUnitFluxNode =
            std::any_of(std::begin(element.nodes), std::end(element.nodes),
                        [&](int n) { return n > 0 && IsUnitFluxNode(p.nodes[n - 1]); });
        const int function = p.materials[element.material - 1].conductivityFunction;
        if (!hasUnitFluxNode || function == 0 || p.conductivityFunctions[function - 1].points.empty())
            continue;

        float coordinates[16];
        GetElementNodeCoordinates(job, e, coordinates);
        float areas[8];
        if (!vh::fe::ComputeLumpedNodalAreas(ElementViewOf(element), coordinates, element.integrationOrder,
                                             areas)) {
            ReportElementAreaError(job, e + 1, false);
            return 0;
        }
        for (int slot = 0; slot < 8; ++slot) {
            const int node = element.nodes[slot];
            // Areas build up over the elements around a node: four elements giving 2.5 each make a
            // planArea of 10.
            if (node > 0 && IsUnitFluxNode(p.nodes[node - 1])) p.nodes[node - 1].planArea += areas[slot];
        }
    }
    return 1;
}

namespace {

// The load is the tributary area times the unit flux, so ComputePlanViewNodeAreas must have run:
// area 10 and flux 0.002 give 0.02. A boundary function, where named, replaces the constant value.
// Modifier functions are not applied here, and qWeight stays 0.
bool PlanViewUnitFluxes(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    for (int number = 1; number <= p.NodeCount(); ++number) {
        SolverNode& node = p.nodes[number - 1];
        if (!IsUnitFluxNode(node)) continue;
        float q = node.constantBoundaryValue;
        if (node.boundaryFunction != 0 && !EvaluateBoundaryFunction(job, number, node.boundaryFunction, q))
            return false;
        node.qFlux = node.planArea * q;
    }
    return true;
}

bool ModifierFactor(const SeepageJob& job, int node, int function, float& factor) {
    // Starting from 1 lets an edge without a modifier function carry its flux unchanged.
    factor = 1;
    return function == 0 || EvaluateModifierFactor(job, node, function, factor) == 1;
}

bool EdgeUnitFluxes(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    for (const SolverEdgeBoundary& edge : p.edgeBoundaries) {
        SolverNode& a = p.nodes[edge.lowerNode - 1];
        SolverNode& b = p.nodes[edge.higherNode - 1];
        const bool mid = edge.midsideNode != 0;
        const vh::fe::EdgeWeights w = vh::fe::ComputeEdgeWeights(
            a.x, a.y, b.x, b.y, p.elements[edge.element1 - 1].thickness, mid, p.view == kAxisymmetric);
        const float wa = w.a, wb = w.b, wm = w.mid;
        // One flux, evaluated at the lower node, serves the whole edge; only the modifier factor
        // differs from node to node.
        float q = edge.unitFlux;
        if (edge.boundaryFunction != 0 &&
            !EvaluateBoundaryFunction(job, edge.lowerNode, edge.boundaryFunction, q)) {
            return false;
        }
        float fa, fb, fm = 1;
        if (!ModifierFactor(job, edge.lowerNode, edge.modifierFunction, fa) ||
            !ModifierFactor(job, edge.higherNode, edge.modifierFunction, fb) ||
            (mid && !ModifierFactor(job, edge.midsideNode, edge.modifierFunction, fm))) {
            return false;
        }
        // Added rather than assigned, because edges that share a node each contribute to it. A
        // factor of 0.8, flux 0.5 and weight 2 add 0.8 to qFlux and 2 to qWeight; the weight
        // leaves the factor out.
        a.qFlux += fa * q * wa;
        a.qWeight += wa;
        b.qFlux += fb * q * wb;
        b.qWeight += wb;
        if (mid) {
            SolverNode& m = p.nodes[edge.midsideNode - 1];
            m.qFlux += fm * q * wm;
            m.qWeight += wm;
        }
    }
    return true;
}

}  // namespace

int ComputeUnitFluxBoundaryFluxes(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    // Every node is cleared, since the edge path only adds, and a node that no longer has a unit
    // flux would otherwise keep its old load.
    for (SolverNode& node : p.nodes) node.qFlux = node.qWeight = 0;
    const bool ok = p.view == kPlanView ? PlanViewUnitFluxes(job) : EdgeUnitFluxes(job);
    return ok ? 1 : 0;
}

}  // namespace vh::seepage
