#pragma once
// The boundary conditions of a transport step: per node a boundary value and an equation code for the
// step's time (given concentrations prescribed, mass fluxes as loads, source concentrations carried in by
// the water), and the exit review that opens the sides where the seepage water leaves the mesh.
#include "transport/solve/transport_job.h"

namespace vh::transport {

// Before a run: the mid-side node of every edge. 0 after a message naming the edge when an edge has no
// first element or one that does not hold both its ends as neighbouring corners.
int FindEdgeMidsideNodes(const TransportJob& job);
// Before a run, in plan view: the lumped area of every "qm" node. 0 after the element's message.
int ComputePlanViewNodeAreas(const TransportJob& job);

// The value of boundary function f (1-based) at time t, a repeating function within its cycle.
float BoundaryFunctionAt(const TransportProblem& p, int f, float t);

// The applied mass flux of every "qm" node at the step's time: the edges' q shared out by their weights
// (plan view: the node's area times q).
void ComputeAppliedMassFlux(const TransportJob& job);

// Sets every node's boundary value and code for the current step (step 0: the start time), opens the
// exit sides, and keeps the values as the previous ones. 1, or 0 after a message.
int UpdateTransportBoundaryConditions(const TransportJob& job);

// Whether the side between two corner nodes is an exit side of the review `kind`: both nodes carry it and
// water leaves at both.
bool IsExitSide(const TransportNode& a, const TransportNode& b, int kind);
// Opens the first exit side of every element whose corners are all in use.
void ApplyExitReview(const TransportJob& job);
// Whether the opened exit sides no longer match the water fluxes.
bool ExitReviewChanged(const TransportJob& job);

}  // namespace vh::transport
