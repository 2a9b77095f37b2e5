/*
 * Works out velocity and gradient at the integration points of one element from its nodal heads.
 * At each point the shape derivatives times the heads give the gradient, and the conductivity
 * tensor times that gives the flow; both are stored with their signs reversed. A density run first
 * adds a concentration term to the y components.
 */
#include "seepage/solve/engine/velocities.h"

#include "fe/interpolation.h"
#include "fe/matrix_ops.h"
#include "seepage/solve/engine/density_loads.h"
#include "seepage/solve/engine/element_geometry.h"
#include "seepage/solve/engine/gauss_points.h"

using namespace vh::fe;

namespace vh::seepage {

namespace {

// The density term of a point: the nodes' relative concentrations interpolated, times the density factor.
float DensityTerm(const SeepageJob& job, const SolverElement& element, const float* n) {
    // Slots without a node stay zero and add nothing to the sum.
    float nodal[8] = {};
    for (int slot = 0; slot < 8; ++slot) {
        const int node = element.nodes[slot];
        if (node > 0) nodal[slot] = NodeRelativeConcentration(job.problem, node);
    }
    return static_cast<float>(DotProduct(n, nodal, 8)) * job.problem.densityFactor;
}

}  // namespace

int ComputeElementVelocities(const SeepageJob& job, int e, GaussPointVelocityRecord* records) {
    const SolverProblem& p = job.problem;
    const SolverElement& element = p.elements[e];
    // Resets the caller's records before the early return, so an inactive element shows zeros.
    // Numbers count from 1: e = 4, g = 0 gives element 5, point 1.
    for (int g = 0; g < element.integrationOrder; ++g) records[g] = {e + 1, g + 1};
    if (p.materials[element.material - 1].conductivityFunction == 0) return element.integrationOrder;

    float heads[8] = {};
    for (int slot = 0; slot < 8; ++slot) {
        if (element.nodes[slot] > 0) heads[slot] = p.nodeHeads[element.nodes[slot] - 1].head;
    }
    float coordinates[16];
    GetElementNodeCoordinates(job, e, coordinates);
    IntegrationPoint table[kMaxIntegrationPoints];
    GetIntegrationPoints(table, element.integrationOrder);
    for (int g = 0; g < element.integrationOrder; ++g) {
        PointGeometry point;
        ComputePointGeometry(ElementViewOf(element), coordinates, table[g].s, table[g].t, point);
        float b[16];
        ComputeGlobalShapeDerivatives(b, point.jInverse, point.dN);
        float tensor[4];
        // Taken anew for each point, since the tensor depends on g as well as on the element.
        ComputeConductivityTensor(job, tensor, e, g);
        float cb[16];
        MultiplyMatrices(cb, tensor, b, 2, 2, 8);
        float gradient[2], flow[2];
        MultiplyMatrixVector(gradient, b, heads, 2, 8);
        MultiplyMatrixVector(flow, cb, heads, 2, 8);
        if (p.analysisType == kDensity) {
            const float d = DensityTerm(job, element, point.n);
            gradient[1] += d;
            flow[1] += tensor[3] * d;
        }
        // Flow runs towards lower head: with a gradient of -0.5 in x and an isotropic conductivity
        // of 2, flow[0] is -1 and vx becomes 1.
        records[g].vx = -flow[0];
        records[g].vy = -flow[1];
        records[g].gx = -gradient[0];
        records[g].gy = -gradient[1];
    }
    return element.integrationOrder;
}

}  // namespace vh::seepage
