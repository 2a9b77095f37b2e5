#include "stress/solve/stress_assembly.h"

#include <algorithm>

#include "fe/element_kernel.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_matrices.h"
#include "stress/solve/stress_step_loads.h"

namespace vh::stress {

namespace {

constexpr int kNoModelRoutine = 3;
constexpr int kFirstModelCode = 100;  // the model routines' codes come after this

class StressStiffnessKernel : public vh::fe::ElementKernel {
  public:
    StressStiffnessKernel(const StressJob& job, StressModelRoutines* models, int order)
        : job_(job), models_(models), order_(order) {}
    int Order() const override { return order_; }
    int ElementCount() const override { return job_.problem.ElementCount(); }
    bool Active(int e) const override {
        return AssemblyModelOf(job_.problem, job_.problem.elements[static_cast<std::size_t>(e)]) != kNoModel;
    }
    int Compute(int e, double* matrix) override {
        double k[256];
        if (const int code = ComputeStiffnessByModel(job_, models_, e, k); code != 0) return code;
        // A coupled element's matrix has a third unknown per slot; the stiffness fills its x and y.
        const int fields = order_ / 8;
        std::fill_n(matrix, order_ * order_, 0.0);
        for (int i = 0; i < 16; ++i) {
            for (int j = 0; j < 16; ++j)
                matrix[(fields * (i / 2) + i % 2) * order_ + fields * (j / 2) + j % 2] = k[16 * i + j];
        }
        return 0;
    }
    void ReportFailure(int e, int code) override { ReportStiffnessFailure(job_, models_, e, code); }
    // The elastic matrices depend on the element alone; the soil models' on their points, which the
    // assembly reads and the nonlinear elastic model writes its moduli to, each element only its own,
    // unless a model routine of a test's own needs its elements in turn.
    bool ComputesConcurrently() const override { return !models_ || models_->ComputesConcurrently(); }

  private:
    const StressJob& job_;
    StressModelRoutines* models_;
    int order_;
};

}  // namespace

int AssemblyModelOf(const StressProblem& problem, const StressSolverElement& element) {
    if (element.state <= kInactiveElement) return kNoModel;
    return problem.materials[static_cast<std::size_t>(element.material - 1)].model;
}

int ComputeStiffnessByModel(const StressJob& job, StressModelRoutines* models, int e, double* k) {
    const int model = AssemblyModelOf(job.problem, job.problem.elements[static_cast<std::size_t>(e)]);
    if (model == kLinearElastic || model == kAnisotropicElastic)
        return ComputeElasticElementStiffness(job.problem, e, k);
    if (!models || model > kLargestModel) return kNoModelRoutine;
    if (const int own = models->Stiffness(job, e, k); own != 0) return kFirstModelCode + own;
    return 0;
}

void ReportStiffnessFailure(const StressJob& job, StressModelRoutines* models, int e, int code) {
    if (code == kBadElementArea) ReportBadElementArea(job, e);
    if (code >= kFirstModelCode && models) models->ReportFailure(job, e, code - kFirstModelCode);
}

int AssembleGlobalStiffness(const StressJob& job, StressEquationSystem& system, StressStepVectors& vectors,
                            int iteration, StressModelRoutines* models) {
    // The equations are ordered while the matrix is assembled.
    system.BeginAnalysis(job);
    system.Zero();
    StressStiffnessKernel kernel(job, models, system.Elements().Order());
    if (vh::fe::AssembleElements(kernel, system.Elements(), system.Values(), job.channel) !=
        vh::fe::AssemblyResult::kDone)
        return 0;
    return ApplyNodalBoundaryConditions(job, vectors, system, iteration);
}

}  // namespace vh::stress
