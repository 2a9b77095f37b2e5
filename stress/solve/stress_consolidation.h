#pragma once
// The stress side of a consolidation run: the stress solver owns the coupled system of displacements and
// pore pressures and takes turns with the seepage solver through the coupled run's gate, step by step,
// pass by pass and iteration by iteration (solvecore/consolidation_exchange.h): the partner states its
// iteration limit and initial heads, its pore-pressure codes each pass, adds its flow terms into the
// shared matrix and right-hand side each iteration, updates its heads from the solution, says whether it
// has converged, and at the end of each pass whether its seepage-face review asks for the step again.
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/ipc/turn_gate.h"
#include "solvecore/consolidation_exchange.h"
#include "stress/solve/stress_run.h"

namespace vh::stress {

// The master's end of the exchange over the block the run was started with.
struct ConsolidationLink {
    vh::TurnGate* gate = nullptr;
    vh::SharedBlock* block = nullptr;
    vh::solvecore::ConsolidationExchangeView view;
    // How long a partner that runs may keep the turn before the run gives it up as hung.
    std::chrono::milliseconds silenceLimit{120000};
};

// How long a wait for the partner sleeps before it looks again whether the run was stopped.
constexpr std::chrono::milliseconds kConsolidationStopCheck{100};

// The regions the run's block needs for the laid-out system (the system's unsymmetric layout).
std::vector<vh::SharedRegionSpec> StressConsolidationRegions(const StressJob& job, StressRunWork& work);

// The master's view of the block the run was started with: the counts, the node equations, the system's
// published layout. 1, or 0 after message 2215 when the block does not fit the system.
int LayOutStressConsolidation(const StressJob& job, StressRunWork& work, ConsolidationLink& link);

// Hands the turn over with `request` and `value` and waits for the partner's answer, its value in
// `answer`. 1 when the answer is the request's; 0 when the run was stopped (no message), the partner
// ended the exchange or answered another request (2067, the partner failed) or died or kept the turn past
// the silence limit (2062).
int TakeConsolidationTurn(const StressJob& job, ConsolidationLink& link, std::int32_t request,
                          std::int32_t value, std::int32_t* answer = nullptr);

// The consolidation driver over the prepared work (the system laid out unsymmetric, the block laid out):
// every step from the start step, each pass iterated to the decision both sides take, repeated while the
// partner asks for it, the files of every saved step written. 1 when every step was solved; 0 when the run
// was stopped or failed (after its message).
int RunConsolidationAnalysis(const StressJob& job, StressRunWork& work, ConsolidationLink& link);

// Tells the partner that the run is over (the gate closed), so that it never waits for a turn that will
// not come.
void EndConsolidationLink(ConsolidationLink& link);

}  // namespace vh::stress
