/*
 * Turns nodal concentrations into vertical loads: each element's load is integrated, summed onto
 * the nodes, multiplied by the time increment and added to the right-hand side. The integration
 * fetches conductivity through UpdateGaussPointConductivity, so computing loads also rewrites the
 * stored Gauss point conductivity, pressure and previous log K of the elements it visits.
 */
#include "seepage/solve/engine/density_loads.h"

#include "fe/element_geometry.h"
#include "fe/interpolation.h"
#include "seepage/files/boundary_kinds.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/element_geometry.h"
#include "seepage/solve/engine/element_matrices.h"
#include "seepage/solve/engine/engine_reporting.h"

using namespace vh::fe;

namespace vh::seepage {

float NodeRelativeConcentration(const SolverProblem& p, int node) {
    // The loader refuses a density problem whose reference concentration is not above 0.
    return p.nodes[static_cast<std::size_t>(node - 1)].concentration / p.referenceConcentration;
}

int ComputeElementDensityLoad(const SeepageJob& job, int e, float* load) {
    const SolverProblem& p = job.problem;
    const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
    for (int i = 0; i < 8; ++i) load[i] = 0;
    float coordinates[16];
    GetElementNodeCoordinates(job, e, coordinates);
    IntegrationPoint table[kMaxIntegrationPoints];
    GetIntegrationPoints(table, element.integrationOrder);
    double radiusSum = 0, kyySum = 0;
    for (int g = 0; g < element.integrationOrder; ++g) {
        PointGeometry point;
        ComputePointGeometry(ElementViewOf(element), coordinates, table[g].s, table[g].t, point);
        // A determinant of zero or less means a collapsed or inverted element at this point. The
        // message takes the 1-based element number, and load is left partly summed and unscaled.
        if (point.determinant <= 0) {
            ReportElementAreaError(job, e + 1, IsInfiniteElement(element));
            return 0;
        }
        // Radius and conductivity are summed without weights and enter the load as plain means
        // over the points. Outside axisymmetric view the radius counts as 1, so its mean drops
        // out.
        radiusSum += p.view == kAxisymmetric ? point.radius : 1.0f;
        float b[16];
        ComputeGlobalShapeDerivatives(b, point.jInverse, point.dN);
        float tensor[4];
        if (!UpdateGaussPointConductivity(job, tensor, point.n, e, g)) return 0;
        kyySum += tensor[3];
        const double weight = point.determinant * table[g].ws * table[g].wt;
        // The second half of b, entries 8 to 15, holds the y derivatives of the eight shape
        // functions.
        for (int i = 0; i < 8; ++i) load[i] += static_cast<float>(b[8 + i] * weight);
    }
    double c = 0;
    int count = 0;
    for (int node : element.nodes) {
        // Absent slots hold no node number, so they are left out of both the sum and the count of
        // the mean concentration.
        if (node <= 0) continue;
        c += NodeRelativeConcentration(p, node);
        ++count;
    }
    const double order = element.integrationOrder;
    // With mean relative concentration 0.5, thickness 1, density factor 0.02, radius 1 and mean
    // conductivity 0.001, the scale is -0.00001. The division needs an integration order of at
    // least 1.
    const double scale = -(count ? c / count : 0.0) * element.thickness * p.densityFactor *
                         (radiusSum / order) * (kyySum / order);
    for (int i = 0; i < 8; ++i) load[i] = static_cast<float>(load[i] * scale);
    return 1;
}

int ComputeDensityNodeLoads(const SeepageJob& job, std::vector<float>& loads) {
    const SolverProblem& p = job.problem;
    // Cleared on each call, so loads from an earlier iteration or step do not pile up.
    loads.assign(p.nodes.size(), 0.0f);
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        // A null element must be skipped before its conductivity is asked for, because function
        // number 0 would index one before the first function.
        if (p.materials[static_cast<std::size_t>(element.material - 1)].conductivityFunction == 0) continue;
        float load[8];
        if (!ComputeElementDensityLoad(job, e, load)) return 0;
        for (int slot = 0; slot < 8; ++slot) {
            const int node = element.nodes[slot];
            if (node > 0) loads[static_cast<std::size_t>(node - 1)] += load[slot];
        }
    }
    return 1;
}

int AddDensityLoads(const SeepageJob& job) {
    SeepageRunState& run = job.run;
    if (!ComputeDensityNodeLoads(job, run.densityNodeValues)) return 0;
    const float dt = CurrentTimeIncrement(job);
    // From here the stored values are loads times the increment for every node, including head
    // nodes that get nothing on the right-hand side.
    for (float& value : run.densityNodeValues) value *= dt;
    const SolverProblem& p = job.problem;
    for (std::size_t i = 0; i < p.nodes.size() && i < run.rightHandSide.size(); ++i) {
        const int type = p.nodes[i].boundaryType;
        // Nodes of the head kinds get no load: their heads are held.
        if (type == kBoundaryNone || type == kBoundaryNodalFlux || type == kBoundaryUnitFlux ||
            type == kBoundaryUnitFluxElevation)
            run.rightHandSide[i] += run.densityNodeValues[i];
    }
    return 1;
}

}  // namespace vh::seepage
