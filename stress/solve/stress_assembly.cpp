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

int AssemblyModelOf(const StressProblem& problem, const StressSolverElement& element) {
    if (element.state <= kInactiveElement) return kNoModel;
    return problem.materials[static_cast<std::size_t>(element.material - 1)].model;
}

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
        const int model = AssemblyModelOf(job_.problem, job_.problem.elements[static_cast<std::size_t>(e)]);
        double k[256];
        int code = 0;
        if (model == kLinearElastic || model == kAnisotropicElastic) {
            code = ComputeElasticElementStiffness(job_.problem, e, k);
        } else if (!models_ || model > kLargestModel) {
            return kNoModelRoutine;
        } else if (const int own = models_->Stiffness(job_, e, k); own != 0) {
            return kFirstModelCode + own;
        }
        if (code != 0) return code;
        // A coupled element's matrix has a third unknown per slot; the stiffness fills its x and y.
        const int fields = order_ / 8;
        std::fill_n(matrix, order_ * order_, 0.0);
        for (int i = 0; i < 16; ++i) {
            for (int j = 0; j < 16; ++j)
                matrix[(fields * (i / 2) + i % 2) * order_ + fields * (j / 2) + j % 2] = k[16 * i + j];
        }
        return 0;
    }
    void ReportFailure(int e, int code) override {
        if (code == kBadElementArea) ReportBadElementArea(job_, e);
        if (code >= kFirstModelCode && models_) models_->ReportFailure(job_, e, code - kFirstModelCode);
    }

  private:
    const StressJob& job_;
    StressModelRoutines* models_;
    int order_;
};

}  // namespace

int AssembleGlobalStiffness(const StressJob& job, StressEquationSystem& system, StressStepVectors& vectors,
                            int iteration, StressModelRoutines* models) {
    system.Zero();
    StressStiffnessKernel kernel(job, models, system.Elements().Order());
    if (vh::fe::AssembleElements(kernel, system.Elements(), system.Values(), job.channel) !=
        vh::fe::AssemblyResult::kDone)
        return 0;
    return ApplyNodalBoundaryConditions(job, vectors, system, iteration);
}

}  // namespace vh::stress
