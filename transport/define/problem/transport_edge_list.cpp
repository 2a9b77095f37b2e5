/*
 * Adapts the shared scalar side-list build to transport: TransportUnitFluxSides derives the rules
 * from the problem's settings, and BuildTransportEdgeList passes them on with its own arguments
 * unchanged. The rules are worked out afresh on each build, so a changed view takes effect at the
 * next one.
 */
#include "transport/define/problem/transport_edge_list.h"

#include "definecore/scalarfield/scalar_edge_list.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_tables.h"

namespace vh::transport {

vh::definecore::UnitFluxSides TransportUnitFluxSides(const vh::definecore::ProblemState& problem) {
    const TransportTables* part = FindTransportPart(problem);
    vh::definecore::UnitFluxSides rules;
    rules.unitFluxType = kTransportUnitMassFlux;
    // A problem without a transport part counts as not plan, and is not given a part by asking.
    rules.onNodes = part != nullptr && part->settings.analysisView == kTransportViewPlan;
    rules.reviewIsBoundary = true;
    return rules;
}

int BuildTransportEdgeList(vh::definecore::ProblemState& problem, bool rebuild, bool handOver, bool append,
                           const vh::definecore::ElementRecord* elements, int count) {
    return vh::definecore::BuildScalarEdgeList(problem, TransportUnitFluxSides(problem), rebuild, handOver,
                                               append, elements, count);
}

}  // namespace vh::transport
