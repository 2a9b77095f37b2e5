/*
 * Reaches the thermal part of the shared g_problem through ThermalPart, so a mere query can create
 * a missing part.
 */
#include "thermal/define/problem/thermal_current_problem.h"

namespace vh::thermal {

ThermalTables& CurrentThermal() {
    return ThermalPart(vh::definecore::g_problem);
}

ThermalSettings& CurrentThermalSettings() {
    return CurrentThermal().settings;
}

bool ThermalUnitFluxesOnNodes() {
    return CurrentThermalSettings().analysisView == kThermalViewPlan;
}

}  // namespace vh::thermal
