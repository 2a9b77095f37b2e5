#include "seepage/solve/run/consolidation_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "linalg/skyline.h"
#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/element_matrices.h"
#include "seepage/solve/run/convergence.h"
#include "seepage/solve/run/drivers.h"
#include "seepage/solve/run/nodal_fluxes.h"
#include "seepage/solve/run/seepage_face_review.h"

namespace vh::seepage {

namespace sc = vh::solvecore;
using vh::linalg::NODE_FREE;
using vh::linalg::NODE_PRESCRIBED;
using vh::linalg::NODE_UNUSED;

namespace {

constexpr std::chrono::milliseconds kStopCheck{100};

// Where the initial heads come from, as the master and this side name them.
constexpr int kHeadsFromMasterFirst = 1, kHeadsFromMasterLast = 3;
constexpr int kHeadsFromOwnHeadFile = 5, kHeadsFromOwnWaterTable = 6;

class Turns {
  public:
    Turns(const SeepageJob& job, SeepageConsolidationLink& link) : job_(job), link_(link) {}

    // Waits for the master's request `expected`; its value in `value`. False when stopped, when the
    // master ended the exchange, died, fell silent or asked another request (after 1285).
    bool Wait(std::int32_t expected, std::int32_t* value = nullptr) {
        const auto since = std::chrono::steady_clock::now();
        for (;;) {
            std::int32_t request = 0;
            switch (link_.gate->Await(kStopCheck, &request)) {
                case vh::TurnWait::Ours:
                    if (request != expected) {
                        job_.channel.ShowMessage(kMsgConsolidationSharing, {});
                        return false;
                    }
                    if (value && link_.view.key) *value = link_.view.key->masterValue;
                    return true;
                case vh::TurnWait::TimedOut:
                    if (!job_.channel.active.load()) return false;
                    if (std::chrono::steady_clock::now() - since >= link_.silenceLimit) return false;
                    continue;
                default:
                    return false;
            }
        }
    }
    bool Answer(std::int32_t request, std::int32_t value) {
        if (link_.view.key) link_.view.key->partnerValue = value;
        return link_.gate->HandOver(sc::ConsolidationAnswerOf(request));
    }

  private:
    const SeepageJob& job_;
    SeepageConsolidationLink& link_;
};

// The master's node codes: a node the stress side has no active element at is out of this pass too, and
// the master learns which pore pressures are prescribed.
void ExchangeEquationCodes(const SeepageJob& job, const SeepageConsolidationLink& link) {
    std::vector<int>& codes = job.run.nodeCodes;
    for (std::size_t i = 0; i < link.nodes.size() && i < codes.size(); ++i) {
        const sc::PartnerNodeEquations& node = link.nodes[i];
        if (node.x < 0 || link.view.codes[node.x] == NODE_UNUSED) codes[i] = NODE_UNUSED;
        if (node.porePressure >= 0) link.view.codes[node.porePressure] = codes[i];
    }
}

// The flow terms of the iteration: dt K / unit weight of water off the pore-pressure terms of the
// master's matrix, and, in a pass's first iteration, the flows of the pressure heads, the prescribed head
// changes and the boundary fluxes into the right-hand side. 1, or 0 when stopped, an element failed, or a
// term lies outside the master's system (after 1285).
int AssembleConsolidationFlowTerms(const SeepageJob& job, SeepageConsolidationLink& link, int iteration,
                                   std::vector<float>& right) {
    SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    const float dt = CurrentTimeIncrement(job);
    const float gw = p.unitWeightOfWater;
    std::fill(right.begin(), right.end(), 0.0f);
    if (iteration == 1) {
        for (int i = 0; i < p.NodeCount(); ++i) {
            if (run.nodeCodes[i] == NODE_PRESCRIBED) right[i] = gw * p.nodes[i].consolidationHeadIncrement;
            if (run.nodeCodes[i] == NODE_FREE) right[i] = dt * p.nodes[i].boundaryValue;
        }
    }
    for (int e = 0; e < p.ElementCount(); ++e) {
        if (!job.channel.active.load()) return 0;
        const SolverElement& element = p.elements[e];
        if (!ConsolidationElementActive(link, e, run.currentStep) ||
            p.materials[element.material - 1].conductivityFunction == 0)
            continue;
        float k[64], m[64];
        if (!ComputeSeepageElementMatrices(job, e, k, m, 0)) return 0;
        double kd[64];
        ConductivityInDouble(k, kd);
        int equation[8];
        for (int slot = 0; slot < 8; ++slot) {
            const int node = element.nodes[slot];
            equation[slot] = node > 0 ? link.nodes[static_cast<std::size_t>(node - 1)].porePressure : -1;
        }
        if (iteration == 1) {
            for (int i = 0; i < 8; ++i) {
                const int node = element.nodes[i];
                if (node <= 0 || run.nodeCodes[node - 1] == NODE_PRESCRIBED) continue;
                double flow = 0;
                for (int j = 0; j < 8; ++j) {
                    if (element.nodes[j] > 0)
                        flow += dt * kd[8 * i + j] * link.view.pressureHeads[element.nodes[j] - 1];
                }
                right[node - 1] += static_cast<float>(flow);
            }
        }
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                if (equation[i] < 0 || equation[j] < 0 || kd[8 * i + j] == 0) continue;
                if (!link.matrix.Add(equation[i], equation[j], -dt * kd[8 * i + j] / gw)) {
                    job.channel.ShowMessage(kMsgConsolidationSharing, {});
                    return 0;
                }
            }
        }
    }
    for (int i = 0; i < p.NodeCount(); ++i) {
        const int q = link.nodes[static_cast<std::size_t>(i)].porePressure;
        if (run.nodeCodes[i] != NODE_UNUSED && q >= 0) link.view.rightHandSide[q] += right[i];
    }
    return 1;
}

