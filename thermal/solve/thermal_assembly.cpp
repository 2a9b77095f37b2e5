#include "thermal/solve/thermal_assembly.h"

#include <cmath>

#include "fe/nodal_flux_residual.h"
#include "fe/scalar_assembly.h"
#include "fe/skyline.h"
#include "thermal/solve/thermal_element_matrices.h"

namespace vh::thermal {

namespace {

// The thermal elements as the shared assembly reads them: an element of a material without a
// conductivity function takes no part.
class ThermalElements final : public vh::fe::ElementMatrices {
  public:
    explicit ThermalElements(const ThermalJob& job) : job_(job) {}

    int ElementCount() const override { return job_.problem.ElementCount(); }
    const int32_t* ActiveNodes(int e) const override {
        const SolverElement& element = job_.problem.elements[static_cast<std::size_t>(e)];
        return job_.problem.Active(element) ? element.nodes : nullptr;
    }
    bool Compute(int e, float* k, float* m) override {
        bool capacityAhead = false;
        if (!ComputeThermalElementMatrices(job_, e, k, m, PointSource::kCurrentTemperatures, &capacityAhead))
            return false;
        return !capacityAhead || ChargeBack(e, m);
    }

  private:
    // Where the iteration solves with a larger capacity than the one charged, the difference of the two
    // matrices times the change the temperatures made in the step goes to the right-hand side: the solution
    // then moves by what the larger capacity allows, while the heat it balances is the heat charged.
    bool ChargeBack(int e, const float* solving) {
        float k[64], charged[64];
        if (!ComputeThermalElementMatrices(job_, e, k, charged, PointSource::kStored)) return false;
        const ThermalProblem& p = job_.problem;
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        double change[8] = {};
        for (int b = 0; b < 8; ++b) {
            const int node = element.nodes[b];
            if (node <= 0) continue;
            const NodeTemperature& t = p.temperatures[static_cast<std::size_t>(node - 1)];
            change[b] = static_cast<double>(t.current) - t.previous;
        }
        for (int a = 0; a < 8; ++a) {
            const int node = element.nodes[a];
            if (node <= 0 || job_.run.nodeCodes[static_cast<std::size_t>(node - 1)] != vh::fe::NODE_FREE)
                continue;
            double load = 0;
            for (int b = 0; b < 8; ++b)
                load += (static_cast<double>(solving[8 * a + b]) - charged[8 * a + b]) * change[b];
            job_.run.rightHandSide[static_cast<std::size_t>(node - 1)] += static_cast<float>(load);
        }
        return true;
    }

    const ThermalJob& job_;
};

}  // namespace

int AssembleSteadyThermalSystem(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    ThermalRunState& run = job.run;
    for (std::size_t i = 0; i < p.nodes.size(); ++i)
        run.rightHandSide[i] = run.nodeCodes[i] == vh::fe::NODE_UNUSED ? 0.0f : p.nodes[i].boundaryValue;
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
        run.rightHandSide[i] = code == vh::fe::NODE_UNUSED       ? 0.0f
                               : code == vh::fe::NODE_PRESCRIBED ? value
                                                                 : dt * value;
    }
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
                          vh::fe::SparseSymmetricSystem::Prescribed::kImposed, job.channel))
        return 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (run.nodeCodes[i] != vh::fe::NODE_UNUSED)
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
