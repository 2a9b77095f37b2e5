/*
 * Gives the global problem's transport tables and settings by reference; a call creates the part
 * when g_problem holds none.
 */
#include "transport/define/problem/transport_current_problem.h"

namespace vh::transport {

TransportTables& CurrentTransport() {
    return TransportPart(vh::definecore::g_problem);
}

TransportSettings& CurrentTransportSettings() {
    return CurrentTransport().settings;
}

bool TransportUnitFluxesOnNodes() {
    return CurrentTransportSettings().analysisView == kTransportViewPlan;
}

}  // namespace vh::transport
