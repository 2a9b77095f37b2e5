#pragma once
// The mass the boundary gives or takes at every node in a step, from the residual of the step's equations,
// and its sum over the steps run.
#include "transport/solve/transport_job.h"

namespace vh::transport {

// Every node's mass flux of the step (positive into the mesh): the residual K c + C (c - c_previous) / dt +
// F of the elements about a boundary node, and at a node of an opened exit side the water's Q c besides.
// 1, or 0 after an element's message.
int ComputeNodalMassFlux(const TransportJob& job);
// Every node's summed mass grows by the step's increment times its mass flux.
void AccumulateNodalMass(const TransportJob& job);

}  // namespace vh::transport
