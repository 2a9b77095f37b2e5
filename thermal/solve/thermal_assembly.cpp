#include "thermal/solve/thermal_assembly.h"

#include <cmath>
#include <vector>

#include "fe/nodal_flux_residual.h"
#include "fe/scalar_assembly.h"
#include "linalg/skyline.h"
#include "solvecore/run_channel.h"
#include "thermal/solve/thermal_element_matrices.h"
#include "thermal/solve/thermal_messages.h"

namespace vh::thermal {

namespace {

using vh::fe::IntegrationResult;

// Why an element's matrices could not be worked out.
enum ElementFailure {
    kElementDone = 0,
    kElementArea = 1,        // a zero or negative Jacobian
    kElementNoUnfrozen = 2,  // a transient analysis without the material's unfrozen water content function
    kElementStopped = 3,     // a property said no after its own message
};

// The thermal elements as the shared assembly reads them: an element of a material without a
// conductivity function takes no part. Every element writes only its own integration points and its own
// charge-back, so the elements are worked out on several threads at once; the charge-backs go into the
// right-hand side in the elements' order.
class ThermalElements final : public vh::fe::ElementMatrices {
  public:
    explicit ThermalElements(const ThermalJob& job) : job_(job) {
        if (job.Transient()) {
            const std::size_t count = static_cast<std::size_t>(job.problem.ElementCount());
            chargedBack_.assign(count, 0);
            loads_.resize(8 * count);
        }
    }

    int ElementCount() const override { return job_.problem.ElementCount(); }
    const int32_t* ActiveNodes(int e) const override {
        const SolverElement& element = job_.problem.elements[static_cast<std::size_t>(e)];
        return job_.problem.Active(element) ? element.nodes : nullptr;
    }
    bool Compute(int e, float* k, float* m) override {
        const int failure = ComputeQuietly(e, k, m);
        if (failure != kElementDone) ReportFailure(e, failure);
        return failure == kElementDone;
    }
    bool ComputesConcurrently() const override { return true; }
    int ComputeQuietly(int e, float* k, float* m) override {
        // Said from inside the integration otherwise, on whichever thread met it first.
        if (job_.Transient() && !HasUnfrozenFunction(job_, e)) return kElementNoUnfrozen;
        bool capacityAhead = false;
        const IntegrationResult result =
            IntegrateThermalElement(job_, e, k, m, PointSource::kCurrentTemperatures, &capacityAhead);
        if (result != IntegrationResult::kDone) return Failure(result);
        return capacityAhead ? ChargeBack(e, m) : kElementDone;
    }
    void ReportFailure(int e, int code) override {
        if (code == kElementArea) ReportThermalElementArea(job_, e);
        if (code == kElementNoUnfrozen) job_.Message(kMsgNoUnfrozenFunction);
    }
    void BeforeTaking(int e) override {
        const std::size_t at = static_cast<std::size_t>(e);
        if (chargedBack_.empty() || !chargedBack_[at]) return;
        const SolverElement& element = job_.problem.elements[at];
        for (int a = 0; a < 8; ++a) {
            const int node = element.nodes[a];
            if (node <= 0 || job_.run.nodeCodes[static_cast<std::size_t>(node - 1)] != vh::linalg::NODE_FREE)
                continue;
            job_.run.rightHandSide[static_cast<std::size_t>(node - 1)] += loads_[8 * at + a];
        }
    }

  private:
    static int Failure(IntegrationResult result) {
        return result == IntegrationResult::kBadJacobian ? kElementArea : kElementStopped;
    }

    // Where the iteration solves with a larger capacity than the one charged, the difference of the two
    // matrices times the change the temperatures made in the step goes to the right-hand side: the solution
    // then moves by what the larger capacity allows, while the heat it balances is the heat charged. Kept
    // with the element until its matrices are taken.
    int ChargeBack(int e, const float* solving) {
        float k[64], charged[64];
        const IntegrationResult result = IntegrateThermalElement(job_, e, k, charged, PointSource::kStored);
        if (result != IntegrationResult::kDone) return Failure(result);
        const ThermalProblem& p = job_.problem;
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        double change[8] = {};
        for (int b = 0; b < 8; ++b) {
            const int node = element.nodes[b];
            if (node <= 0) continue;
            const NodeTemperature& t = p.temperatures[static_cast<std::size_t>(node - 1)];
            change[b] = static_cast<double>(t.current) - t.previous;
        }
        const std::size_t at = static_cast<std::size_t>(e);
        for (int a = 0; a < 8; ++a) {
            double load = 0;
            for (int b = 0; b < 8; ++b)
                load += (static_cast<double>(solving[8 * a + b]) - charged[8 * a + b]) * change[b];
            loads_[8 * at + a] = static_cast<float>(load);
        }
        chargedBack_[at] = 1;
        return kElementDone;
    }

