#pragma once
// The mass that crosses each flux section in a written step: where the sections cross the elements, found
// once before a run, and per crossing the mass carried by the water, dispersed, stored and decayed
// between the element's nodes on either side, with the section's sums.
#include "transport/solve/transport_job.h"

namespace vh::transport {

// 1, or 0 after a message when memory runs out.
int LocateTransportFluxCrossings(const TransportJob& job);

// The sums of every crossing and section from the step's element matrices. A crossing whose advection and
// dispersion carry mass forward (above 0) reports its storage and decay with their signs turned, as mass
// that stayed behind. 1, or 0 after an element's message.
int ComputeTransportFluxSectionSums(const TransportJob& job);

}  // namespace vh::transport
