#pragma once
// The transport part of the problem the program is editing, for the tools, dialogs and drawing that work
// on it.
#include "transport/define/problem/transport_tables.h"

namespace vh::transport {

TransportTables& CurrentTransport();
TransportSettings& CurrentTransportSettings();
// In a plan view the unit mass fluxes qm lie on the nodes; elsewhere on the element sides.
bool TransportUnitFluxesOnNodes();

}  // namespace vh::transport
