/*
 * Builds and solves the linear system of one seepage iteration. Storage is laid out for the loaded
 * mesh first; an assembly then fills the right-hand side from node codes and boundary values and
 * lets the shared code add the element matrices through an adapter, and the solve replaces the
 * right-hand side by the heads. The steady and transient assemblies differ in how they scale
 * fluxes and in the previous heads the transient one takes in. Since they share the run state, the
 * order allocate, assemble, solve has to be kept.
 */
#include "seepage/solve/engine/assembly.h"

#include <algorithm>
#include <new>

#include "fe/matrix_ops.h"
#include "fe/scalar_assembly.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/element_matrices.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "solvecore/run_channel.h"

using namespace vh::fe;
using namespace vh::linalg;

namespace vh::seepage {

namespace {

constexpr int kEquationsCannotBeSolved = 1170;

// The seepage elements as the shared assembly reads them: an element of a material without a conductivity
// function takes no part.
class SeepageElementMatrices final : public vh::fe::ElementMatrices {
  public:
    // Keeps references only, so the job must outlive the adapter; both assemblies build one on the
    // stack for a single call.
    explicit SeepageElementMatrices(const SeepageJob& job) : job_(job), p_(job.problem) {}

    int ElementCount() const override { return p_.ElementCount(); }
    const int32_t* ActiveNodes(int e) const override {
        const SolverElement& element = p_.elements[e];
        // Material numbers start at 1, hence the - 1. A null node list is how an element is left
        // out of the system.
        return p_.materials[element.material - 1].conductivityFunction != 0 ? element.nodes : nullptr;
    }
    bool Compute(int e, float* k, float* m) override {
        return ComputeSeepageElementMatrices(job_, e, k, m, 0) != 0;
    }
    // Steady runs only: a run that changes in time reports a missing water-content function from inside.
    bool ComputesConcurrently() const override { return !IsTimeDependent(p_.analysisType); }
    // Gives the integration result as a plain number, which ReportFailure casts back to the same
    // enumeration; the two casts must stay a pair.
    int ComputeQuietly(int e, float* k, float* m) override {
        return static_cast<int>(IntegrateSeepageElement(job_, e, k, m, 0));
    }
    void ReportFailure(int e, int code) override {
        ReportSeepageElementFailure(job_, e, static_cast<vh::fe::IntegrationResult>(code));
    }

  private:
    const SeepageJob& job_;
    const SolverProblem& p_;
};

}  // namespace

void ConductivityInDouble(const float* k, double* out) {
    vh::fe::ConductivityInDouble(k, out);
}

int AllocateSkylineStorage(const SeepageJob& job) {
    const SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    const int n = p.NodeCount();
    try {
        run.diagonalAddresses.assign(n, 0);
        run.rightHandSide.assign(n, 0.0f);
        // The element size serves as the stride from one node list to the next inside the element
        // records. An empty table is caught first because elements[0] would not exist.
        const int64_t size = p.elements.empty()
                                 ? 0
                                 : ComputeSkylineAddresses(&p.elements[0].nodes[0], sizeof(SolverElement),
                                                           p.ElementCount(), n, run.diagonalAddresses.data());
        // A negative size joins the out-of-memory path and ends in message 1138, unlike a size of
        // 0, which means there are no equations.
        if (size < 0) throw std::bad_alloc();
        if (size == 0 || n == 0) {
            // No element gives the equations any terms: there is no system to solve.
            ReportSeepageMessage(job, kEquationsCannotBeSolved);
            return 0;
        }
        // The profile itself is never stored: the matrix holds only the terms the elements couple.
        if (!run.system.LayOut(&p.elements[0].nodes[0], sizeof(SolverElement), p.ElementCount(), n))
            throw std::bad_alloc();
        run.solution.assign(n, 0.0);
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(job, 1138);
        return 0;
    }
    return 1;
}

int AssembleSteadySeepageSystem(const SeepageJob& job) {
    const SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    // The first iteration's bound on the change of conductivity, set once for the elements integrated at
    // once.
    if (run.iteration == 1) job.problem.kChangeFactor = p.kMaxChange;
    for (int i = 0; i < p.NodeCount(); ++i) {
        run.rightHandSide[i] = run.nodeCodes[i] == NODE_UNUSED ? 0.0f : p.nodes[i].boundaryValue;
    }
    // The equations are ordered while the matrix is assembled.
    run.system.BeginAnalysis(run.nodeCodes.data(), vh::linalg::SparseSymmetricSystem::Prescribed::kImposed);
    SeepageElementMatrices elements(job);
    return vh::fe::AssembleSteadySystem(run.system, elements, job.channel);
}

int AssembleTransientSeepageSystem(const SeepageJob& job) {
    const SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    const float dt = CurrentTimeIncrement(job);
    for (int i = 0; i < p.NodeCount(); ++i) {
        const int code = run.nodeCodes[i];
        const float value = p.nodes[i].boundaryValue;
        // The equations are multiplied by dt, which scales fluxes but not prescribed heads: with
        // dt = 10 a flux of 0.2 enters as 2, while a head of 5 stays 5.
        run.rightHandSide[i] = code == NODE_UNUSED ? 0.0f : code == NODE_PRESCRIBED ? value : dt * value;
    }
    run.system.BeginAnalysis(run.nodeCodes.data(), vh::linalg::SparseSymmetricSystem::Prescribed::kImposed);
    SeepageElementMatrices elements(job);
    // Points into the first head record; the record size passed below is the step from one node's
    // previous head to the next.
    const float* previous = p.nodeHeads.empty() ? nullptr : &p.nodeHeads[0].previousHead;
    return vh::fe::AssembleBackwardEulerSystem(run.system, elements, dt, previous, sizeof(NodeHeadRecord),
                                               run.nodeCodes.data(), run.rightHandSide.data(), job.channel);
}

int SolveSeepageSystem(const SeepageJob& job) {
    SeepageRunState& run = job.run;
    const int n = job.problem.NodeCount();
    // The solver works on a copy in double, so a failed solve leaves the assembled right-hand side
    // as it was.
    run.solution.assign(run.rightHandSide.begin(), run.rightHandSide.begin() + n);
    if (!run.system.Solve(run.solution.data(), run.nodeCodes.data(),
                          vh::linalg::SparseSymmetricSystem::Prescribed::kImposed, job.channel,
                          vh::solvecore::kFieldSolverMessages)) {
        return 0;
    }
    for (int i = 0; i < n; ++i) run.rightHandSide[i] = static_cast<float>(run.solution[i]);
    return 1;
}

}  // namespace vh::seepage