// The step's boundary values, and the change each prescribed head makes over the step.
int SetConsolidationStepBoundaryValues(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    if (!SetStepBoundaryValues(job)) return 0;
    for (int i = 0; i < p.NodeCount(); ++i) {
        p.nodes[i].consolidationHeadIncrement = job.run.nodeCodes[i] == NODE_PRESCRIBED
                                                    ? p.nodes[i].boundaryValue - p.nodeHeads[i].previousHead
                                                    : 0.0f;
    }
    return 1;
}

// The two turns that open the run: the iteration limit, and where the initial heads come from.
bool OpenRun(const SeepageJob& job, SeepageConsolidationLink& link, Turns& turns, std::string& why) {
    SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    std::int32_t value = 0;
    if (!turns.Wait(sc::kTurnIterationLimit, &value)) return false;
    p.maxIterations = std::max(p.maxIterations, static_cast<int>(value));
    if (!sc::OpenConsolidationExchange(*link.block, p.nodes.size(), link.view, link.nodes, &why) ||
        !link.matrix.Attach(*link.block, &why) ||
        static_cast<std::size_t>(link.matrix.Layout().EquationCount()) != link.view.equationCount) {
        job.channel.ShowMessage(kMsgConsolidationSharing, {});
        return false;
    }
    if (!turns.Answer(sc::kTurnIterationLimit, p.maxIterations)) return false;
    if (!turns.Wait(sc::kTurnInitialPressure, &value)) return false;
    // The master's source is one of the few it can name; anything else is not a value of this exchange.
    if (value < -kHeadsFromOwnWaterTable || value > kHeadsFromOwnWaterTable) {
        job.channel.ShowMessage(kMsgConsolidationSharing, {});
        return false;
    }
    // A restart from this side's own initial files keeps its heads when the master has its own.
    const bool ownHeads = run.initialConditionKind != 0;
    int& source = run.initialSource;
    // A master without a source of its own (0) takes this side's: its heads go into the block as they do when
    // the master names this side's source.
    if (!(ownHeads && value > 0)) {
        if (value != 0) source = std::abs(value);
        for (int i = 0; i < p.NodeCount(); ++i) {
            NodeHeadRecord& heads = p.nodeHeads[i];
            if (source >= kHeadsFromMasterFirst && source <= kHeadsFromMasterLast) {
                heads.previousHead = heads.head = link.view.initialHeads[i];
            } else if (source == kHeadsFromOwnHeadFile || source == kHeadsFromOwnWaterTable) {
                link.view.initialHeads[i] = heads.previousHead;
            }
        }
    }
    return turns.Answer(sc::kTurnInitialPressure, ownHeads ? source : -source);
}

}  // namespace

bool ConsolidationElementActive(const SeepageConsolidationLink& link, int e, int step) {
    const int a = static_cast<std::size_t>(e) < link.activationSteps.size() ? link.activationSteps[e] : 0;
    if (a > 0) return step >= a;
    if (a < 0) return step < -a;
    return true;
}

