/*
 * Connects the seepage problem to the shared finite-element routines for integration-point
 * numbering, conductivity tensors, nodal averaging and the water table. Point offsets and node
 * codes must be in place before averaging, which uses both to match point values to nodes. Stored
 * point state supplies the tensor's conductivity (component 0) and the storage slope (component
 * 3).
 */
#include "seepage/solve/engine/gauss_points.h"

#include <cmath>
#include <vector>

#include "fe/conductivity_tensor.h"
#include "fe/gauss_point_offsets.h"
#include "fe/nodal_averaging.h"
#include "fe/water_table.h"
#include "seepage/solve/engine/element_geometry.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"

using namespace vh::fe;

namespace vh::seepage {

void ComputeGaussPointOffsets(const SeepageJob& job) {
    // The loader has refused every integration order the shared numbering would not take.
    vh::fe::ComputeGaussPointOffsets(job.problem.elements, job.run.gaussOffsets, job.run.gaussPointTotal);
}

int ComputeConductivityTensor(const SeepageJob& job, float* tensor, int e, int p) {
    const SolverMaterial& material = job.problem.materials[job.problem.elements[e].material - 1];
    vh::fe::FillConductivityTensor(tensor, GaussStateValue(job, e, 0, p), material.kRatio,
                                   material.kDirection);
    return 1;
}

float ComputeStorageCoefficient(const SeepageJob& job, int e, int p) {
    float slope = GaussStateValue(job, e, 3, p);
    // The floor keeps the coefficient above zero where the curve is flat or the stored slope is 0:
    // a unit weight of 9.81 then gives 9.81e-25. The stored value is not changed.
    if (slope < 1e-25f) slope = 1e-25f;
    return job.problem.unitWeightOfWater * slope;
}

namespace {

// The seepage elements as the averaging reads them: an element of a material without a conductivity
// function is inactive.
class SeepageIntegrationElements final : public vh::fe::IntegrationElements {
  public:
    // Keeps a reference only, so the problem must outlive this object; the averaging call below
    // uses it as a temporary.
    explicit SeepageIntegrationElements(const SolverProblem& p) : p_(p) {}

    int ElementCount() const override { return p_.ElementCount(); }
    const int32_t* ActiveNodes(int e) const override {
        const SolverElement& element = p_.elements[e];
        // A null pointer marks the element as inactive.
        return p_.materials[element.material - 1].conductivityFunction != 0 ? element.nodes : nullptr;
    }
    int IntegrationOrder(int e) const override { return p_.elements[e].integrationOrder; }

  private:
    const SolverProblem& p_;
};

}  // namespace

int AverageGaussValuesToNodes(const SeepageJob& job, float* nodalValues) {
    const SolverProblem& p = job.problem;
    const SeepageRunState& run = job.run;
    if (!vh::fe::AverageGaussValuesToNodes(SeepageIntegrationElements(p), NodeTableOf(p), p.NodeCount(),
                                           run.nodeCodes.data(), run.gaussOffsets, run.gaussPointValues,
                                           nodalValues)) {
        ReportSeepageMessage(job, 1138);
        return 0;
    }
    return 1;
}

int InterpolateWaterTable(const SeepageJob& job, float x, float& y) {
    if (vh::fe::WaterTableElevationAt(job.problem.waterTable, x, y)) return 1;
    ReportSeepageMessage(job, 1083);
    return 0;
}

}  // namespace vh::seepage