    const ThermalJob& job_;
    std::vector<char> chargedBack_;  // by element: its charge-back waits in loads_
    std::vector<float> loads_;
};

}  // namespace

int AssembleSteadyThermalSystem(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    ThermalRunState& run = job.run;
    for (std::size_t i = 0; i < p.nodes.size(); ++i)
        run.rightHandSide[i] = run.nodeCodes[i] == vh::linalg::NODE_UNUSED ? 0.0f : p.nodes[i].boundaryValue;
    // The equations are ordered while the matrix is assembled.
    run.system.BeginAnalysis(run.nodeCodes.data(), vh::linalg::SparseSymmetricSystem::Prescribed::kImposed);
    ThermalElements elements(job);
    return vh::fe::AssembleSteadySystem(run.system, elements, job.channel);
}

int AssembleTransientThermalSystem(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    ThermalRunState& run = job.run;
    const float dt = job.Increment();
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        const int code = run.nodeCodes[i];
        const float value = p.nodes[i].boundaryValue;
        run.rightHandSide[i] = code == vh::linalg::NODE_UNUSED       ? 0.0f
                               : code == vh::linalg::NODE_PRESCRIBED ? value
                                                                     : dt * value;
    }
    run.system.BeginAnalysis(run.nodeCodes.data(), vh::linalg::SparseSymmetricSystem::Prescribed::kImposed);
    ThermalElements elements(job);
    const float* previous = p.temperatures.empty() ? nullptr : &p.temperatures[0].previous;
    return vh::fe::AssembleBackwardEulerSystem(run.system, elements, dt, previous, sizeof(NodeTemperature),
                                               run.nodeCodes.data(), run.rightHandSide.data(), job.channel);
}

int SolveThermalSystem(const ThermalJob& job) {
    ThermalProblem& p = job.problem;
    ThermalRunState& run = job.run;
    const std::size_t n = p.nodes.size();
    run.solution.assign(run.rightHandSide.begin(),
                        run.rightHandSide.begin() + static_cast<std::ptrdiff_t>(n));
    if (!run.system.Solve(run.solution.data(), run.nodeCodes.data(),
                          vh::linalg::SparseSymmetricSystem::Prescribed::kImposed, job.channel,
                          vh::solvecore::kFieldSolverMessages))
        return 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (run.nodeCodes[i] != vh::linalg::NODE_UNUSED)
            p.temperatures[i].current = static_cast<float>(run.solution[i]);
    }
    return 1;
}

int ComputeNodalHeatFlux(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    std::vector<float>& q = job.run.rightHandSide;
    std::fill(q.begin(), q.end(), 0.0f);
    const bool transient = job.Transient();
    const double dt = job.Increment();
    for (int e = 0; e < p.ElementCount(); ++e) {
        if (!job.Active()) return 0;
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        if (!p.Active(element)) continue;
        bool onBoundary = false;
        for (int node : element.nodes) {
            if (node > 0 && p.nodes[static_cast<std::size_t>(node - 1)].boundaryKind != kNoBoundary)
                onBoundary = true;
        }
        if (!onBoundary) continue;
        float k[64], m[64];
        if (!ComputeThermalElementMatrices(job, e, k, m, PointSource::kStored)) return 0;
        double t[8] = {}, change[8] = {};
        for (int a = 0; a < 8; ++a) {
            const int node = element.nodes[a];
            if (node <= 0) continue;
            const NodeTemperature& temperature = p.temperatures[static_cast<std::size_t>(node - 1)];
            t[a] = temperature.current;
            change[a] = static_cast<double>(temperature.current) - temperature.previous;
        }
        double flux[8];
        vh::fe::ComputeElementNodalFluxes(k, m, t, change, transient ? dt : 0, flux);
        for (int a = 0; a < 8; ++a) {
            const int node = element.nodes[a];
            if (node <= 0) continue;
            const SolverNode& record = p.nodes[static_cast<std::size_t>(node - 1)];
            if (record.boundaryKind == kNoBoundary) continue;
            if (record.boundaryKind == kNodalFluxBoundary && record.boundaryFunction == 0 &&
                std::fabs(record.boundaryValue) < 1e-30f)
                continue;
            q[static_cast<std::size_t>(node - 1)] += static_cast<float>(flux[a]);
        }
    }
    return 1;
}

}  // namespace vh::thermal
