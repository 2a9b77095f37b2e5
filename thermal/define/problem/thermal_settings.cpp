#include "thermal/define/problem/thermal_settings.h"

namespace vh::thermal {

namespace {

struct UnitsPhaseChange {
    int units;
    float latentHeat;
    float phaseChangeTemperature;
};

// Water freezes at 0 degrees Celsius or 32 Fahrenheit; its volumetric latent heat per unit of the units'
// volume and temperature.
constexpr UnitsPhaseChange kUnitsTable[] = {
    {1, 334000.0f, 0.0f},
    {3, 0.334f, 0.0f},
    {4, 8975.0f, 32.0f},
    {5, 5.2f, 32.0f},
};

}  // namespace

void ApplyUnitsToPhaseChange(ThermalSettings& settings, int engineeringUnits) {
    for (const UnitsPhaseChange& entry : kUnitsTable) {
        if (entry.units != engineeringUnits) continue;
        settings.latentHeatOfWater = entry.latentHeat;
        settings.phaseChangeTemperature = entry.phaseChangeTemperature;
        return;
    }
}

ThermalSettings DefaultThermalSettings(int engineeringUnits) {
    ThermalSettings settings;
    ApplyUnitsToPhaseChange(settings, engineeringUnits);
    return settings;
}

}  // namespace vh::thermal