int RunSeepageConsolidation(const SeepageJob& job, SeepageConsolidationLink& link) {
    SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    if (!link.gate || !link.block) return 0;
    Turns turns(job, link);
    std::string why;
    if (!OpenRun(job, link, turns, why)) return 0;
    std::vector<float> right(p.nodes.size(), 0.0f);
    const int lastStep = std::min(p.timeStepCount, static_cast<int>(p.timeSteps.size()));
    int halt = 0;
    for (int step = run.currentStep + 1; step <= lastStep; ++step) {
        run.currentStep = step;
        job.channel.currentStep.store(step);
        job.channel.stepWillBeSaved.store(p.timeSteps[step - 1].saveFlag == 1 ? 1 : 0);
        for (int pass = 0, restarted = 0;;) {
            std::int32_t value = 0;
            if (!turns.Wait(sc::kTurnStepStart) || !turns.Answer(sc::kTurnStepStart, step)) return 0;
            if (!job.channel.active.load()) return 0;
            // A repeated pass keeps the step's boundary values.
            if (pass == 0 && !SetConsolidationStepBoundaryValues(job)) return 0;
            if (!turns.Wait(sc::kTurnEquationCodes, &value)) return 0;
            if (value < 0 || static_cast<std::size_t>(value) != link.view.equationCount) {
                job.channel.ShowMessage(kMsgConsolidationSharing, {});
                return 0;
            }
            ExchangeEquationCodes(job, link);
            if (!turns.Answer(sc::kTurnEquationCodes, 1)) return 0;
            std::int32_t masterConverged = 0;
            int converged = 0;
            for (run.iteration = 1; run.iteration <= p.maxIterations && !converged;) {
                if (!turns.Wait(sc::kTurnAssemble) ||
                    !AssembleConsolidationFlowTerms(job, link, run.iteration, right) ||
                    !turns.Answer(sc::kTurnAssemble, masterConverged))
                    return 0;
                if (!turns.Wait(sc::kTurnHeads)) return 0;
                for (int i = 0; i < p.NodeCount(); ++i) {
                    const int q = link.nodes[static_cast<std::size_t>(i)].porePressure;
                    if (run.nodeCodes[i] != NODE_UNUSED && q >= 0)
                        p.nodeHeads[i].head += link.view.rightHandSide[q] / p.unitWeightOfWater;
                }
                if (!turns.Answer(sc::kTurnHeads, 0)) return 0;
                for (int i = 0; i < p.NodeCount(); ++i) run.rightHandSide[i] = p.nodeHeads[i].head;
                converged = TestSeepageConvergence(job, restarted);
                if (converged < 0) return 0;
                if (++run.iteration > p.maxIterations) converged = 1;
                if (!turns.Wait(sc::kTurnConverged, &masterConverged) ||
                    !turns.Answer(sc::kTurnConverged, converged))
                    return 0;
                if (!turns.Wait(sc::kTurnDecision, &value)) return 0;
                if (value < 0) {
                    halt = -value;
                } else {
                    converged = value;
                }
                if (halt > 0) converged = 1;
                if (!turns.Answer(sc::kTurnDecision, 0)) return 0;
            }
            if (!job.channel.active.load()) return 0;
            // A halted pass is not reviewed: it ends the step as a first pass would, however often the
            // step was repeated.
            int review = 0;
            if (halt == 0) {
                review = ReviewSeepageFace(job);
                if (review < 0) return 0;
            }
            std::int32_t masterRepeat = 0;
            if (!turns.Wait(sc::kTurnStepEnd, &masterRepeat)) return 0;
            // A step that ends is written before the master hears so: one this side could not write is
            // not written by the master either, and the two keep the same steps.
            const bool again = review > 0 || masterRepeat > 0;
            if (!again && (!ComputeNodalFluxes(job) || !AccumulateNodalVolumes(job) ||
                           (job.channel.stepWillBeSaved.load() && !WriteTransientResults(job))))
                return 0;
            if (!turns.Answer(sc::kTurnStepEnd, review)) return 0;
            if (masterRepeat > 0) ++review;
            if (review > 0) {
                for (NodeHeadRecord& heads : p.nodeHeads) heads.head = heads.previousHead;
                pass = restarted = review;
                continue;
            }
            break;
        }
        for (NodeHeadRecord& heads : p.nodeHeads) heads.previousHead = heads.head;
        if (halt == 1) halt = 0;
    }
    return 1;
}

}  // namespace vh::seepage
