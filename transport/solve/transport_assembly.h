#pragma once
// The global system of one iteration of a transport step, (C + theta dt K) c = (C - (1 - theta) dt K)
// c_previous + dt [theta (Q - F) + (1 - theta) (Q_previous - F_previous)], its solution, and the loads of
// the previous level each step starts from.
#include "transport/solve/transport_job.h"

namespace vh::transport {

// The loads of the previous time level: (1 - theta) dt times the nodal mass fluxes and the adsorbed
// phase's decay as they stood at the end of the last step. At the run's first step the boundary values of
// the step before it are worked out first, as every later step finds them. 1, or 0 after a message.
int ComputePreviousLevelLoads(const TransportJob& job);

// 1, or 0 when the run was stopped or an element failed (after its message).
int AssembleTransportSystem(const TransportJob& job);

// Solves the assembled system into the nodes' current concentrations (0 at unused nodes). 1, or 0 when
// the solver failed (its message shown) or the run was stopped.
int SolveTransportSystem(const TransportJob& job);

}  // namespace vh::transport
