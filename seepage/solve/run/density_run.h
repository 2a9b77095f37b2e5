#pragma once
// The seepage side of a density-dependent run: the seepage solver is the transport solver's partner. It
// takes the transport problem's time steps and iteration limit, and then, per step and per iteration,
// solves the flow with the transport solver's current concentrations and the buoyancy they give, publishes
// its velocities, water contents, nodal fluxes and heads, and hands the turn over; the transport solver's
// control words say whether the step is solved again. The exchange's layout is
// solvecore/density_exchange.h.
#include <vector>

#include "platform/ipc/turn_gate.h"
#include "seepage/solve/engine/seepage_job.h"
#include "solvecore/density_exchange.h"

namespace vh::seepage {

// The partner's end of the exchange.
struct DensityPartnerLink {
    vh::TurnGate* gate = nullptr;
    vh::solvecore::DensityExchangeView view;
};

// The elements' numbers of integration points, in order: what the exchange's records must follow.
std::vector<int> SeepagePointsPerElement(const SolverProblem& p);

// The time table and the iteration limit of the transport problem of the same name beside the data file
// (its extension "mrn"). 1, or 0 after a message naming the line.
int ReadTransportTimeSteps(const SeepageJob& job);

// Waits for the master's turn for as long as the master runs, looking between waits whether the run was
// stopped. True when the turn is ours.
bool AwaitMasterTurn(const SeepageJob& job, vh::TurnGate& gate, std::int32_t* request);

// The driver, from the step after the current one to the last: 1 when every step is done; 0 when the
// master ended the run, it was stopped or failed. The caller ends the exchange on 0.
int RunDensityAnalysis(const SeepageJob& job, DensityPartnerLink& link);

}  // namespace vh::seepage
