#pragma once
// The transport side of a density-dependent run: the transport solver is the master and the seepage
// solver its partner; per time step and per iteration the two take turns through the coupled run's gate,
// the partner solving the flow with the current concentrations and the transport solver the
// concentrations with the partner's velocities, water contents, nodal water fluxes and heads, until both
// have converged. The block's layout and the requests are solvecore/density_exchange.h.
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/ipc/turn_gate.h"
#include "solvecore/density_exchange.h"
#include "transport/solve/transport_job.h"

namespace vh::transport {

// How long a wait for the partner's turn sleeps before it looks again whether the run was stopped: a turn
// itself has no limit as long as the partner runs (a long seepage iteration is never cut off).
constexpr std::chrono::milliseconds kStopCheckInterval{100};

// The master's end of the exchange: the gate and the block's records, and each element's number of
// integration points, which the records must name in order.
struct DensityLink {
    vh::TurnGate* gate = nullptr;
    vh::solvecore::DensityExchangeView view;
    std::vector<int> pointsPerElement;
    // Whether the turn is the master's: only then may it write the block.
    bool holdsTurn = true;
};

// The elements' numbers of integration points, in order.
std::vector<int> PointsPerElement(const TransportProblem& p);

// Hands the turn to the partner with `request` and waits for it to come back, its request in `answer`.
// 1 when it came back; 0 when the run was stopped (no message) or the partner ended, died or gave up
// the exchange (after a message).
int TakeDensityTurn(const TransportJob& job, DensityLink& link, std::int32_t request, std::int32_t* answer);

// Every node's current concentration into the node records.
void WriteConcentrationExchange(const TransportJob& job, const DensityLink& link);
// The partner's velocities and water contents into the run's integration-point tables, its water fluxes
// and heads into the nodes. 0 after 1009 when the records no longer name their points and nodes in order
// or hold a number that is not finite.
int ReadSeepageExchange(const TransportJob& job, const DensityLink& link);

// One exchange of the run: the turn there and back. 1 while the partner goes on; 0 when the run is over.
int ExchangeTransportStep(const TransportJob& job, DensityLink& link);

// The density-dependent driver, from the start step to the last. 1 when every step is done; 0 when
// stopped or after a message. The caller ends the coupling whatever the result.
int RunDensityCoupledAnalysis(const TransportJob& job, DensityLink& link);

// Tells the partner that the run is over (the go-on word cleared, the gate closed), so that it never waits
// for a turn that will not come.
void EndDensityCoupling(DensityLink& link);

}  // namespace vh::transport
