#pragma once
// The transport problem's list of element sides, carrying the unit mass flux (qm) boundaries.
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/unit_flux_sides.h"

namespace vh::transport {

// What the shared side list and the unit-flux reconciliation are told of the transport problem: qm is
// the unit flux, it lies on nodes in a plan view, and a node showing a side's qm has no exit review.
vh::definecore::UnitFluxSides TransportUnitFluxSides(const vh::definecore::ProblemState& problem);

// The shared side-list build (definecore/scalarfield/scalar_edge_list.h) with the transport rules.
int BuildTransportEdgeList(vh::definecore::ProblemState& problem, bool rebuild, bool handOver, bool append,
                           const vh::definecore::ElementRecord* elements = nullptr, int count = 0);

}  // namespace vh::transport
