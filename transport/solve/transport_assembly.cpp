/*
 * Builds and solves the linear system of one time step, weighting the new level by the time weight
 * and the previous level by the rest. The previous level's loads come first, then the assembly,
 * then the solution, all passing through the run's node codes and right-hand side. Assembly only
 * reads the previous loads, so they can serve several assemblies of one step. Solving overwrites
 * the right-hand side, so each solution needs a new assembly before it.
 */
#include "transport/solve/transport_assembly.h"

#include <vector>

#include "linalg/skyline.h"
#include "transport/solve/transport_boundary_values.h"
#include "transport/solve/transport_element_matrices.h"
#include "transport/solve/transport_messages.h"

using vh::linalg::NODE_FREE;
using vh::linalg::NODE_UNUSED;

namespace vh::transport {

namespace {

constexpr vh::linalg::UnsymmetricSolverMessages kSolverMessages{kMsgZeroDiagonal, kMsgNoMemory,
                                                                kMsgZeroDiagonal};

// The transport elements as the theta step reads them: an element of a null material takes no part. Each
// element writes only its own points' coefficients, so elements are worked out on several threads.
class TransportElements final : public vh::fe::ThetaElements {
  public:
    explicit TransportElements(const TransportJob& job) : job_(job) {}

    int ElementCount() const override { return job_.problem.ElementCount(); }
    const int32_t* ActiveNodes(int e) const override {
        const SolverElement& element = job_.problem.elements[static_cast<std::size_t>(e)];
        return job_.problem.Active(element) ? element.nodes : nullptr;
    }
    // Holds only while Compute keeps its matrices in locals and writes nothing to the job; a
    // shared buffer there would break it.
    bool ComputesConcurrently() const override { return true; }
    // Fills 8 by 8 matrices and 8 loads for one element. A failed integration returns its code
    // before anything is written to k, c or loads.
    int Compute(int e, double* k, double* c, double* loads) override {
        TransportElementMatrices m;
        if (const int failure = IntegrateTransportElement(job_, e, m)) return failure;
        LumpKeepingTotal(m.capacity);
        if (job_.problem.MaterialOf(job_.problem.elements[static_cast<std::size_t>(e)]).decay != 0)
            LumpKeepingTotal(m.decay);
        for (int t = 0; t < 64; ++t) {
            // The first term is made double so that the whole sum is carried out in double.
            k[t] = double{m.dispersion[t]} + m.decay[t] + m.advection[t] + m.waterFlux[t] + m.exit[t];
            c[t] = m.capacity[t];
        }
        double f[8];
        ComputeSorbedDecayVector(job_, e, f);
        // The new level's share of the sorbed decay; ComputePreviousLevelLoads takes the rest.
        // With a time weight of 0.5 and an increment of 10 each gets 5, with a weight of 1 this
        // gets all 10.
        const double weight = job_.problem.timeWeight * job_.Increment();
        for (int a = 0; a < 8; ++a) loads[a] = -weight * f[a];
        return 0;
    }
    void ReportFailure(int e, int code) override {
        // Worked out again for the node a failure names; only ever for the one element.
        TransportElementMatrices m;
        int node = 0;
        IntegrateTransportElement(job_, e, m, &node);
        ReportTransportElementFailure(job_, e, code, node);
    }

  private:
    const TransportJob& job_;
};

}  // namespace

int ComputePreviousLevelLoads(const TransportJob& job) {
    TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    if (run.currentStep == run.startStep) {
        // The step before the first one run gives the previous level, whether the run starts at step 1 or
        // is taken up again later.
        const int step = run.currentStep;
        // The boundary conditions are worked out for the current step, so it is moved back for one
        // call: a run starting at 5 evaluates step 4. It is restored before the result is tested,
        // so a failure also leaves 5.
        run.currentStep = step - 1;
        const int updated = UpdateTransportBoundaryConditions(job);
        run.currentStep = step;
        if (!updated) return 0;
    }
    const double dt = job.Increment();
    const double weight = (1 - p.timeWeight) * dt;
    // Each node is written, zero where it is not free, so nothing remains from the step before.
    for (std::size_t i = 0; i < p.nodes.size(); ++i)
        run.previousLevelLoads[i] =
            run.nodeCodes[i] == NODE_FREE ? weight * p.nodes[i].previousBoundaryValue : 0.0;
    // With a time weight of 1 the previous level has no share, and the element loop could only
    // subtract zeros.
    if (weight == 0) return 1;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        if (!p.Active(element)) continue;
        double f[8];
        ComputeSorbedDecayVector(job, e, f);
        for (int a = 0; a < 8; ++a) {
            // Node numbers count from 1, hence the -1 in the indexes; a number of 0 or less is no
            // node and is skipped.
            const int node = element.nodes[a];
            if (node > 0 && run.nodeCodes[static_cast<std::size_t>(node - 1)] == NODE_FREE)
                run.previousLevelLoads[static_cast<std::size_t>(node - 1)] -= weight * f[a];
        }
    }
    return 1;
}

int AssembleTransportSystem(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    const double weight = p.timeWeight * job.Increment();
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        const int code = run.nodeCodes[i];
        const double value = p.nodes[i].boundaryValue;
        // A free node's value is a load and gets weighted: weight 5, value 2 and previous load 3
        // give 13. At a node neither free nor unused the value goes in unweighted, as the
        // concentration itself.
        run.rightHandSide[i] = code == NODE_UNUSED ? 0.0
                               : code == NODE_FREE ? weight * value + run.previousLevelLoads[i]
                                                   : value;
        run.previous[i] = p.concentrations[i].previous;
    }
    TransportElements elements(job);
    return run.system->Assemble(elements, job.Increment(), p.timeWeight, run.previous.data(),
                                run.nodeCodes.data(), run.rightHandSide.data(), job.channel);
}

int SolveTransportSystem(const TransportJob& job) {
    TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    std::vector<double>& x = run.rightHandSide;
    // Solves in place: the right-hand side goes in and the concentrations come out in the same
    // array. On failure the problem's current concentrations stay untouched.
    if (!run.system->Solve(x.data(), run.nodeCodes.data(), job.channel, kSolverMessages)) return 0;
    for (std::size_t i = 0; i < p.nodes.size(); ++i)
        p.concentrations[i].current = run.nodeCodes[i] == NODE_UNUSED ? 0.0 : x[i];
    return 1;
}

}  // namespace vh::transport
