/*
 * Builds the 4 x 4 elastic matrices of the two linear models and integrates them into the 16 x 16
 * stiffness of an element. The material's slots become a matrix in FormElasticMatrix,
 * ConstantPointMaterial hands that matrix to the integration in fe/, and StressVectorElement
 * describes the element's geometry to it. ComputeElasticElementStiffness reports by code alone,
 * while FormElasticElementStiffness wraps it for a run, checks for a stop and turns a bad Jacobian
 * into a message.
 */
#include "stress/solve/stress_element_matrices.h"

#include <algorithm>
#include <cmath>

#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "stress/files/stress_problem_codes.h"

namespace vh::stress {

namespace {

// Anisotropic materials whose direction 1 lies this close to x take the local matrix as it stands.
constexpr double kSmallestSine = 1e-19;

// Gives the same matrix at whichever point is asked for, so neither the point number nor the
// strain matters. It borrows the 16 values, so the array must live until the integration is over.
class ConstantPointMaterial : public vh::fe::PointMaterial {
  public:
    explicit ConstantPointMaterial(const double* d) : d_(d) {}
    bool Matrix(int, const vh::fe::StrainPoint&, double* d) override {
        std::copy_n(d_, 16, d);
        return true;
    }

  private:
    const double* d_;
};

}  // namespace

vh::fe::VectorElement StressVectorElement(const StressProblem& problem, int e, float* coordinates) {
    const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
    vh::fe::VectorElement out;
    out.view.nodes = element.nodes;
    out.view.infinityX = element.infinityX;
    out.view.infinityY = element.infinityY;
    vh::fe::NodeTableView nodes;
    // Taking the address of the first node of an empty table would be undefined, so the view then
    // keeps its default state.
    if (!problem.nodes.empty()) {
        // The stride is the size of a whole node, so x and y are read in place from the node
        // records.
        nodes.x = {&problem.nodes[0].x, sizeof(StressSolverNode)};
        nodes.y = {&problem.nodes[0].y, sizeof(StressSolverNode)};
    }
    vh::fe::GetElementNodeCoordinates(out.view, nodes, problem.poleX, problem.poleY, coordinates);
    out.coordinates = coordinates;
    out.pointCount = element.integrationOrder;
    out.thickness = element.thickness;
    out.axisymmetric = problem.view != 1;
    out.compressionPositive = true;
    return out;
}

void ReportBadElementArea(const StressJob& job, int e) {
    job.Message(kMsgElementArea, vh::Format("%d", e + 1) + vh::LoadResString(kMsgElementAreaTail));
}

void FormIsotropicElasticMatrix(double e, double nu, double& bulkModulus, double* d) {
    std::fill_n(d, 16, 0.0);
    // Needs nu below 0.5, where 1 - 2 nu reaches zero. With e = 1000 and nu = 0.25, f is 1600, the
    // diagonal terms are 1200, the others 400, the shear term 400 and the bulk modulus about 667.
    const double f = e / ((1 + nu) * (1 - 2 * nu));
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) d[4 * i + j] = i == j ? (1 - nu) * f : nu * f;
    }
    d[15] = 0.5 * e / (1 + nu);
    bulkModulus = e / (3 * (1 - 2 * nu));
}

bool FormAnisotropicElasticMatrix(const CurrentMaterialParameters& parameters, double* d,
                                  double& meanStiffness) {
    const double e1 = parameters.Slot(1), e2 = parameters.Slot(2), g2 = parameters.Slot(3);
    const double nu1 = parameters.Slot(4), nu2 = parameters.Slot(5);
    const double c = parameters.Slot(6), s = parameters.Slot(7);
    const double n = e1 / e2;
    const double den = (1 - nu1 - 2 * n * nu2 * nu2) * (1 + nu1);
    // Written as a negated comparison so that a NaN from bad ratios is refused too. With equal
    // moduli of 1000 and both ratios 0.25, den is 0.78125 and g is 1280, which gives the isotropic
    // 1200 and 400 again.
    if (!(den > 0)) return false;
    const double g = e2 / den;
    const double dxx = n * g * (1 - n * nu2 * nu2);
    const double dyy = g * (1 - nu1 * nu1);
    const double dxy = n * g * nu2 * (1 + nu1);
    const double dxz = n * g * (nu1 + n * nu2 * nu2);
    const double local[16] = {dxx, dxy, dxz, 0, dxy, dyy, dxy, 0, dxz, dxy, dxx, 0, 0, 0, 0, g2};
    // Taken from the local matrix before the turn, so it does not depend on the angle.
    meanStiffness = (2 * dxy + dyy) / 3;
    if (std::fabs(s) < kSmallestSine) {
        std::copy_n(local, 16, d);
        return true;
    }
    // Turns stresses from the material's directions to x and y, and the result is t * local *
    // transposed t. At 90 degrees (c = 0, s = 1) it swaps x and y, so dyy lands in the xx place.
    const double t[16] = {c * c, s * s, 0, -2 * c * s, s * s, c * c,  0, 2 * c * s,
                          0,     0,     1, 0,          c * s, -c * s, 0, c * c - s * s};
    double td[16] = {};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            for (int k = 0; k < 4; ++k) td[4 * i + j] += t[4 * i + k] * local[4 * k + j];
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            // Indexing t by j first uses its transpose, which keeps the turned matrix symmetric.
            for (int k = 0; k < 4; ++k) sum += td[4 * i + k] * t[4 * j + k];
            d[4 * i + j] = sum;
        }
    }
    return true;
}

bool FormElasticMatrix(const CurrentMaterialParameters& parameters, double* d) {
    double unused = 0;
    if (parameters.model == kLinearElastic) {
        FormIsotropicElasticMatrix(parameters.Slot(1), parameters.Slot(2), unused, d);
        return true;
    }
    return parameters.model == kAnisotropicElastic && FormAnisotropicElasticMatrix(parameters, d, unused);
}

int ComputeElasticElementStiffness(const StressProblem& problem, int e, double* k) {
    std::fill_n(k, 256, 0.0);
    CurrentMaterialParameters parameters;
    const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
    double d[16];
    // A material whose parameters cannot be loaded, or of another model, ends in the same code as
    // inadmissible ratios, with k left at zero.
    if (!LoadMaterialParameters(problem, element.material, parameters) || !FormElasticMatrix(parameters, d))
        return kInadmissibleElastic;
    float coordinates[16];
    const vh::fe::VectorElement vector = StressVectorElement(problem, e, coordinates);
    ConstantPointMaterial material(d);
    return vh::fe::IntegrateStiffness(vector, material, k) == vh::fe::IntegrationResult::kDone
               ? 0
               : kBadElementArea;
}

int FormElasticElementStiffness(const StressJob& job, int e, double* k) {
    if (!job.Active()) {
        std::fill_n(k, 256, 0.0);
        return 0;
    }
    const int code = ComputeElasticElementStiffness(job.problem, e, k);
    // Only the bad area gets a message here; the other failure returns 0 silently.
    if (code == kBadElementArea) ReportBadElementArea(job, e);
    return code == 0 ? 1 : 0;
}

}  // namespace vh::stress
