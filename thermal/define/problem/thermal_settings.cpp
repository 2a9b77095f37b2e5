/*
 * Sets the two phase-change values from the table of engineering units. Default settings start
 * from the member initialisers and then take the units' values.
 */
#include "thermal/define/problem/thermal_settings.h"

#include "thermal/files/thermal_units.h"

namespace vh::thermal {

void ApplyUnitsToPhaseChange(ThermalSettings& settings, int engineeringUnits) {
    const PhaseChangeOfUnits* entry = PhaseChangeOfEngineeringUnits(engineeringUnits);
    // Without an entry the present values stay; in DefaultThermalSettings these are 334000 and 0.
    if (entry == nullptr) return;
    settings.latentHeatOfWater = entry->latentHeat;
    settings.phaseChangeTemperature = entry->phaseChangeTemperature;
}

ThermalSettings DefaultThermalSettings(int engineeringUnits) {
    ThermalSettings settings;
    ApplyUnitsToPhaseChange(settings, engineeringUnits);
    return settings;
}

bool ThermalUnitFluxesOnNodes(const ThermalSettings& settings) {
    return settings.analysisView == kThermalViewPlan;
}

}  // namespace vh::thermal
