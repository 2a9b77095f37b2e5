/*
 * Looks up water's freezing constants by units number and, in reverse, finds the units that best
 * fit a given latent heat, both from one small table.
 */
#include "thermal/files/thermal_units.h"

#include <cmath>
#include <limits>

namespace vh::thermal {

namespace {

constexpr int kMetres = 1, kFeet = 4;

// Water freezes at 0 degrees Celsius or 32 Fahrenheit; its volumetric latent heat per unit of the units'
// volume and temperature.
constexpr PhaseChangeOfUnits kUnitsTable[] = {
    {kMetres, 334000.0f, 0.0f},
    {3, 0.334f, 0.0f},
    {kFeet, 8975.0f, 32.0f},
    {5, 5.2f, 32.0f},
};

}  // namespace

const PhaseChangeOfUnits* PhaseChangeOfEngineeringUnits(int units) {
    for (const PhaseChangeOfUnits& entry : kUnitsTable)
        if (entry.units == units) return &entry;
    return nullptr;
}

int EngineeringUnitsOfPhaseChange(float latentHeat, float phaseChangeTemperature) {
    // Written as a negated comparison so that NaN, like zero, negative and infinite values, never
    // reaches the logarithm below.
    if (!(latentHeat > 0.0f) || !std::isfinite(latentHeat))
        return phaseChangeTemperature == 32.0f ? kFeet : kMetres;
    int units = kMetres;
    double best = std::numeric_limits<double>::infinity();
    for (const PhaseChangeOfUnits& entry : kUnitsTable) {
        if (entry.latentHeat == latentHeat) return entry.units;
        // The logarithm weighs twice and half alike: 400 lies 3.11 from 8975 but 4.34 from 5.2, so
        // it reads as feet.
        const double apart = std::fabs(std::log(double{latentHeat} / entry.latentHeat));
        if (apart < best) {
            best = apart;
            units = entry.units;
        }
    }
    return units;
}

}  // namespace vh::thermal
