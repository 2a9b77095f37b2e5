#pragma once
// The thermal part of the problem the program is editing, for the tools, dialogs and drawing that work on
// it.
#include "thermal/define/problem/thermal_tables.h"

namespace vh::thermal {

ThermalTables& CurrentThermal();
ThermalSettings& CurrentThermalSettings();
// In a plan view the unit fluxes q lie on the nodes; elsewhere on the element sides.
bool ThermalUnitFluxesOnNodes();

}  // namespace vh::thermal
